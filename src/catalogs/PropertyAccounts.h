#pragma once
// The property-tax accounts a lease line can carry: the statements of the account picker, the
// row it opens on, and what a pick does to the line's description.
#include <QString>

class TSQLQuery;

// Every column of the accounts of one RFC (bound as the one parameter), ordered by reference.
extern const char* const kCuentasDeRfcSql;
// Every column of all accounts, ordered by reference.
extern const char* const kTodasLasCuentasSql;

struct PropertyAccountPick {
    QString account;       // CUENTA_PREDIAL of the chosen row
    QString reference;     // its REFERENCIA
    bool include = false;  // "Incluir en descripción" was ticked
};

// The first row whose CUENTA_PREDIAL equals `account` exactly; 0 when none does (also when
// neighbouring rows hold the same account: rows are tested one by one, never by a change of
// value). -1 when the query has no rows.
int RowOfAccount(const TSQLQuery& query, const QString& account);

// The line's description after a pick: when the pick includes its reference and the
// description does not already end with it, the description + a blank + the reference. An empty
// reference is never appended.
QString DescriptionWithReference(const QString& description, const PropertyAccountPick& pick);
