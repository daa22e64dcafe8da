/*
 * Opens the regimes grid and finds the regime of one document type, giving either a regime or a
 * refusal text.
 */
#include "issuer/RegimeLookup.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"

std::unique_ptr<TSQLQuery> RegimesQuery(DataSource* db)
{
    auto query = std::make_unique<TSQLQuery>(db, QStringLiteral("select * from regimen"));
    query->Open();
    return query;
}

RegimeLookup LookupRegime(DataSource& db, const QString& documentTypeName)
{
    const QVariant value =
        db.QueryValue(QStringLiteral("select regimen from regimen where tipodocumento = ? order by rowid limit 1"),
                      {documentTypeName});
    RegimeLookup result;
    // A failed read becomes the same empty text as a missing row or a blank regime, so one test
    // below covers them.
    result.regimen = db.LastFailed() ? QString() : value.toString();
    if (result.regimen.trimmed().isEmpty()) {
        result.regimen.clear();
        result.refusal = QStringLiteral("Configure el Régimen Fiscal para ") + documentTypeName.trimmed();
    }
    return result;
}
