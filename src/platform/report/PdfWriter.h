#pragma once
// The objects of one PDF file, written in memory: numbered objects and streams (Flate, made by
// libdeflate), then the cross-reference table and the trailer. The caller gives each object its
// number first (Reserve) so that objects can point at objects written later.
#include <QByteArray>
#include <QList>
#include <QString>

class PdfWriter {
public:
    PdfWriter();

    int Reserve();
    // Writes object `number` with `body` (a dictionary, an array, a value).
    void Object(int number, const QByteArray& body);
    // Writes object `number` as a stream: `dictionary` holds the entries besides /Length and
    // /Filter (without the brackets); `data` is compressed with Flate unless `encoded` tells that it
    // is already in its final form (its filter, if any, is then among the entries).
    void Stream(int number, const QByteArray& dictionary, const QByteArray& data, bool encoded = false);
    // The whole file; `catalog` and `info` are the numbers of the catalogue and the Info dictionary.
    // False when an object reserved was never written or a stream could not be compressed.
    bool Finish(int catalog, int info, QByteArray* file);

    // The Flate (zlib format) of `data` at the level PDFs are written with; empty on a failure.
    static QByteArray Deflate(const QByteArray& data);
    // A PDF text string: a literal in PDFDocEncoding's ASCII part, else UTF-16BE with its mark.
    static QByteArray Text(const QString& text);

private:
    QByteArray out_;
    QList<qint64> offsets_;  // by object number less one; -1 while unwritten
    bool failed_ = false;
};

// Numbers written into content streams and dictionaries: fixed notation, at most `decimals`
// digits after the point and none of the trailing zeros.
void AppendPdfNumber(QByteArray& out, double value, int decimals = 2);
