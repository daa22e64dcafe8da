#pragma once
// What the series windows read and check of table "seriesfolios", outside the windows: the list
// the "Series y Folios" grid is bound to (and the new-series window appends through).
#include <memory>

class DataSource;
class TSQLQuery;

class SeriesCatalog {
public:
    // Every series with its next folio, kind and default mark, in table order, open and
    // updatable (rows are saved by their identity with the data source's optimistic check).
    static std::unique_ptr<TSQLQuery> ListQuery(DataSource* db);
};
