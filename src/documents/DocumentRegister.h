#pragma once
// The issued-document register without a window: its six pages (one per document type), the
// year a page lists, the page's statement, and the two changes a user may make to a stored
// document: the local cancel mark of a stamped document and the delete of a document that was
// never stamped. Every value is bound.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

class DataSource;

struct RegisterPage {
    QString caption;   // "&Facturas"
    QString typeCode;  // TIPODOCUMENTO: "FAC"
    QString mailKind;  // the kind a mail names: "Factura"
    bool payments = false;
};

namespace DocumentRegister {

// Pages 1 to 6, in order.
const QList<RegisterPage>& Pages();

// The year setting (VER_EJERCICIO) read with its own statement, never through the shared
// parameters row (an edit open there stays as it is).
QString YearSetting(DataSource& db);
// The year a setting lists: nullopt for every year ("Todos..."), today's year when empty.
std::optional<int> ListedYear(const QString& setting, const QDate& today);

struct Statement {
    QString sql;
    QVariantList params;
};
// The rows of one page, ordered by origin, series and folio; a year bounds ORIFECHA.
Statement PageStatement(const RegisterPage& page, std::optional<int> year);

enum class Change {
    Done,              // the row was changed
    AlreadyCancelled,  // cancel: the document is cancelled already
    NotStamped,        // cancel: the document was never stamped
    Stamped,           // delete: the document is stamped, it is never deleted
    Gone,              // the row is no longer there
    Failed,            // the database refused (it said why)
};

// Marks a stamped document that is not cancelled yet with the moment given; the conditions are
// part of the statement, so a row changed by someone else since it was read is not marked, and
// the answer then says what the row is now.
Change MarkCancelled(DataSource& db, qint64 rowid, const QDateTime& now);

// Where a document's identity (origin, series, folio) may still be held once its row is gone:
// the folder of the reservation markers (RUTA_TMP) and of the stamped XML files (RUTA_XML).
struct IdentityFolders {
    QString markerFolder;
    QString xmlFolder;
};
// Deletes a document that is still unstamped at this moment. Its additional data stay with
// their key, unless nothing holds the identity any longer (no other row, no reservation marker,
// no stamped XML): a capture window may then issue that series and folio again, and the new
// document would inherit them, so they go in the same transaction.
Change DeleteUnstamped(DataSource& db, qint64 rowid, const IdentityFolders& folders);

// FOLIO_RECEP of the row (the folio the customer's reception gave its addenda); null when none.
QVariant ReceivedFolio(DataSource& db, qint64 rowid);

// The print templates of a document type's row of "plantillas": the row of that series, or for a
// document with customs numbers the row marked as default (DEFECTO "S"). {PLANTILLA,
// PLANTILLA_PED} trimmed; nullopt when no row fits.
std::optional<QPair<QString, QString>> TemplatesFor(DataSource& db, const QString& typeCode, const QString& series,
                                                    bool customs);

// The address of the first customer with that RFC; empty when none.
QString CustomerMail(DataSource& db, const QString& rfc);

}  // namespace DocumentRegister
