#pragma once
// Users and their permissions without the windows: the two grids' datasets, the checks of the
// user editor, the id of a new user, saving a user with its permission rows and deleting a user
// with them. Every write
// is one transaction: it happens whole or not at all.
#include <QString>
#include <memory>
#include <optional>

class DataSource;
class TSQLQuery;

// Every row of "usuarios", open and updatable: the users grid and the dataset SaveUser and
// DeleteUser work on.
std::unique_ptr<TSQLQuery> UsersQuery(DataSource* db);

// The permission rows of one user (ID_USUARIO, NUM_MODULO, NOM_MODULO, NOM_OPCION, ACCESO, TIPO)
// by list and option, open and updatable; the user id is the one parameter, bound null until a
// user is chosen.
std::unique_ptr<TSQLQuery> PermissionsQuery(DataSource* db);

struct UserInput {
    QString nombre;
    QString usuario;
    QString password;
    QString confirmacion;
};

// The field a refusal sends the focus to.
enum class UserField { Usuario, Password, Confirmacion };

struct UserRefusal {
    QString text;
    QString title;
    UserField focus;
};

// The first refusal of the editor's checks, in their order; none when the input may be saved.
// Editing a user, both password fields empty keep the stored password; once either is typed
// both are needed and must be equal.
std::optional<UserRefusal> CheckUserInput(const UserInput& input, bool editing);

// One more than the highest ID of "usuarios" (1 when there is none); 0 when the read fails.
qint64 NextUserId(DataSource& db);

// Writes the user through the users dataset `users` (over "usuarios"): editing, its current row;
// otherwise a new row with the next id and one permission row per row of "plantillamodulos"
// (ordered by list, then option), all "SI" / "ABIERTO". NOMBRE and USUARIO as typed; CLAVE the
// stored form of the trimmed password (kept when editing without a new one). True only when every
// row was written; otherwise nothing is (the data source has reported the failing statement) and
// the dataset shows the table as stored.
bool SaveUser(TSQLQuery& users, const UserInput& input, bool editing);

enum class DeleteUserResult { Deleted, Refused, Failed, NoUser };

// Deletes the current user of `users` and its permission rows in one transaction. The last user
// of the table is never deleted (without users the first-run access would open again): Refused.
DeleteUserResult DeleteUser(TSQLQuery& users);
