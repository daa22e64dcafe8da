#pragma once
// What the series windows read and check of table "seriesfolios", outside the windows: the list
// the "Series y Folios" grid is bound to (and the new-series window appends through) and the rule
// of a new series.
#include <QString>
#include <memory>

class DataSource;
class TSQLQuery;

class SeriesCatalog {
public:
    // Every series with its next folio, kind and default mark, in table order, open and
    // updatable (rows are saved by their identity with the data source's optimistic check).
    static std::unique_ptr<TSQLQuery> ListQuery(DataSource* db);

    // Why a series (as it will be stored, trimmed) cannot be carried by the CFDI or by the names
    // of the document files; empty when it can. Refused: control characters, the characters a
    // file name cannot hold (/ \ : * ? " < >), "..", and what the CFDI's Serie refuses (|, more
    // than 25 characters). An empty series is accepted.
    static QString SeriesRefusal(const QString& series);
};
