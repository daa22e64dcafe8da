/*
 * Converts between database bytes and QString, trying UTF-8 first and falling back to
 * Windows-1252. The kHigh table serves both directions: decoding indexes it by byte, encoding
 * looks characters up in a hash inverted from it.
 */
#include "platform/kit/TextCodec.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Code points of bytes 0x80..0x9F; the five undefined bytes keep their C1 code.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Built on the first call and shared by later ones.
const QHash<char16_t, char>& encodeTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of a wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and break the
        // range test. Byte 0x93 takes kHigh[19], U+201C.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            out += QChar(kHigh[b - 0x80]);
        else
            out += QChar(char16_t(b));  // ASCII and Latin-1 coincide with Windows-1252
    }
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    // Goes by UTF-16 unit, so a character stored as a surrogate pair becomes two question marks.
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out += char(u);
            continue;
        }
        const auto it = encodeTable().constFind(u);
        out += it != encodeTable().constEnd() ? *it : '?';
    }
    return out;
}

QString DecodeDatabaseText(const QByteArray& bytes)
{
    // Plain ASCII passes here with the same result either way. A lone 0xF1 followed by a letter is
    // not UTF-8 and is read as ñ below.
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeWindows1252(bytes);
}
