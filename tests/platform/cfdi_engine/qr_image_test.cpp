// The QR image of a stamped document: the symbols are module for module those this engine has
// always drawn (a fixture of verification addresses, and a longer text beyond 64 modules), and the
// PNG shows each module as a square of pixels inside a light quiet zone.
#include "platform/cfdi_engine/QrEncoder.h"
#include "platform/cfdi_engine/QrImage.h"

#include <QFile>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct KnownSymbol {
    std::string text;
    std::vector<std::string> rows;  // 'X' dark, '.' light
};

// Blocks of the fixture: the text on the first line, the symbol's rows below it.
std::vector<KnownSymbol> knownSymbols()
{
    QFile file(QStringLiteral(TALMIRA_SOURCE_DIR "/tests/platform/cfdi_engine/fixtures/qr_symbols.txt"));
    std::vector<KnownSymbol> symbols;
    if (!file.open(QIODevice::ReadOnly))
        return symbols;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) {
            if (!symbols.empty() && !symbols.back().rows.empty())
                symbols.push_back({});
            continue;
        }
        if (symbols.empty())
            symbols.push_back({});
        KnownSymbol& s = symbols.back();
        if (s.text.empty())
            s.text = line.toStdString();
        else
            s.rows.push_back(line.toStdString());
    }
    if (!symbols.empty() && symbols.back().rows.empty())
        symbols.pop_back();
    return symbols;
}

std::vector<std::string> rowsOf(const cfdi::QrSymbol& symbol)
{
    std::vector<std::string> rows(static_cast<std::size_t>(symbol.size));
    for (int y = 0; y < symbol.size; ++y)
        for (int x = 0; x < symbol.size; ++x)
            rows[static_cast<std::size_t>(y)] += symbol.isDark(x, y) ? 'X' : '.';
    return rows;
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> grey;  // 8 bits a pixel
    bool light(int x, int y) const { return grey[static_cast<std::size_t>(y * width + x)] > 127; }
};

// Decoded by libpng, whatever the depth the image was written with.
Pixels decode(const std::string& png)
{
    Pixels pixels;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return pixels;
    image.format = PNG_FORMAT_GRAY;
    pixels.grey.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.grey.data(), 0, nullptr))
        return {};
    pixels.width = int(image.width);
    pixels.height = int(image.height);
    return pixels;
}

TEST(QrImage, SymbolsAreThoseTheEngineHasAlwaysDrawn)
{
    const std::vector<KnownSymbol> known = knownSymbols();
    ASSERT_EQ(known.size(), 7U);
    for (const KnownSymbol& k : known) {
        const cfdi::QrSymbol symbol = cfdi::encodeQr(k.text);
        EXPECT_EQ(rowsOf(symbol), k.rows) << k.text;
    }
}

// Pixels that do not show the known symbol drawn at scale inside four modules of quiet zone.
int wrongPixels(const KnownSymbol& k, int scale)
{
    constexpr int kQuiet = 4;
    const Pixels image = decode(cfdi::qrPng(k.text, scale));
    const int modules = int(k.rows.size());
    EXPECT_EQ(image.width, (modules + 2 * kQuiet) * scale) << k.text;
    EXPECT_EQ(image.height, image.width);
    if (image.width != (modules + 2 * kQuiet) * scale || image.height != image.width)
        return -1;
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int mx = x / scale - kQuiet, my = y / scale - kQuiet;
            const bool inside = mx >= 0 && my >= 0 && mx < modules && my < modules;
            const bool dark = inside && k.rows[std::size_t(my)][std::size_t(mx)] == 'X';
            wrong += image.light(x, y) == dark;
        }
    return wrong;
}

TEST(QrImage, PngShowsEveryModuleAsASquareInsideTheQuietZone)
{
    for (const KnownSymbol& k : knownSymbols())
        EXPECT_EQ(wrongPixels(k, 4), 0) << k.text;
}

// The pixels are stored in blocks of at most 64 KB: an image larger than one block reads whole.
TEST(QrImage, PngLargerThanOneStoredBlockReadsWhole)
{
    const std::vector<KnownSymbol> known = knownSymbols();
    ASSERT_FALSE(known.empty());
    const KnownSymbol& largest = *std::max_element(
        known.begin(), known.end(), [](const auto& a, const auto& b) { return a.rows.size() < b.rows.size(); });
    constexpr int kScale = 12;  // over 100 KB of pixels for the fixture's largest symbol
    EXPECT_EQ(wrongPixels(largest, kScale), 0) << largest.text;
}

}  // namespace
