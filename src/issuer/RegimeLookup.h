#pragma once
// Table "regimen": the tax regime of each document type. Every capture window looks the
// regime up before it stamps; the regimes window edits the table through its grid.
#include <QString>
#include <memory>

class DataSource;
class TSQLQuery;

// Every row of "regimen" in table order, open and updatable: the regimes window's grid.
std::unique_ptr<TSQLQuery> RegimesQuery(DataSource* db);

struct RegimeLookup {
    QString regimen;  // the catalogue item: three-character key, a blank, the description
    QString refusal;  // "Configure el Régimen Fiscal para " + the type name; empty when found

    bool found() const { return refusal.isEmpty(); }
    QString code() const { return regimen.left(3); }  // RegimenFiscal of the CFDI
};

// REGIMEN of the first row of "regimen" (table order) whose TIPODOCUMENTO equals the display
// name exactly. No row, an empty regime or a failed read give the refusal: there is no default.
RegimeLookup LookupRegime(DataSource& db, const QString& documentTypeName);

// Title of the refusal box.
inline QString RegimeRefusalTitle()
{
    return QStringLiteral("Error...");
}
