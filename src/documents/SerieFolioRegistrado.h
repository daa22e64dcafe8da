#pragma once
// The duplicate series-and-folio check of the capture windows: how many stored documents of an
// origin already carry a series and folio, and the guard built on it that the folio counter
// runs inside its reservation.
#include "catalogs/FolioCounter.h"

#include <QString>
#include <functional>
#include <optional>

class DataSource;

// Number of rows of "controlfacturas" with that origin, series (compared trimmed) and folio
// (digit text, compared as a number); only stamped rows (STATUS "P") unless `mode` is exactly
// "DIRECTO". A check that cannot run (a folio that is no folio, a failed statement) answers 1,
// "already registered", so that no caller stamps on a guess.
qint64 SERIEFOLIOREGISTRADO(DataSource& db, const QString& origin, const QString& series, const QString& folio,
                            const QString& mode = QString());

// The same count for a folio number; nullopt when the statement fails.
std::optional<qint64> CountRegisteredSerieFolio(DataSource& db, const QString& origin, const QString& series,
                                                qint64 folio, bool direct);

// The first folio at or after `from` that no row of that origin and series uses (in one
// statement); nullopt when the statement fails.
std::optional<qint64> FirstUnregisteredFolio(DataSource& db, const QString& origin, const QString& series, qint64 from,
                                             bool direct);

// "Documento A-125 ya registrado," CR LF "Revise Series y Folios por asignar": what a capture
// window says when it refuses a series and folio (title "Error...").
QString SerieFolioTakenMessage(const QString& series, qint64 folio);

// "A125_CD.tmp": the reservation marker of series A, folio 125, origin CD.
QString SerieFolioMarkerName(const QString& series, qint64 folio, const QString& origin);

// The guard of the invoice, fee and lease windows: origin "CD" in direct mode, plus the marker
// file series + folio + "_CD.tmp" in `markerFolder` (a stored folder such as ".\DATA1\TMP", trimmed;
// empty: no marker test). `alsoTaken`, when given, names further folios in use (a stamped document
// not stored yet). The data source must outlive the guard.
FirstFreeFolio CaptureFolioGuard(DataSource& db, const QString& series, const QString& markerFolder,
                                 std::function<bool(qint64 folio)> alsoTaken = {});
