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

std::string percentEncoded(const std::string &value)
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

void appendBigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string &png, const char *type, const std::string &data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body = type;
    body += data;
    png += body;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(body.data()),
                            static_cast<uInt>(body.size()));
    appendBigEndian(png, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string verificationAddress(const std::string &base, const std::string &uuid, const std::string &issuerRfc,
                                const std::string &receiverRfc, const std::string &total, const std::string &seal)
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

std::string qrPng(const std::string &text, int scale)
{
    const QrSymbol code = encodeQr(text);
    if (code.size == 0)
        return {};
    constexpr int kQuiet = 4;
    const int modules = code.size + 2 * kQuiet;
    const int size = modules * scale;
    const int rowBytes = (size + 7) / 8;

    // 1-bit greyscale rows, a set bit is white. The first pixel row of each module row is written
    // plainly (filter 0); the rows that repeat it use the "up" filter (2), which makes them zeros.
    const std::size_t rawSize = static_cast<std::size_t>((rowBytes + 1) * size);
    std::string raw(rawSize, '\0');
    std::vector<std::uint8_t> light(static_cast<std::size_t>(modules));
    // The scale bytes of pixels that eight modules side by side make, for each set of light
    // flags (the first module in the high bit); for scales up to eight pixels.
    std::vector<char> spread;
    if (scale <= 8) {
        spread.resize(256 * static_cast<std::size_t>(scale));
        for (unsigned eight = 0; eight < 256; ++eight) {
            std::uint64_t pixels = 0;
            for (int k = 7; k >= 0; --k)
                pixels = (pixels << scale) | (((eight >> k) & 1) ? (1ULL << scale) - 1 : 0);
            for (int b = 0; b < scale; ++b)
                spread[eight * static_cast<std::size_t>(scale) + static_cast<std::size_t>(b)] =
                    static_cast<char>(pixels >> (8 * (scale - 1 - b)));
        }
    }
    for (int my = 0; my < modules; ++my) {
        const std::size_t first = static_cast<std::size_t>(my * scale * (rowBytes + 1));
        char *out = raw.data() + first + 1;
        const int qy = my - kQuiet;
        // Light modules of this row, quiet zone included.
        std::fill(light.begin(), light.end(), 1);
        if (qy >= 0 && qy < code.size) {
            const std::uint8_t *dark = code.dark.data() + static_cast<std::size_t>(qy * code.size);
            for (int qx = 0; qx < code.size; ++qx)
                light[static_cast<std::size_t>(qx + kQuiet)] = !dark[qx];
        }
        // The pixels of this module row, scale bits per module: eight modules at a time make
        // scale whole bytes, the modules left over are gathered bit by bit.
        int mx = 0;
        if (!spread.empty())
            for (; mx + 8 <= modules; mx += 8, out += scale) {
                unsigned eight = 0;
                for (int k = 0; k < 8; ++k)
                    eight = (eight << 1) | light[static_cast<std::size_t>(mx + k)];
                std::memcpy(out, &spread[eight * static_cast<std::size_t>(scale)], static_cast<std::size_t>(scale));
            }
        std::uint32_t bits = 0;
        int pending = 0;
        for (; mx < modules; ++mx) {
            const std::uint32_t run = light[static_cast<std::size_t>(mx)] ? 0xFFU : 0U;
            for (int left = scale; left > 0;) {
                const int n = std::min(left, 8);
                bits = (bits << n) | (run >> (8 - n));
                left -= n;
                pending += n;
                if (pending >= 8) {
                    pending -= 8;
                    *out++ = static_cast<char>(bits >> pending);
                }
            }
        }
        if (pending > 0)
            *out = static_cast<char>(bits << (8 - pending));
        for (int k = 1; k < scale; ++k)
            raw[first + static_cast<std::size_t>(k * (rowBytes + 1))] = '\2';
    }

    // Stored without compression: the image is a few kilobytes anyway, and deflating it, even at
    // the fastest level, would cost more than encoding the symbol.
    z_stream z{};
    if (deflateInit2(&z, Z_NO_COMPRESSION, Z_DEFLATED, 9, 1, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string compressed(deflateBound(&z, static_cast<uLong>(raw.size())), '\0');
    z.next_in = reinterpret_cast<Bytef *>(raw.data());
    z.avail_in = static_cast<uInt>(raw.size());
    z.next_out = reinterpret_cast<Bytef *>(compressed.data());
    z.avail_out = static_cast<uInt>(compressed.size());
    const int done = deflate(&z, Z_FINISH);
    compressed.resize(z.total_out);
    deflateEnd(&z);
    if (done != Z_STREAM_END)
        return {};

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    header += '\x01';  // bit depth
    header += '\x00';  // greyscale
    header += '\x00';  // deflate
    header += '\x00';  // adaptive filtering
    header += '\x00';  // no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});
    return png;
}

}  // namespace cfdi
