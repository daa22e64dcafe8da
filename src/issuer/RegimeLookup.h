#pragma once
// The tax regime of a document type, as every capture window looks it up before it stamps.
#include <QString>

class DataSource;

struct RegimeLookup
{
    QString regimen;  // the catalogue item: three-character key, a blank, the description
    QString refusal;  // "Configure el Régimen Fiscal para " + the type name; empty when found

    bool found() const { return refusal.isEmpty(); }
    QString code() const { return regimen.left(3); }  // RegimenFiscal of the CFDI
};

// REGIMEN of the first row of "regimen" (table order) whose TIPODOCUMENTO equals the display
// name exactly. No row, an empty regime or a failed read give the refusal: there is no default.
RegimeLookup LookupRegime(DataSource &db, const QString &documentTypeName);

// Title of the refusal box.
inline QString RegimeRefusalTitle() { return QStringLiteral("Error..."); }
