#pragma once
// What the report of a document captured for a customer is made from beside the document itself:
// the parameters, the issuer, the whole regime item, the row just stored (null in a preview) and
// the values read back from the engine (cCFDI). Each road's report input derives from it.
#include <QMap>
#include <QString>

class RowValues;

struct StampedReportInput {
    const RowValues* parameters = nullptr;
    const RowValues* issuer = nullptr;
    QString regime;
    const RowValues* stored = nullptr;
    QMap<QString, QString> stamp;
};
