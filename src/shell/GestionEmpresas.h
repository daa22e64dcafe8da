#pragma once
// The company registry of ".\CFDI.ini" without its windows: section "Empresas" holds entries
// "Empresa<n>" = name, section "Conexion" entries "DataBase<n>" = database path, paired by
// position (the n-th of one with the n-th of the other); n only names the entries.
#include <QList>
#include <QString>
#include <functional>

// The entry name without as many leading characters as the prefix has, whatever they are
// (REGRESAINDICE("Empresa", "Empresa12") == "12").
QString REGRESAINDICE(const QString& prefix, const QString& entry);

struct CompanyRow {
    QString number;  // the entry name of "Empresas" without "Empresa"
    QString name;
    QString path;  // the database path stored at the same position of "Conexion"
};

// The rows of the registry in file order.
QList<CompanyRow> LoadCompanyRows(const QString& iniPath);

// The number of a new company: the last row's number plus 1 (1 without rows), or the next one
// above it that names no entry yet, so that no registered company is overwritten. Empty when
// it would pass 99 or the last number is not a number; `why` then says which.
QString NextCompanyNumber(const QList<CompanyRow>& rows, const QString& iniPath, QString* why = nullptr);

// Why `name` cannot be the name of company `number` (empty number: a new company), or empty text
// when it can: a name is one line, and no other registered company (CFDI.ini as it is now) has
// it, compared trimmed and without regard to case, so that the login's list tells them apart.
QString CompanyNameRefusal(const QString& iniPath, const QString& name, const QString& number = {});

// True for a plain file name: not empty, no folder, no drive, no "." or "..", none of the
// characters that file names cannot hold.
bool IsPlainFileName(const QString& name);

// Which field of the new-company dialog a refusal is about.
enum class CompanyField { None, Nombre, BaseDeDatos };

struct NewCompanyResult {
    bool ok = false;
    CompanyRow row;              // the registered row
    QString dataFolder;          // ".\DATA<n>"
    bool folderCreated = false;  // the data folder did not exist before
    CompanyField focus = CompanyField::None;
};

// Creates and registers a company (its name as CompanyNameRefusal allows): copies ".\BASE\CFDI.db" to
// ".\BASE\<fileName>" and checks the copy (it opens and holds the parameters row), sets RUTA_XML, RUTA_TMP and RUTA_PDF
// of the copy to ".\DATA<n>", makes that folder, and only then writes the two entries. Every refusal and failure is
// reported (message service) and leaves CFDI.ini and ".\BASE\" as they were; `beforeMessage` runs before such a message
// is shown (the caller closes its wait window).
NewCompanyResult CreateCompany(const QString& iniPath, const QList<CompanyRow>& rows, const QString& name,
                               const QString& fileName, const std::function<void()>& beforeMessage = {});

// Writes the name of company `number` ("Empresa<number>" of "Empresas"); a name that
// CompanyNameRefusal refuses and a failed write are reported and change nothing.
bool RenameCompany(const QString& iniPath, const QString& number, const QString& name);

// Deletes "Empresa<number>" and "DataBase<number>"; both go or neither (a failure is reported).
// The database file and the data folder stay.
bool RemoveCompany(const QString& iniPath, const QString& number);
