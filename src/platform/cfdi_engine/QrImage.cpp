#include "QrImage.h"

#include "Amount.h"
#include "QrEncoder.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace cfdi {

namespace {

std::string percentEncoded(const std::string& value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// libpng's output, gathered in memory. A failure to grow the buffer is noted, never thrown through
// libpng.
struct PngOutput {
    std::string bytes;
    bool failed = false;
};

void appendPng(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        out->bytes.append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        out->failed = true;
    }
}

void flushPng(png_structp) {}

// Makes pixels [first, first + count) of a 1-bit row dark (a clear bit), the row's first pixel
// being the high bit of its first byte.
void darken(png_bytep row, int first, int count)
{
    for (int x = first, end = first + count; x < end;) {
        const int bit = x % 8, n = std::min(8 - bit, end - x);
        row[x / 8] = static_cast<png_byte>(row[x / 8] & ~((0xFF >> bit) & ~(0xFF >> (bit + n))));
        x += n;
    }
}

// libpng reports an error by a long jump back here: nothing made after the jump point needs a
// destructor.
bool writePng(png_bytepp rows, png_uint_32 size, PngOutput* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendPng, flushPng);
    png_set_IHDR(png, info, size, size, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Stored, not deflated: some 8 KB of pixels, written row by row, cost a document run more to
    // deflate (about 0.06 ms at the fastest level, three times the rest of the image) than the
    // 7 KB they would save on disk. Unfiltered, and with zlib's smallest tables, which stored
    // blocks never use.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 0);
    png_set_compression_mem_level(png, 1);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return !out->failed;
}

}  // namespace

std::string verificationAddress(const std::string& base, const std::string& uuid, const std::string& issuerRfc,
                                const std::string& receiverRfc, const std::string& total, const std::string& seal)
{
    const auto amount = parseAmount(total);
    std::string out = base;
    out += base.find('?') == std::string::npos ? '?' : '&';
    out += "id=" + percentEncoded(uuid);
    out += "&re=" + percentEncoded(issuerRfc);
    out += "&rr=" + percentEncoded(receiverRfc);
    out += "&tt=" + formatMicros(amount ? amount->micros : 0, 6);
    out += "&fe=" + percentEncoded(seal.size() > 8 ? seal.substr(seal.size() - 8) : seal);
    return out;
}

std::string qrPng(const std::string& text, int scale)
{
    const QrSymbol code = encodeQr(text);
    if (code.size == 0 || scale <= 0)
        return {};
    constexpr int kQuiet = 4;
    const int size = (code.size + 2 * kQuiet) * scale;
    const std::size_t rowBytes = static_cast<std::size_t>((size + 7) / 8);
    // 1-bit greyscale, a set bit is white. One row of pixels for each row of modules (and one for
    // the quiet zone): the scale rows of pixels that show it all point to it.
    const std::size_t lines = static_cast<std::size_t>(code.size) + 1;
    std::vector<png_byte> pixels(rowBytes * lines, 0xFF);
    for (int my = 0; my < code.size; ++my) {
        png_bytep line = pixels.data() + rowBytes * static_cast<std::size_t>(my + 1);
        for (int mx = 0; mx < code.size; ++mx)
            if (code.isDark(mx, my))
                darken(line, (kQuiet + mx) * scale, scale);
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const int my = y / scale - kQuiet;
        const std::size_t line = my < 0 || my >= code.size ? 0 : static_cast<std::size_t>(my + 1);
        rows[static_cast<std::size_t>(y)] = pixels.data() + rowBytes * line;
    }
    PngOutput out;
    out.bytes.reserve((rowBytes + 1) * static_cast<std::size_t>(size) +
                      256);  // the stored pixels and the chunks around
    if (!writePng(rows.data(), static_cast<png_uint_32>(size), &out))
        return {};
    return std::move(out.bytes);
}

}  // namespace cfdi
