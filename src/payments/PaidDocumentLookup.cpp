/*
 * Finds one stored document by kind, series and folio and works out what earlier payments leave of
 * it. Find reads the document row first and then hands the half-filled state to Earlier, which
 * adds up the payments kept in the receipts' own rows and those kept in the table of
 * multi-document receipts. The state reaches the caller only when both sums succeed, so a balance
 * is never built from part of the payments. Texts are compared trimmed on both sides, and rowid
 * order settles which row wins when several match.
 */
#include "payments/PaidDocumentLookup.h"

#include "catalogs/Folio.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentStatus.h"
#include "platform/kit/DataSource.h"

namespace {

// A stored text column trimmed as QString::trimmed() trims.
QString Trimmed(const char* column)
{
    // The column name is pasted into the SQL text, so pass only fixed names from the code. Values
    // typed or stored travel as bound parameters instead.
    return QStringLiteral("trim(%1, ' ' || char(9, 10, 11, 12, 13))").arg(QLatin1String(column));
}

QString NotCancelled(const QString& prefix = QString())
{
    return DocumentStatus::NotCancelledSql(prefix + QStringLiteral("STATUS_DOCUMENTO"));
}

// A stored part number as a whole number (an integer, a whole real or digits); nullopt for
// anything else. A NULL of an older row counts 0.
std::optional<qint64> StoredPart(const QVariant& value)
{
    // NULL is accepted as 0, but an empty text is not: it falls through to toLongLong, which fails
    // and gives nullopt.
    if (value.isNull() || !value.isValid())
        return 0;
    if (value.metaType().id() == QMetaType::Double) {
        const double d = value.toDouble();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // The range is tested before the cast, because converting a double that qint64 cannot hold
        // is undefined. 2.0 gives 2, while 2.5 differs from its whole part and gives nullopt.
        if (!(d >= -9.0e15 && d <= 9.0e15) || d != double(qint64(d)))
            return std::nullopt;
        return qint64(d);
    }
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

// The SQL texts below spell this name out themselves, so a new name has to be changed there as
// well.
const QString PaidDocumentLookup::kPaidDocumentsTable = QStringLiteral("pagosdocumentos");

PaidDocumentLookup::PaidDocumentLookup(DataSource& db) : m_db(db) {}

QStringList PaidDocumentLookup::PaidKinds()
{
    return {QStringLiteral("Facturas"), QStringLiteral("Honorarios"), QStringLiteral("Arrendamiento")};
}

QStringList PaidDocumentLookup::PaidTypeCodes()
{
    QStringList codes;
    // The result of KindByName is dereferenced at once, so every name in PaidKinds must be one
    // that DocumentCodes knows.
    for (const QString& kind : PaidKinds())
        codes << DocumentCodes::KindByName(kind)->typeCode;
    return codes;
}

PaidDocumentLookup::Result PaidDocumentLookup::Find(const QString& kindName, const QString& series,
                                                    const QString& folioText) const
{
    Result result;
    const std::optional<qint64> folio = FolioFromText(folioText);
    const std::optional<DocumentCodes::DocumentKind> kind = DocumentCodes::KindByName(kindName);
    // A blank series, a folio that is not a number or a kind that payments do not pay ends as "not
    // found", with failed left false. An empty kind name passes and searches all the paid kinds.
    if (series.trimmed().isEmpty() || !folio || (!kindName.isEmpty() && (!kind || !PaidKinds().contains(kindName))))
        return result;
    QStringList codes = kind ? QStringList{kind->typeCode} : PaidTypeCodes();
    // The parameters follow the order of the question marks in the statement: series, folio, then
    // one type code per mark of the "in" list.
    QVariantList params{series.trimmed(), *folio};
    QStringList marks;
    for (const QString& code : codes) {
        marks << QStringLiteral("?");
        params << code;
    }
    const QVariantList row = m_db.QueryRow(
        QStringLiteral("select TIPODOCUMENTO, ORISERIE, ORICONSEC, UUID, METPAG, CLIENTE_NOMBRE, CLIENTE_RFC, MONEDA, "
                       "TIPO_CAMBIO, IMPORTE, STATUS, STATUS_DOCUMENTO from controlfacturas where %1 and %2 = ? and "
                       "ORICONSEC = ? and TIPODOCUMENTO in (%3) order by rowid limit 1")
            .arg(NotCancelled(), Trimmed("ORISERIE"), marks.join(QLatin1Char(','))),
        params);
    // Asked before the empty-row test, so that a failed statement is reported as a failure and not
    // as a document that does not exist.
    if (m_db.LastFailed()) {
        result.failed = true;
        return result;
    }
    if (row.isEmpty())
        return result;
    PaidDocumentState state;
    PaidDocument& d = state.document;
    d.typeCode = row.value(0).toString();
    d.series = row.value(1).toString().trimmed();
    d.folio = row.value(2).toLongLong();
    d.uuid = row.value(3).toString().trimmed();
    d.method = row.value(4).toString().trimmed();
    d.customerName = row.value(5).toString();
    d.customerRfc = row.value(6).toString();
    d.currency = row.value(7).toString().trimmed();
    d.exchangeRate = Decimal::fromVariant(row.value(8));
    d.total = Decimal::fromVariant(row.value(9));
    d.status = row.value(10).toString().trimmed();
    d.documentStatus = row.value(11).toString().trimmed();
    // Earlier needs the series and folio filled in above, since it searches the payments by them.
    if (!Earlier(state, &result.problem)) {
        result.failed = true;
        return result;
    }
    result.state = state;
    return result;
}

// Adds the earlier payments to the state and returns false when a statement fails or a part number
// is out of range. With a total of 1000 and payments of 300 (part 1) and 200 (part 3), earlierPaid
// is 500, earlierCount 2 and lastPart 3, so Balance gives 500 and NextPart 4: the next part
// follows the highest number, not the count.
bool PaidDocumentLookup::Earlier(PaidDocumentState& state, QString* problem) const
{
    const PaidDocument& d = state.document;
    bool inRange = true;
    // Shared by both queries, which must therefore select the amount first and the part number
    // second.
    auto add = [&](const QList<QVariantList>& rows) {
        for (const QVariantList& row : rows) {
            state.earlierPaid += Decimal::fromVariant(row.value(0));
            const std::optional<qint64> part = StoredPart(row.value(1));
            if (!part || *part < 0 || *part > kLastPart) {
                // Only the first bad part number is described; the later ones leave the message as
                // it is.
                if (inRange)
                    *problem = QStringLiteral("Un pago guardado del documento ") + d.series + QLatin1Char('-') +
                               FolioText(d.folio) + QStringLiteral(" tiene el número de parcialidad «") +
                               row.value(1).toString().left(40) + QStringLiteral("», fuera del rango de 1 a ") +
                               QString::number(kLastPart) +
                               QStringLiteral(": corrija ese pago antes de registrar otro.");
                inRange = false;
                continue;
            }
            state.lastPart = qMax(state.lastPart, int(*part));
            ++state.earlierCount;
        }
    };
    // Receipts of one paid document keep it in their own row.
    add(m_db.QueryArray(QStringLiteral("select IMPORTE, NUMPAG from controlfacturas where TIPODOCUMENTO = 'PAG' and "
                                       "%1 and %2 = ? and PDRCONSEC = ? order by rowid")
                            .arg(NotCancelled(), Trimmed("PDRSERIE")),
                        {d.series, d.folio}));
    // LastFailed speaks of the latest statement, so it is asked after each query before another
    // one runs.
    if (m_db.LastFailed() || !inRange)
        return false;
    // Receipts of several documents keep one row per document paid; an older database without
    // the table has none.
    const QVariant tables = m_db.QueryValue(
        QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"), {kPaidDocumentsTable});
    if (m_db.LastFailed())
        return false;
    if (tables.toLongLong() == 0)
        return true;
    // The paid rows carry no status of their own; the join to the receipt by UUID supplies it, and
    // a row without a matching receipt is not counted. PDRSERIE and PDRCONSEC exist in both
    // tables, hence the "p." prefix.
    add(m_db.QueryArray(
        QStringLiteral("select p.IMPPAGADO, p.NUMPAG from pagosdocumentos p join controlfacturas c on "
                       "c.UUID = p.UUID and c.TIPODOCUMENTO = 'PAG' where %1 and %2 = ? and p.PDRCONSEC = ? "
                       "order by p.rowid")
            .arg(NotCancelled(QStringLiteral("c.")),
                 QStringLiteral("trim(p.PDRSERIE, ' ' || char(9, 10, 11, 12, 13))")),
        {d.series, d.folio}));
    return !m_db.LastFailed() && inRange;
}

std::optional<CustomerBank> PaidDocumentLookup::BankOf(const QString& customerName) const
{
    const QVariantList row = m_db.QueryRow(
        QStringLiteral("select BANCO, CTABANCO, RFCBANCO from clientes where NOMBRE = ? order by rowid limit 1"),
        {customerName});
    if (row.isEmpty())
        return std::nullopt;
    return CustomerBank{row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
}

std::optional<QPair<QString, qint64>> PaidDocumentLookup::SeriesFolioOf(const QString& uuid) const
{
    // A blank UUID must stop here, or it would match any stored document whose UUID is blank.
    if (uuid.trimmed().isEmpty())
        return std::nullopt;
    // Upper case on both sides makes the comparison ignore the case in which the UUID was written.
    const QVariantList row = m_db.QueryRow(
        QStringLiteral("select ORISERIE, ORICONSEC from controlfacturas where upper(trim(UUID)) = upper(?) "
                       "order by rowid limit 1"),
        {uuid.trimmed()});
    if (row.isEmpty())
        return std::nullopt;
    return QPair<QString, qint64>{row.value(0).toString().trimmed(), row.value(1).toLongLong()};
}

// Can be called repeatedly, as both statements do nothing when their object exists. For the same
// reason a column added to this text does not reach a database that already has the table.
bool PaidDocumentLookup::EnsurePaidDocumentsTable(DataSource& db)
{
    return db.Execute(QStringLiteral(
        "create table if not exists pagosdocumentos ("
        "UUID TEXT, ORIGEN TEXT, ORISERIE TEXT, ORICONSEC INTEGER, PDRUUID TEXT, PDRSERIE TEXT, PDRCONSEC INTEGER, "
        "MONEDADR TEXT, TIPOCAMBIODR NUMERIC, METPAGDR TEXT, NUMPAG INTEGER, IMPSALDOANT NUMERIC, IMPPAGADO NUMERIC, "
        "IMPSALDOINSOLUTO NUMERIC); "
        "create index if not exists pagosdocumentos_pagado on pagosdocumentos (PDRSERIE, PDRCONSEC)"));
}
