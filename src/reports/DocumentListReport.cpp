/*
 * Turns the user's criteria into one bound SQL statement, reads the rows and gives the report its
 * values by column name. Build, Columns, DATAREPORTE and Total share one column order: a row is a
 * plain list, so a value is found only by its position. Rows runs the statement that Build makes,
 * and Total then works on the rows it returned. Nothing is kept between calls except the constant
 * name lists.
 */
#include "reports/DocumentListReport.h"
#include "documents/DocumentStatus.h"

#include "platform/kit/DataSource.h"

namespace DocumentListReport {

namespace {

// Pairs the name shown to the user with the code stored in TIPODOCUMENTO.
struct Kind {
    const char* name;
    const char* code;
};
const Kind kKinds[] = {{"Facturas", "FAC"},   {"Notas de Crédito", "NCD"}, {"Notas de Cargo", "NCG"},
                       {"Honorarios", "RHO"}, {"Arrendamiento", "RAR"},    {"Pago", "PAG"}};

}  // namespace

const QStringList& KindNames()
{
    static const QStringList names = [] {
        QStringList list{QStringLiteral("Todos")};
        for (const Kind& k : kKinds)
            list << QString::fromUtf8(k.name);
        return list;
    }();
    return names;
}

const QStringList& OrderNames()
{
    static const QStringList names = {QStringLiteral("Serie-Folio Original"), QStringLiteral("Fecha-Hora de Documento"),
                                      QStringLiteral("Fecha-Hora de Procesamiento")};
    return names;
}

// The name must match exactly, including case and accents.
QString KindCode(const QString& kindName)
{
    for (const Kind& k : kKinds)
        if (kindName == QString::fromUtf8(k.name))
            return QString::fromLatin1(k.code);
    return {};
}

// This order must be that of the select list in Build; a column moved in one place only would make
// DATAREPORTE and Total read the wrong value.
const QStringList& Columns()
{
    static const QStringList columns = {
        QStringLiteral("TIPODOCUMENTO"),    QStringLiteral("ORIGEN"),
        QStringLiteral("ORISERIE"),         QStringLiteral("ORICONSEC"),
        QStringLiteral("ORIFECHA"),         QStringLiteral("ORIHORA"),
        QStringLiteral("STATUS_DOCUMENTO"), QStringLiteral("PROFECHA"),
        QStringLiteral("PROHORA"),          QStringLiteral("UUID"),
        QStringLiteral("NOMBRE"),           QStringLiteral("RFC"),
        QStringLiteral("MONEDA"),           QStringLiteral("IMPORTE"),
    };
    return columns;
}

QString FieldList()
{
    // The last name is followed by a semicolon too.
    return Columns().join(QLatin1Char(';')) + QLatin1Char(';');
}

Statement Build(const Criteria& c)
{
    // Every value is bound; only the fixed texts below make up the statement.
    QString amount =
        QStringLiteral("case when %1 then 0 "
                       "when TIPODOCUMENTO = 'NCD' then -ifnull(IMPORTE, 0) "
                       "when TIPODOCUMENTO in ('FAC', 'NCG', 'RHO', 'RAR', 'PAG') then ifnull(IMPORTE, 0) else 0 end")
            .arg(DocumentStatus::CancelledSql());
    QVariantList params;
    QString currency = QStringLiteral("MONEDA");
    if (c.nationalCurrency) {
        // The signed amount is multiplied by the rate: a credit note of 100 at 20 gives -2000, and
        // with a null or zero rate it stays -100.
        amount = QLatin1Char('(') + amount +
                 QStringLiteral(") * (case when ifnull(TIPO_CAMBIO, 0) = 0 then 1 else TIPO_CAMBIO end)");
        currency = QStringLiteral("?");
        // This marker stands in the select list, before those of the where clause, so the label
        // has to be the first parameter.
        params << c.nationalLabel;
    }
    QString sql =
        QStringLiteral("select TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, STATUS_DOCUMENTO, "
                       "PROFECHA, PROHORA, UUID, CLIENTE_NOMBRE as NOMBRE, CLIENTE_RFC as RFC, ") +
        currency + QStringLiteral(" as MONEDA, ") + amount +
        QStringLiteral(" as IMPORTE from controlfacturas where trim(STATUS) = 'P' and PROFECHA >= ? and PROFECHA < ?");
    // The upper bound is the day after the last one, excluded: a period ending 30/11/2018 reads
    // below 01/12/2018, so documents stamped at any hour of the 30th are listed.
    params << c.from << c.to.addDays(1);
    const QString code = KindCode(c.kind);
    if (!code.isEmpty()) {
        sql += QStringLiteral(" and TIPODOCUMENTO = ?");
        params << code;
    }
    QStringList order;
    // With a single kind the type is the same in every row, so it is a sort key only when all
    // kinds are listed.
    if (code.isEmpty())
        order << QStringLiteral("TIPODOCUMENTO");
    switch (c.order) {
    case Order::SeriesFolio:
        order << QStringLiteral("ORISERIE") << QStringLiteral("ORICONSEC");
        break;
    case Order::DocumentDate:
        order << QStringLiteral("ORIFECHA") << QStringLiteral("ORIHORA");
        break;
    case Order::StampDate:
        order << QStringLiteral("PROFECHA") << QStringLiteral("PROHORA");
        break;
    }
    // The suffix goes to the last key alone: by stamp date for all kinds the order is
    // "TIPODOCUMENTO, PROFECHA, PROHORA desc".
    if (c.direction == Direction::Descending)
        order.last() += QStringLiteral(" desc");
    sql += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return {sql, params};
}

QList<QVariantList> Rows(DataSource& db, const Criteria& criteria, bool* ok)
{
    const Statement st = Build(criteria);
    QList<QVariantList> rows = db.QueryArray(st.sql, st.params);
    // An empty list can mean no documents or a failed query; only this flag tells them apart.
    if (ok)
        *ok = !db.LastFailed();
    return rows;
}

QVariant DATAREPORTE(const QVariantList& row, const QString& field)
{
    const QStringList& columns = Columns();
    // The field may carry a suffix: "importe2" gives the value of IMPORTE. No column name begins
    // with another one, so at most one can match; a new column should keep that true.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (field.startsWith(columns.at(i), Qt::CaseInsensitive))
            return row.value(i);
    return {};
}

GrandTotal Total(const QList<QVariantList>& rows)
{
    const qsizetype currencyColumn = Columns().indexOf(QStringLiteral("MONEDA"));
    const qsizetype amountColumn = Columns().indexOf(QStringLiteral("IMPORTE"));
    GrandTotal total;
    QString currency;
    for (const QVariantList& row : rows) {
        const QString c = row.value(currencyColumn).toString().trimmed();
        // A second currency returns a blank total at once, dropping the sum so far, so no partial
        // amount is taken for the whole.
        if (!currency.isEmpty() && c != currency)
            return {};
        currency = c;
        // Each amount as the list prints it (two places), so the total is the sum of what is read.
        total.amount += Decimal::fromVariant(row.value(amountColumn)).round(2);
    }
    // With no rows the currency is still empty here, which reads as no single total.
    total.currency = currency;
    return total;
}

QString Period(const QDate& from, const QDate& to)
{
    return QStringLiteral("Periodo ") + from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
           to.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace DocumentListReport
