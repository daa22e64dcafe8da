#pragma once
// The document-list report without a window: the criteria, the statement that reads the
// stamped documents of a period (every criterion bound, the order chosen from fixed lists), the
// rows and their field list for the template "ListaDocumentos.fr3", and "Periodo".
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DataSource;

namespace DocumentListReport {

enum class Order { SeriesFolio, DocumentDate, StampDate };
enum class Direction { Ascending, Descending };

// The choices the window offers, in order.
const QStringList& KindNames();   // "Todos", "Facturas", ..., "Pago"
const QStringList& OrderNames();  // "Serie-Folio Original", ...

struct Criteria {
    QString kind = QStringLiteral("Todos");  // a kind name; any other text lists every kind
    QDate from, to;
    Order order = Order::SeriesFolio;
    Direction direction = Direction::Ascending;
    bool nationalCurrency = true;
    QString nationalLabel = QStringLiteral("MPX");
};

// The type code of a kind name; empty for "Todos" or another text.
QString KindCode(const QString& kindName);

struct Statement {
    QString sql;
    QVariantList params;
};
// A cancelled document counts 0 and a missing exchange rate 1; a credit note counts negative.
Statement Build(const Criteria& criteria);

// The columns of the dataset "controlfacturas", in order.
const QStringList& Columns();
// "TIPODOCUMENTO;ORIGEN;...;IMPORTE;"
QString FieldList();
// The rows of the report (one value per column).
QList<QVariantList> Rows(DataSource& db, const Criteria& criteria, bool* ok = nullptr);

// The value of `field` in a row: the first column whose name the field begins with, compared
// without regard to case; invalid for any other name.
QVariant DATAREPORTE(const QVariantList& row, const QString& field);

// The grand total of the listed amounts when they share one currency (always so in national
// currency); with several currencies no sum means anything, and `currency` stays empty.
struct GrandTotal {
    Decimal amount;
    QString currency;  // empty: no single total
};
GrandTotal Total(const QList<QVariantList>& rows);

// "Periodo 01/11/2018 a 30/11/2018"
QString Period(const QDate& from, const QDate& to);

}  // namespace DocumentListReport
