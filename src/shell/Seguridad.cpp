/*
 * Supplies the datasets, input checks and transactional writes for managing users. CheckUserInput
 * only judges the input and SaveUser does not call it, so the caller has to run it first. SaveUser
 * and DeleteUser work through the caller's users dataset and send their other statements to that
 * dataset's own DataSource, so that one transaction covers both. When that transaction fails they
 * requery the dataset, which may no longer match the table.
 */
#include "shell/Seguridad.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"
#include "shell/Login.h"

#include <QVariant>

namespace {

bool Blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// Runs `work` inside one transaction of `db`; rolls back when it fails.
template <class Work>
bool RunInTransaction(DataSource& db, Work work)
{
    if (!db.Begin(true))
        return false;
    if (!work()) {
        db.RollbackKeepingFailure();
        return false;
    }
    // A failed commit is rolled back like failed work, so callers see one kind of failure.
    if (!db.Commit()) {
        db.RollbackKeepingFailure();
        return false;
    }
    return true;
}

// Has to run inside the caller's transaction: it stops at the first failing insert and leaves the
// rows already added for the rollback to remove. An empty template counts as success and adds
// nothing.
bool AddPermissionRows(DataSource& db, qint64 userId)
{
    const QList<QVariantList> seed =
        db.QueryArray(QStringLiteral("select num_modulo, num_opcion, nom_modulo, nom_opcion from plantillamodulos "
                                     "order by num_modulo, num_opcion"));
    if (db.LastFailed())
        return false;
    for (const QVariantList& row : seed) {
        if (!db.Execute(QStringLiteral("insert into permisos (ID_USUARIO, NUM_MODULO, NUM_OPCION, NOM_MODULO, "
                                       "NOM_OPCION, ACCESO, TIPO) values (?, ?, ?, ?, ?, 'SI', 'ABIERTO')"),
                        {userId, row.value(0), row.value(1), row.value(2), row.value(3)},
                        QStringLiteral("Error al insertar permisos: ")))
            return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<TSQLQuery> UsersQuery(DataSource* db)
{
    auto query = std::make_unique<TSQLQuery>(db, QStringLiteral("select * from usuarios"));
    query->Open();
    return query;
}

std::unique_ptr<TSQLQuery> PermissionsQuery(DataSource* db)
{
    // The parameter starts as null, and in SQL a comparison with null is not true for any row, so
    // no permissions appear before a user is chosen.
    return std::make_unique<TSQLQuery>(
        db,
        QStringLiteral("select id_usuario, num_modulo, nom_modulo, nom_opcion, acceso, tipo from permisos "
                       "where id_usuario = ? order by num_modulo, num_opcion"),
        QVariantList{QVariant()});
}

std::optional<UserRefusal> CheckUserInput(const UserInput& input, bool editing)
{
    if (Blank(input.usuario))
        return UserRefusal{QStringLiteral("Proporcione el usuario"), QStringLiteral("Dato Obligado..."),
                           UserField::Usuario};
    // Tests for empty, not blank: a password typed as spaces counts as typed and is refused below
    // instead of silently keeping the old one.
    const bool keepPassword = editing && input.password.isEmpty() && input.confirmacion.isEmpty();
    if (keepPassword)
        return std::nullopt;
    if (Blank(input.password) || Blank(input.confirmacion))
        return UserRefusal{QStringLiteral("Capture su Password y no olvide confirmarlo"), QStringLiteral("Error..."),
                           Blank(input.password) ? UserField::Password : UserField::Confirmacion};
    // Compared exactly as typed, so "abc" and "abc " do not match.
    if (input.password != input.confirmacion)
        return UserRefusal{QStringLiteral("La confirmación del Password no coincide"), QStringLiteral("Error..."),
                           UserField::Confirmacion};
    return std::nullopt;
}

qint64 NextUserId(DataSource& db)
{
    const QVariant highest = db.QueryValue(QStringLiteral("select max(id) from usuarios"));
    if (db.LastFailed())
        return 0;
    // On an empty table max(id) yields a null, which gives 1; a highest id of 7 gives 8.
    return highest.isValid() && !highest.isNull() ? highest.toLongLong() + 1 : 1;
}

bool SaveUser(TSQLQuery& users, const UserInput& input, bool editing)
{
    DataSource* db = users.Source();
    if (!db || (editing && users.RecNo() < 0))
        return false;
    // The same condition as keepPassword in CheckUserInput, and the two must stay in step;
    // otherwise an edit accepted without a password could overwrite the stored one.
    const bool newPassword = !(editing && input.password.isEmpty() && input.confirmacion.isEmpty());
    qint64 id = 0;
    const bool ok = RunInTransaction(*db, [&] {
        if (editing) {
            if (!users.Edit())
                return false;
        } else {
            // The id is taken inside the transaction and kept in the outer variable, because the
            // permission rows need it after the user row is written. An id of 0 means the read
            // failed and ends the save.
            id = NextUserId(*db);
            if (id <= 0 || !users.Append())
                return false;
            users.FieldPut(QStringLiteral("ID"), id);
        }
        users.FieldPut(QStringLiteral("NOMBRE"), input.nombre);
        users.FieldPut(QStringLiteral("USUARIO"), input.usuario);
        if (newPassword)
            users.FieldPut(QStringLiteral("CLAVE"), QVariant::fromValue(RawText{EncipherPassword(input.password)}));
        if (!users.Update()) {
            users.Cancel();
            return false;
        }
        // An edit stops here and leaves the user's existing permission rows untouched; only a new
        // user is given rows from the template.
        return editing || AddPermissionRows(*db, id);
    });
    if (!ok) {
        // The dataset may hold a row the rollback took back.
        if (users.InEditMode())
            users.Cancel();
        users.Requery();
    }
    return ok;
}

DeleteUserResult DeleteUser(TSQLQuery& users)
{
    DataSource* db = users.Source();
    if (!db || users.RecNo() < 0 || users.RecordCount() == 0)
        return DeleteUserResult::NoUser;
    // Read before the delete, while the row is still current; the permission rows are found by it
    // afterwards.
    const QVariant id = users.FieldGet(QStringLiteral("ID"));
    // Only the last-user check changes this value, so a failed count, delete or commit is reported
    // as Failed.
    DeleteUserResult result = DeleteUserResult::Failed;
    const bool ok = RunInTransaction(*db, [&] {
        // Counts in the table, not in the dataset, which may have been loaded before other users
        // were added or removed.
        const QVariant count = db->QueryValue(QStringLiteral("select count(*) from usuarios"));
        if (db->LastFailed())
            return false;
        if (count.toLongLong() <= 1) {
            result = DeleteUserResult::Refused;
            return false;
        }
        return users.Delete() && db->Execute(QStringLiteral("delete from permisos where id_usuario = ?"), {id},
                                             QStringLiteral("Error al eliminar permisos: "));
    });
    if (ok)
        return DeleteUserResult::Deleted;
    users.Requery();
    return result;
}
