#pragma once
// Secrets kept in the parameters row (the private-key password CLAVE, the authorisation code
// AUTORIZA, the mail password CLAVE_MAIL). What this system writes there is protected:
//
//     "$TS1$" + base64( nonce[12] | AES-256-GCM ciphertext | tag[16] )
//
// under a key derived from the installation setting "cipher_key" (SHA-256 of a fixed label and
// the setting), with the column name as additional data, so a value copied into another column
// does not open. A stored value without the prefix was written in clear by an older
// installation and is read as it is. Secrets are never shown, logged or put into a message.
#include <QString>

inline constexpr char kProtectedSecretPrefix[] = "$TS1$";

bool IsProtectedSecret(const QString& stored);

// The protected form of `plain` for `column`. Empty, with *error set, when the installation has
// no cipher key (a secret is then not written at all) or the cipher fails.
QString ProtectSecret(const QString& plain, const QString& column, QString* error = nullptr);

// The clear value of a stored secret: a clear value as it is, a protected one deciphered. A
// protected value that does not open (another key, another column, damaged) gives an empty text
// and *ok false.
QString RevealSecret(const QString& stored, const QString& column, bool* ok = nullptr);

// The clear value of `column` in the open parameters row (AppData oDataSetParametros); empty
// when there is no row.
QString ParameterSecret(const QString& column);
