#include "catalogs/SeriesCatalog.h"

#include "platform/kit/SQLQuery.h"

std::unique_ptr<TSQLQuery> SeriesCatalog::ListQuery(DataSource* db)
{
    auto query = std::make_unique<TSQLQuery>(db, QStringLiteral("select Serie, foliosiguiente, documento, defecto from seriesfolios"));
    query->Open();
    return query;
}
