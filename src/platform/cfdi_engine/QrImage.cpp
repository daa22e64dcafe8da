#include "QrImage.h"

#include "Amount.h"

#include <qrencode.h>
#include <zlib.h>

#include <cstdint>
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
    QRcode *code = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    if (!code)
        return {};
    constexpr int kQuiet = 4;
    const int modules = code->width + 2 * kQuiet;
    const int size = modules * scale;
    const int rowBytes = (size + 7) / 8;

    // 1-bit greyscale rows, each led by filter type 0; a set bit is white.
    std::string raw;
    raw.reserve(static_cast<std::size_t>((rowBytes + 1) * size));
    for (int y = 0; y < size; ++y) {
        raw += '\0';
        const int my = y / scale - kQuiet;
        std::vector<unsigned char> row(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < size; ++x) {
            const int mx = x / scale - kQuiet;
            const bool dark = mx >= 0 && my >= 0 && mx < code->width && my < code->width &&
                              (code->data[my * code->width + mx] & 1);
            if (!dark)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        raw.append(reinterpret_cast<const char *>(row.data()), row.size());
    }
    QRcode_free(code);

    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef *>(compressed.data()), &compressedSize,
                  reinterpret_cast<const Bytef *>(raw.data()), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return {};
    compressed.resize(compressedSize);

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
