/*
 * Turns a user's stored permission rows into a map of enabled and disabled options. The reader
 * hands its rows to the fold, which checks each one against the ShellWindows tables before it
 * enters the map.
 */
#include "shell/Permisos.h"

#include "platform/kit/DataSource.h"
#include "shell/ShellWindows.h"

OptionStates FoldPermissionRows(const QList<QVariantList>& rows)
{
    OptionStates states;
    for (const QVariantList& row : rows) {
        if (row.size() < 3)
            continue;
        bool listOk = false;
        bool positionOk = false;
        const qint64 list = row.at(0).toLongLong(&listOk);
        const qint64 position = row.at(1).toLongLong(&positionOk);
        if (!listOk || !positionOk || !ShellWindows::IsOptionList(int(list)))
            continue;
        const OptionItem* item = ShellWindows::Find(int(list), int(position));
        if (!item || item->separator)
            continue;
        // The comparison is case-sensitive; a NULL converts to an empty text and so enables.
        const bool denied = row.at(2).toString().startsWith(QLatin1String("NO"));
        states.insert({item->list, item->position}, !denied);
    }
    return states;
}

UserPermissions ReadUserPermissions(DataSource& db, qint64 userId)
{
    UserPermissions result;
    const QList<QVariantList> rows = db.QueryArray(
        QStringLiteral("select num_modulo, num_opcion, acceso from permisos where id_usuario = ?"), {userId});
    // A failed read must be told apart from a user without rows, whose empty map leaves the
    // defaults in force.
    if (db.LastFailed()) {
        result.readFailed = true;
        return result;
    }
    result.states = FoldPermissionRows(rows);
    return result;
}
