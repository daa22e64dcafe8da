/*
 * Proposes, reserves and advances the folio numbers kept in seriesfolios. Propose starts from
 * StoredNext and lets the guard move the number on. Reserve runs the guard again inside a
 * transaction before Advance, because a proposal holds nothing and its folio may be used elsewhere
 * before the document is generated.
 */
#include "catalogs/FolioCounter.h"

#include "platform/kit/DataSource.h"

namespace FolioCounter {

// SQLite's one-argument trim() strips spaces only, so the tab and line characters that
// QString::trimmed() also removes are listed.
const char* const kTrimmedSerie = "trim(serie, ' ' || char(9, 10, 11, 12, 13))";

namespace {
QStringList FirstColumnTrimmed(const QList<QVariantList>& rows)
{
    QStringList texts;
    for (const QVariantList& row : rows)
        texts << (row.isEmpty() ? QString() : row.first().toString().trimmed());
    return texts;
}
}  // namespace

QStringList SeriesOfKind(DataSource& db, const QString& kind)
{
    return FirstColumnTrimmed(
        db.QueryArray(QStringLiteral("select serie from seriesfolios where documento = ? order by rowid"), {kind}));
}

QStringList SeriesOfPaidDocuments(DataSource& db)
{
    // A row with a NULL documento drops out, since a comparison with NULL is never true.
    return FirstColumnTrimmed(db.QueryArray(
        QStringLiteral("select serie from seriesfolios where documento <> 'Pago' and substr(documento, 1, 5) <> 'Notas'"
                       " order by serie")));
}

qint64 StoredNext(DataSource& db, const QString& series)
{
    const QVariant value =
        db.QueryValue(QStringLiteral("select foliosiguiente from seriesfolios where %1 = ? order by rowid limit 1")
                          .arg(QLatin1String(kTrimmedSerie)),
                      {series.trimmed()});
    bool ok = false;
    const qint64 next = value.toString().trimmed().toLongLong(&ok);
    return ok && next > 0 ? next : 1;
}

qint64 Propose(DataSource& db, const QString& series, const FirstFreeFolio& firstFree)
{
    const qint64 stored = StoredNext(db, series);
    if (!firstFree)
        return IsValidFolio(stored) ? stored : 0;
    // The cap starts an oversized counter just past the valid range: 5,000,000,000 is searched
    // from 1,000,000,000, and a result there becomes 0.
    const std::optional<qint64> free = firstFree(std::min(stored, kMaxFolio + 1));
    return free && IsValidFolio(*free) ? *free : 0;
}

bool Advance(DataSource& db, const QString& series, qint64 folioUsed)
{
    // Using folio 999,999,999 stores 1,000,000,000, after which Propose yields 0.
    return db.Execute(
        QStringLiteral("update seriesfolios set foliosiguiente = ? where %1 = ?").arg(QLatin1String(kTrimmedSerie)),
        {QVariant::fromValue<qint64>(folioUsed + 1), series.trimmed()},
        QStringLiteral("Error al avanzar el folio de la serie: \r\n"));
}

Reservation Reserve(DataSource& db, const QString& series, qint64 folio, const FirstFreeFolio& firstFree)
{
    using Outcome = Reservation::Outcome;
    if (!IsValidFolio(folio) || !firstFree)
        return {Outcome::Failed, 0};
    if (!db.Begin(true))
        return {Outcome::Failed, 0};
    const std::optional<qint64> free = firstFree(folio);
    if (!free || *free != folio) {
        // Rolled back first, so that the search for another proposal runs outside the write
        // transaction.
        db.Rollback();
        return {Outcome::Taken, free ? Propose(db, series, firstFree) : 0};
    }
    if (!Advance(db, series, folio) || !db.Commit()) {
        db.Rollback();
        return {Outcome::Failed, 0};
    }
    return {Outcome::Reserved, 0};
}

}  // namespace FolioCounter
