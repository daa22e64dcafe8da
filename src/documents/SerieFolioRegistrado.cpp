#include "documents/SerieFolioRegistrado.h"

#include "catalogs/Folio.h"
#include "documents/DocumentCodes.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/Paths.h"

#include <QFileInfo>

namespace {

const QString kDirecto = QStringLiteral("DIRECTO");
const QString kOrigenCaptura = QStringLiteral("CD");
// Marker files (or stamped documents waiting) that block folio after folio are a fault; past this
// many the guard gives up.
constexpr int kMaxMarkerSkips = 1000;

// The series as compared: without blanks on either side, as the index "controlfacturas_folio"
// holds it (the text of both must stay the same for the index to serve).
QString TrimmedOriserie()
{
    // SQL trim removes only spaces by default; characters 9 to 13 are added because
    // QString::trimmed() also strips them from the series it is compared with.
    return QStringLiteral("trim(oriserie, ' ' || char(9, 10, 11, 12, 13))");
}

// The folio as a number, as the index "controlfacturas_folio" holds it (a folio stored as digit
// text counts as its number).
QString FolioNumber()
{
    return QStringLiteral("cast(oriconsec as integer)");
}

QString StatusFilter(bool direct, const QString& alias)
{
    return direct ? QString() : QStringLiteral(" and %1status = 'P'").arg(alias);
}

// The whole number a one-value query gives; nullopt when the statement fails.
std::optional<qint64> QueryWhole(DataSource& db, const QString& sql, const QVariantList& params)
{
    const QVariant value = db.QueryValue(sql, params);
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    if (db.LastFailed() || !ok)
        return std::nullopt;
    return n;
}

}  // namespace

std::optional<qint64> CountRegisteredSerieFolio(DataSource& db, const QString& origin, const QString& series,
                                                qint64 folio, bool direct)
{
    const QString sql = QStringLiteral("select count(*) from controlfacturas where origen = ? and %1 = ? and %2 = ?%3")
                            .arg(TrimmedOriserie(), FolioNumber(), StatusFilter(direct, QString()));
    return QueryWhole(db, sql, {origin, series.trimmed(), QVariant::fromValue<qint64>(folio)});
}

qint64 SERIEFOLIOREGISTRADO(DataSource& db, const QString& origin, const QString& series, const QString& folio,
                            const QString& mode)
{
    const std::optional<qint64> number = FolioFromText(folio);
    if (!number)
        return 1;
    return CountRegisteredSerieFolio(db, origin, series, *number, mode == kDirecto).value_or(1);
}

std::optional<qint64> FirstUnregisteredFolio(DataSource& db, const QString& origin, const QString& series, qint64 from,
                                             bool direct)
{
    // The answer is `from` itself or one past a used folio: the smallest of those candidates
    // that is not used. Only the used folios at or after `from` are read, and each candidate is
    // looked up alone, both through the index on origin, trimmed series and folio number
    // ("controlfacturas_folio"), so that the stored documents of earlier folios cost nothing.
    const QString rows =
        QStringLiteral("from controlfacturas where origen = ? and %1 = ? and %2").arg(TrimmedOriserie(), FolioNumber());
    const QString sql = QStringLiteral("select min(f) from (select ? as f union all select %1 + 1 %2 >= ?%3) as c"
                                       " where not exists (select 1 %2 = c.f%3)")
                            .arg(FolioNumber(), rows, StatusFilter(direct, QString()));
    const QString s = series.trimmed();
    const QVariant from64 = QVariant::fromValue<qint64>(from);
    return QueryWhole(db, sql, {from64, origin, s, from64, origin, s});
}

QString SerieFolioTakenMessage(const QString& series, qint64 folio)
{
    return QStringLiteral("Documento ") + series.trimmed() + QLatin1Char('-') + FolioText(folio) +
           QStringLiteral(" ya registrado,\r\nRevise Series y Folios por asignar");
}

QString SerieFolioMarkerName(const QString& series, qint64 folio, const QString& origin)
{
    return DocumentCodes::DocumentBaseName(series, folio, origin) + QStringLiteral(".tmp");
}

FirstFreeFolio CaptureFolioGuard(DataSource& db, const QString& series, const QString& markerFolder,
                                 std::function<bool(qint64 folio)> alsoTaken)
{
    return [&db, series = series.trimmed(), markerFolder = markerFolder.trimmed(),
            alsoTaken = std::move(alsoTaken)](qint64 from) -> std::optional<qint64> {
        qint64 candidate = from;
        for (int skips = 0; skips <= kMaxMarkerSkips; ++skips) {
            const std::optional<qint64> free = FirstUnregisteredFolio(db, kOrigenCaptura, series, candidate, true);
            if (!free)
                return std::nullopt;
            const bool marked = !markerFolder.isEmpty() &&
                                QFileInfo::exists(ResolvePath(
                                    JoinPath(markerFolder, SerieFolioMarkerName(series, *free, kOrigenCaptura))));
            if (!marked && !(alsoTaken && alsoTaken(*free)))
                return free;
            candidate = *free + 1;
        }
        return std::nullopt;
    };
}
