#pragma once
// The monthly text file for the tax authority, made from the stored stamped documents of a
// month (CFDI 3.3): one "|"-separated line per document with the receiver's RFC, series, folio,
// date, total, IVA transferred, status, effect and customs numbers, and a control row per file
// written once the file is on disk.
#include "platform/kit/Decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DataSource;

namespace MonthlyReport {

// "Enero" .. "Diciembre"
const QStringList& MonthNames();
// The years offered: 2009 to the current year.
QStringList Years(int currentYear);

struct Document {
    QString type;            // TIPODOCUMENTO
    QString documentStatus;  // STATUS_DOCUMENTO
    QString xml;             // XML_TIMBRADO_CFDI
};

// Documents of the month never stamped (by issue date); nullopt when the count failed.
std::optional<int> UnstampedCount(DataSource& db, int year, int month);
// The stamped, valid or cancelled documents issued in the month, by type, series and folio.
QList<Document> Documents(DataSource& db, int year, int month, bool* ok = nullptr);

// One line of the file (without its line end): a "|" or a line break inside a stored value is
// written as a blank, so every document is one line of the same fields.
QString Line(const Document& document);

struct File {
    QStringList lines;
    int documents = 0;
    int cancelled = 0;
    Decimal transferred;
    Decimal total;
};
File Build(const QList<Document>& documents);

// "1" + RFC + month (two digits) + year + ".txt"; an RFC character a file name cannot carry is
// written as %XX (DocumentCodes::FileNamePart), so the name never leaves its folder.
QString FileName(const QString& issuerRfc, int month, int year);

// Writes the file whole (replacing an earlier one only once the new one is complete) and then
// its control row; false with *error when either fails (no control row without its file).
bool Write(DataSource& db, const QString& path, int year, int month, const File& file, const QDateTime& now,
           QString* error);

}  // namespace MonthlyReport
