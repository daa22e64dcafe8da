#include "QrImage.h"

#include "Amount.h"
#include "QrEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Makes pixels [first, first + count) of a 1-bit row dark (a clear bit), the row's first pixel
// being the high bit of its first byte.
void darken(unsigned char* row, int first, int count)
{
    for (int x = first, end = first + count; x < end;) {
        const int bit = x % 8, n = std::min(8 - bit, end - x);
        row[x / 8] = static_cast<unsigned char>(row[x / 8] & ~((0xFF >> bit) & ~(0xFF >> (bit + n))));
        x += n;
    }
}

void putBigEndian(std::string& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<char>(value >> 24);
    out[at + 1] = static_cast<char>(value >> 16);
    out[at + 2] = static_cast<char>(value >> 8);
    out[at + 3] = static_cast<char>(value);
}

const unsigned char* bytesAt(const std::string& out, std::size_t at)
{
    return reinterpret_cast<const unsigned char*>(out.data()) + at;
}

// A chunk of dataLength bytes whose data is at out[at + 8...] already: its length, type and CRC.
void closeChunk(std::string& out, std::size_t at, const char* type, std::size_t dataLength)
{
    putBigEndian(out, at, static_cast<std::uint32_t>(dataLength));
    std::memcpy(&out[at + 4], type, 4);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytesAt(out, at + 4), static_cast<uInt>(dataLength + 4));
    putBigEndian(out, at + 8 + dataLength, static_cast<std::uint32_t>(crc));
}

// A 1-bit greyscale PNG of size x size pixels whose rows are given, written here: the rows, each
// after its filter byte (none), stored in a zlib stream without deflating (some 8 KB, which cost
// more to deflate, even at the fastest level, than they would save on disk).
std::string storedPng(const std::vector<const unsigned char*>& rows, int size)
{
    constexpr std::size_t kBlock = 65535;  // the most a stored block holds
    const std::size_t rowBytes = static_cast<std::size_t>((size + 7) / 8);
    const std::size_t raw = (rowBytes + 1) * static_cast<std::size_t>(size);
    const std::size_t blocks = (raw + kBlock - 1) / kBlock;
    const std::size_t zlibLength = 2 + 5 * blocks + raw + 4;
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    std::string out(8 + (12 + 13) + (12 + zlibLength) + 12, '\0');
    std::memcpy(&out[0], kSignature, 8);

    std::size_t at = 8;
    putBigEndian(out, at + 8, static_cast<std::uint32_t>(size));
    putBigEndian(out, at + 12, static_cast<std::uint32_t>(size));
    out[at + 16] = 1;  // bit depth; colour type 0 (grey), default compression, filter and no interlace
    closeChunk(out, at, "IHDR", 13);

    at += 12 + 13;
    std::size_t w = at + 8;
    out[w++] = 0x78;  // deflate, 32 KB window; the check bits make 0x7801 a multiple of 31
    out[w++] = 0x01;
    uLong adler = adler32(0L, Z_NULL, 0);
    std::size_t y = 0, inRow = 0;  // the next byte of the raw rows: row y, byte inRow (0 = filter)
    for (std::size_t left = raw; left > 0;) {
        const std::size_t n = std::min(left, kBlock);
        left -= n;
        out[w] = left == 0 ? 1 : 0;  // the last block, stored
        out[w + 1] = static_cast<char>(n & 0xFF);
        out[w + 2] = static_cast<char>(n >> 8);
        out[w + 3] = static_cast<char>(~n & 0xFF);
        out[w + 4] = static_cast<char>((~n >> 8) & 0xFF);
        w += 5;
        const std::size_t blockStart = w;
        for (std::size_t done = 0; done < n;) {
            if (inRow == 0) {
                out[w++] = 0;
                ++done;
                inRow = 1;
                continue;
            }
            const std::size_t take = std::min(rowBytes + 1 - inRow, n - done);
            std::memcpy(&out[w], rows[y] + inRow - 1, take);
            w += take;
            done += take;
            inRow += take;
            if (inRow == rowBytes + 1) {
                inRow = 0;
                ++y;
            }
        }
        adler = adler32(adler, bytesAt(out, blockStart), static_cast<uInt>(n));
    }
    putBigEndian(out, w, static_cast<std::uint32_t>(adler));
    closeChunk(out, at, "IDAT", zlibLength);

    at += 12 + zlibLength;
    closeChunk(out, at, "IEND", 0);
    return out;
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
    std::vector<unsigned char> pixels(rowBytes * lines, 0xFF);
    for (int my = 0; my < code.size; ++my) {
        unsigned char* line = pixels.data() + rowBytes * static_cast<std::size_t>(my + 1);
        for (int mx = 0; mx < code.size; ++mx)
            if (code.isDark(mx, my))
                darken(line, (kQuiet + mx) * scale, scale);
    }
    std::vector<const unsigned char*> rows(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const int my = y / scale - kQuiet;
        const std::size_t line = my < 0 || my >= code.size ? 0 : static_cast<std::size_t>(my + 1);
        rows[static_cast<std::size_t>(y)] = pixels.data() + rowBytes * line;
    }
    return storedPng(rows, size);
}

}  // namespace cfdi
