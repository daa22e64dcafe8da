/*
 * Builds a PDF file in one growing buffer. Reserve hands out object numbers, Object and Stream
 * append a body and record where it starts, and Finish turns those offsets into the
 * cross-reference table and moves the buffer out. A failed compression is remembered rather than
 * reported at once, and Finish then refuses the file. The static helpers and AppendPdfNumber share
 * none of this state.
 */
#include "platform/report/PdfWriter.h"

#include <libdeflate.h>

#include <cmath>
#include <cstdio>

namespace {

// On a 20-line invoice's streams (65 KB) libdeflate's level 1 makes 18.3 KB in 0.11 ms, its
// level 3 17.8 KB in 0.24 ms; zlib's level 1 makes 18.8 KB in 0.66 ms, its level 6 17.5 KB in 1.07 ms.
constexpr int kLevel = 1;

}  // namespace

void AppendPdfNumber(QByteArray& out, double value, int decimals)
{
    static constexpr qint64 kScales[] = {1, 10, 100, 1000, 10000};
    decimals = qBound(0, decimals, 4);
    const qint64 scale = kScales[decimals];
    const double scaled = value * double(scale);
    // Written as a negation so that NaN, which fails every comparison, also ends as "0"; the bound
    // keeps the rounded value within 64 bits.
    if (!(std::abs(scaled) < 1e15)) {
        out.append('0');
        return;
    }
    qint64 n = qRound64(scaled);
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* at = end;
    const bool negative = n < 0;
    if (negative)
        n = -n;
    // The digits after the point, without trailing zeros, then the whole part.
    qint64 fraction = n % scale, whole = n / scale;
    // With two decimals 12.5 scales to 1250: the fraction 50 loses its zero and one digit is left.
    // 1.05 keeps both, and the loop below writes its inner zero.
    int digits = decimals;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        for (int i = 0; i < digits; ++i, fraction /= 10)
            *--at = char('0' + fraction % 10);
        *--at = '.';
    }
    do {
        *--at = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    // -0.001 at two decimals has already rounded to 0, so no "-0" is written.
    if (negative && n != 0)
        *--at = '-';
    out.append(at, end - at);
}

PdfWriter::PdfWriter()
{
    // The header, and a comment of bytes above 127 that tells transfer programs the file is binary.
    out_.reserve(64 * 1024);
    out_.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfWriter::Reserve()
{
    // Numbers start at 1, because object 0 is the head of the free list in the table.
    offsets_.append(-1);
    return int(offsets_.size());
}

void PdfWriter::Object(int number, const QByteArray& body)
{
    offsets_[number - 1] = out_.size();
    out_.append(QByteArray::number(number)).append(" 0 obj\n");
    out_.append(body);
    out_.append("\nendobj\n");
}

void PdfWriter::Stream(int number, const QByteArray& dictionary, const QByteArray& data, bool encoded)
{
    const QByteArray packed = encoded ? data : Deflate(data);
    // An empty result counts as a failure only for data that was not empty; the flag is not reset.
    failed_ = failed_ || (packed.isEmpty() && !data.isEmpty());
    offsets_[number - 1] = out_.size();
    out_.append(QByteArray::number(number)).append(" 0 obj\n<<");
    out_.append(dictionary);
    if (!encoded)
        out_.append("/Filter/FlateDecode");
    out_.append("/Length ").append(QByteArray::number(packed.size())).append(">>\nstream\n");
    out_.append(packed).append("\nendstream\nendobj\n");
}

bool PdfWriter::Finish(int catalog, int info, QByteArray* file)
{
    if (failed_)
        return false;
    const qint64 xref = out_.size();
    out_.append("xref\n0 ").append(QByteArray::number(offsets_.size() + 1)).append("\n0000000000 65535 f \n");
    char entry[32];
    for (const qint64 offset : offsets_) {
        if (offset < 0)
            return false;
        // Each entry has to be exactly 20 bytes, since readers find an object's entry by
        // multiplication: 10 digits, 5 digits, the letter, three spaces and the line end.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
        out_.append(entry, 20);
    }
    out_.append("trailer\n<</Size ").append(QByteArray::number(offsets_.size() + 1));
    out_.append("/Root ").append(QByteArray::number(catalog)).append(" 0 R");
    out_.append("/Info ").append(QByteArray::number(info)).append(" 0 R>>\nstartxref\n");
    out_.append(QByteArray::number(xref)).append("\n%%EOF\n");
    *file = std::move(out_);
    // The header went out with the buffer and the offsets stay, so a writer makes one file.
    out_.clear();
    return true;
}

QByteArray PdfWriter::Deflate(const QByteArray& data)
{
    // A compressor a thread, made at its first use (it holds some hundreds of kilobytes of tables).
    struct Compressor {
        libdeflate_compressor* c = libdeflate_alloc_compressor(kLevel);
        ~Compressor() { libdeflate_free_compressor(c); }
    };
    thread_local Compressor compressor;
    if (!compressor.c)
        return {};
    // The buffer has room for the worst case, and the result is cut to its real size afterwards.
    // Even empty input gives some bytes of zlib format, so an empty return tells a failure.
    const size_t bound = libdeflate_zlib_compress_bound(compressor.c, size_t(data.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const size_t size =
        libdeflate_zlib_compress(compressor.c, data.constData(), size_t(data.size()), out.data(), bound);
    if (size == 0)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

QByteArray PdfWriter::Text(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    QByteArray out;
    if (ascii) {
        out.append('(');
        for (const QChar c : text) {
            if (c == '(' || c == ')' || c == '\\')
                out.append('\\');
            out.append(char(c.unicode()));
        }
        return out.append(')');
    }
    out.append("<FEFF");
    for (const QChar c : text)
        out.append(QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper());
    return out.append('>');
}
