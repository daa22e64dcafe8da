// The QR symbol under every mask the engine may choose, module by module against libqrencode's own
// masking, for symbols of the packed size range and beyond it.
#include "platform/cfdi_engine/QrEncoder.h"

#include "QrReference.h"

#include <gtest/gtest.h>

#include <string>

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
            QRinput *input = QRinput_new2(0, QR_ECLEVEL_M);
            QRinput_append(input, QR_MODE_8, int(text.size()), reinterpret_cast<const unsigned char *>(text.data()));
            QRcode *expected = encodeWithMask()(input, mask);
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

}  // namespace
