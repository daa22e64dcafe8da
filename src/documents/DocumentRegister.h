#pragma once
// The issued-document register without a window: its six pages (one per document type), the
// year a page lists, the page's statement, and the two changes a user may make to a stored
// document: the local cancel mark of a stamped, valid document and the delete of a document
// that was never stamped (with its additional data). Every value is bound.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class DataSource;

struct RegisterPage {
    QString caption;     // "&Facturas"
    QString typeCode;    // TIPODOCUMENTO: "FAC"
    QString mailKind;    // the kind a mail names: "Factura"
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

// Marks a stamped, valid document cancelled with the moment given; the conditions are part of
// the statement, so a row changed by someone else since it was read is not marked.
Change MarkCancelled(DataSource& db, qint64 rowid, const QDateTime& now);
// Deletes a document that is still unstamped at this moment, with its additional data, in one
// transaction.
Change DeleteUnstamped(DataSource& db, qint64 rowid);

// The address of the first customer with that RFC; empty when none.
QString CustomerMail(DataSource& db, const QString& rfc);

} // namespace DocumentRegister
