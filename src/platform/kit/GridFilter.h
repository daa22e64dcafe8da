#pragma once
// The filter bar of the grids. For a data grid every filter cell becomes a condition on its
// column with the typed value bound as a parameter; the grid lays the conditions over its query
// (TSQLQuery::SetFilter) and runs it again. An array grid applies the same rules in memory.
//
// A filter cell's text:
//   text column    keeps values that contain it, ignoring the case of unaccented letters;
//                  "%abc" values that end with "abc", "abc%" values that begin with it;
//                  '%' and '_' elsewhere are plain characters
//   number column  "12.5" equal to the number; "<12.5", ">12.5", "<=", ">=", "<>" the comparison
//   date column    "31/12/2019" the same day; with the same comparison signs
// A number or date that cannot be read keeps no rows. An empty cell adds no condition. A stored
// number is compared as an amount (six places, as the grid shows it); a stored value that is no
// amount (beyond its range, a text that is no number) passes no number cell, in the database and
// in memory alike.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

enum class FilterKind { Auto, Text, Number, Date };

struct ColumnFilter {
    QString field;  // the column's name in the statement's result
    FilterKind kind = FilterKind::Text;
    QString text;  // as typed
};

struct SqlStatement {
    QString sql;
    QVariantList params;
};

// The condition of one filter cell; nothing for an empty text.
std::optional<SqlStatement> FilterCondition(const ColumnFilter& filter);

// The same rules applied to a value held in memory (array grids): true when the value passes.
bool FilterAccepts(const ColumnFilter& filter, const QVariant& value);

// The conditions of all cells joined by AND (an empty statement when no cell holds text), with
// their values in marker order.
SqlStatement GridFilterCondition(const QList<ColumnFilter>& filters);

// The SQL function the number conditions use (decimal_micros), on a connection to the database.
struct sqlite3;
void RegisterGridFilterFunctions(sqlite3* db);

// The kind of a column judged by a value it holds (numbers, dates, anything else as text).
FilterKind FilterKindOf(const QVariant& value);
