#pragma once
// The PDF of a prepared report, written directly from its pages: texts from the lines the layout
// shaped (their glyphs and positions, in embedded font subsets), lines, boxes, fills and frames as
// path operators, pictures as image XObjects. It shows what the painter shows on the preview.
#include <QByteArray>
#include <QString>

struct PreparedReport;

namespace PdfExport {

enum class Result {
    Written,
    FaceNotEmbedded,  // a text is drawn with a face that cannot be embedded (no TrueType outlines,
                      // tables that cannot be read): nothing written
    Failed,           // `error` tells why
};

// The whole file into `pdf`, with `title` in its Info dictionary.
Result Write(const PreparedReport& report, const QString& title, QByteArray* pdf, QString* error);

}  // namespace PdfExport
