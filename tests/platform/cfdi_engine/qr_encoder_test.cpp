// The QR symbol under every mask the engine may choose, module by module against libqrencode's own
// masking, for symbols of the packed size range and beyond it.
#include "platform/cfdi_engine/QrEncoder.h"

#include "QrReference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::encodeWithMask;

// Bytes of a given length with every value 0-255 in turn, so that each version's blocks and
// padding are filled with varied data.
std::string textOf(std::size_t length)
{
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>((i * 37 + length) % 256);
    return text;
}

TEST(QrEncoder, EveryMaskGivesLibqrencodesSymbol)
{
    if (!encodeWithMask())
        GTEST_SKIP() << "this libqrencode does not export QRcode_encodeMask";
    // Versions 1, 2, 7 (version information), 10 (16-bit count), 11 (64 modules, the largest
    // packed symbol), 12 and 20 (module by module).
    for (const std::size_t length : {5, 20, 120, 190, 230, 260, 600}) {
        const std::string text = textOf(length);
        for (int mask = 0; mask < 8; ++mask) {
            const cfdi::QrSymbol symbol = cfdi::encodeQr(text, mask);
            QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
            QRinput_append(input, QR_MODE_8, int(text.size()), reinterpret_cast<const unsigned char*>(text.data()));
            QRcode* expected = encodeWithMask()(input, mask);
            QRinput_free(input);
            ASSERT_TRUE(expected);
            ASSERT_EQ(symbol.size, expected->width) << "length " << length;
            EXPECT_EQ(symbol.mask, mask);
            int differing = 0;
            for (int y = 0; y < symbol.size; ++y)
                for (int x = 0; x < symbol.size; ++x)
                    differing += symbol.isDark(x, y) != bool(expected->data[y * symbol.size + x] & 1);
            QRcode_free(expected);
            EXPECT_EQ(differing, 0) << "length " << length << ", mask " << mask;
        }
    }
}

TEST(QrEncoder, ChosenMaskIsOneOfTheEightSymbols)
{
    for (const std::size_t length : {20, 190, 230, 260}) {
        const std::string text = textOf(length);
        const cfdi::QrSymbol chosen = cfdi::encodeQr(text);
        ASSERT_GE(chosen.mask, 0);
        ASSERT_LE(chosen.mask, 7);
        EXPECT_EQ(chosen.dark, cfdi::encodeQr(text, chosen.mask).dark) << "length " << length;
    }
}

// Where libqrencode exports its fixed-mask encoder the engine uses it; elsewhere the public entry
// makes the symbol. Both must give the same image, whatever mask libqrencode would have chosen.
TEST(QrEncoder, BothLibqrencodeEntriesGiveOneSymbol)
{
    if (!cfdi::fixedMaskEntryAvailable())
        GTEST_SKIP() << "this libqrencode does not export QRcode_encodeMask: only its public entry is used";
    std::vector<std::string> texts;
    for (const std::size_t length : {1, 20, 120, 190, 230, 260, 600})
        texts.push_back(textOf(length));
    // Verification addresses, where libqrencode's own choice of mask often differs from the engine's.
    for (int i = 0; i < 64; ++i)
        texts.push_back("https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?id=6F1D3E2A-0B5C-4D6E-8F70-"
                        "A1B2C3D4" +
                        std::to_string(1000 + i * 7) + "&re=EKU9003173C9&rr=XAXX010101000&tt=" +
                        std::to_string(i * 131) + ".000000&fe=Ab%2B%2F" + std::to_string(i % 10) + "xYz");
    for (const std::string& text : texts) {
        const cfdi::QrSymbol fastest = cfdi::encodeQr(text),
                             publicEntry = cfdi::encodeQr(text, -1, cfdi::QrEntry::Public);
        ASSERT_GT(publicEntry.size, 0) << text.size();
        EXPECT_EQ(fastest.size, publicEntry.size) << text;
        EXPECT_EQ(fastest.mask, publicEntry.mask) << text;
        EXPECT_EQ(fastest.dark, publicEntry.dark) << text;
    }
    EXPECT_EQ(cfdi::encodeQr("").size, 0);
    EXPECT_EQ(cfdi::encodeQr(std::string(3000, 'x')).size, 0);
}

}  // namespace
