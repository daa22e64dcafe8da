#pragma once
// How the record dialogs of the catalogues write through the page query of their opener: start
// a new row or edit the current one, assign the columns, save. A save that the data source
// refuses (a failed statement, a row changed since it was read) has been reported by the data
// source; the pending edit is then cancelled and the rows read again, so the query is never left
// half-edited and the next attempt compares with what is stored now. The dialog keeps what was
// typed.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TSQLQuery;

using ColumnValues = QList<QPair<QString, QVariant>>;

// True when the row was stored. `append` starts a new row, otherwise the current row is edited
// (false, and nothing written, when there is none).
bool WriteCatalogRow(TSQLQuery& query, bool append, const ColumnValues& values);
