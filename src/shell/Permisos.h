#pragma once
// Permissions of a user over the main window's option lists (table "permisos").
#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

class DataSource;

// (list, position) -> enabled.
using OptionStates = QHash<QPair<int, int>, bool>;

struct UserPermissions {
    bool readFailed = false;  // the rows could not be read: every option is denied
    OptionStates states;      // items that the rows address; others keep their default
};

// Folds rows of (num_modulo, num_opcion, acceso) in the order given: an "acceso" that begins with
// "NO" disables, anything else (also NULL) enables, and a later row for the same item wins. Rows
// that name no option list, no item of it or a separator are ignored.
OptionStates FoldPermissionRows(const QList<QVariantList>& rows);

// Reads and folds the user's rows. A failing read is reported by the data source and denies.
UserPermissions ReadUserPermissions(DataSource& db, qint64 userId);
