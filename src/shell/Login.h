#pragma once
// What the login does without its window: the companies of CFDI.ini, opening a company's
// database, the password form stored in table "usuarios" and the check of typed credentials.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class DataSource;

// ".\CFDI.ini" of the working folder.
QString CfdiIniPath();

// Section "Empresas" (names) and section "Conexion" (database paths), each in file order; the
// n-th name goes with the n-th path.
struct CompanyList {
    QStringList names;
    QStringList paths;
};
CompanyList ReadCompanies(const QString& iniPath);

// Position of the company chosen in the login: `selected`, the position of the entry picked in
// the list, while the field still shows that entry's text (two companies may share a name);
// otherwise the position of the typed name, the exact text, else the same text without regard
// to case; -1 when it names no listed company.
int CompanyPosition(const CompanyList& companies, const QString& name, int selected = -1);

// Opens the database of the company at `position`. Refuses with a message, and gives nullptr,
// when there is no company there, no database path at that position, or no file at the path
// (a missing file is never created).
std::unique_ptr<DataSource> OpenCompanyDatabase(const CompanyList& companies, int position);

// The key of the stored-password cipher (installation setting "cipher_key") as its bytes.
QByteArray StoredPasswordKey();
// The stored form of a typed password: trimmed, as Windows-1252 bytes, enciphered under the key.
QByteArray EncipherPassword(const QString& typed);
// The password of a stored form.
QString DecipherPassword(const QByteArray& stored);

// Checks typed credentials against table "usuarios". Gives the user's id, AppData::FirstRunUserId
// for first-run access, or 0 when refused (the refusal has been shown).
//  - First-run access only while the table exists and holds no row, and only for the installation
//    settings "first_run_user" and "first_run_password" typed exactly; never while either is empty.
//  - Otherwise the user name as typed and the stored form of the trimmed password must both match
//    a row; the first row returned gives the id. A failed read counts as no row.
qint64 VerifyUser(DataSource& db, const QString& user, const QString& password);
