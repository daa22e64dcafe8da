#pragma once
// The series and folio counters of table "seriesfolios", as every capture window uses them:
// offer the series of a document kind, propose the next folio, and reserve a folio (duplicate
// guard and counter advance in one immediate transaction). A counter belongs to the series
// text, trimmed: a proposal reads the first such row in table order, an advance writes every
// such row whatever its kind.
//
// How a capture window uses it (the guard comes from documents/SerieFolioRegistrado.h):
//   CargaSeries:  CargaSeries(db, kind, seriesList)                      (catalogs/CargaSeries.h)
//   AsignaFolio:  guard = CaptureFolioGuard(db, S, RUTA_TMP);
//                 p = Propose(db, S, guard); folio edit := p ? FolioText(p) : ""
//   generation:   F = FolioFromText(folio edit) (none: refuse as an empty folio);
//                 r = Reserve(db, S, *F, guard);
//                 Taken  -> SerieFolioTakenMessage(S, *F), folio edit := FolioText(r.proposal), stop;
//                 Failed -> stop (the data source has said why; nothing changed);
//                 Reserved -> the counter stands at F + 1 whatever happens next.
#include "catalogs/Folio.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DataSource;

// The first folio at or after `from` that no document of the series uses, or nullopt when that
// cannot be told (a failed statement): a guard that cannot run counts as "already used".
using FirstFreeFolio = std::function<std::optional<qint64>(qint64 from)>;

namespace FolioCounter {

// SQL expression of a stored series with blanks around it removed, matching QString::trimmed().
extern const char* const kTrimmedSerie;

// The series offered for a document kind ("Facturas", "Notas de Crédito", ...): SERIE of every
// row whose DOCUMENTO equals the kind exactly, in table order, trimmed. Empty on failure.
QStringList SeriesOfKind(DataSource& db, const QString& kind);

// The series a multi-document payment may pay: SERIE of every row whose DOCUMENTO is not
// "Pago" and does not begin with "Notas", ordered by SERIE, trimmed. Empty on failure.
QStringList SeriesOfPaidDocuments(DataSource& db);

// FOLIOSIGUIENTE of the first row whose series equals `series` (both trimmed); 1 when there is
// no such row, the counter is NULL, 0 or not a number, or the read fails.
qint64 StoredNext(DataSource& db, const QString& series);

// The folio to put in the folio field: the stored counter, moved past folios already used when
// a guard is given. 0 when no free folio can be established (guard failed, or the counter is
// past the last folio of nine digits).
qint64 Propose(DataSource& db, const QString& series, const FirstFreeFolio& firstFree = {});

// FOLIOSIGUIENTE := folioUsed + 1 in every row of the series (trimmed). False when it failed.
bool Advance(DataSource& db, const QString& series, qint64 folioUsed);

struct Reservation {
    enum class Outcome {
        Reserved,  // the folio was free; the counter now stands at folio + 1
        Taken,     // the guard refused the folio (or could not run); the counter is unchanged
        Failed,    // no transaction, or the advance/commit failed; nothing changed
    };
    Outcome outcome = Outcome::Failed;
    qint64 proposal = 0;  // when Taken: a free folio to offer instead (0 when none is known)
};

// Runs the guard and the advance inside one immediate transaction, so that two workstations
// cannot both pass the guard for the same counter state. An invalid folio is Failed.
Reservation Reserve(DataSource& db, const QString& series, qint64 folio, const FirstFreeFolio& firstFree);

}  // namespace FolioCounter
