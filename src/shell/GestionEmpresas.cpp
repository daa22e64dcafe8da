/*
 * Keeps the company registry of a settings file: lists, numbers, creates, renames and removes its
 * companies. Creation first runs checks that change nothing, then builds a database copy and a
 * data folder on disk, and writes the two registry entries last, so they are not written before
 * the database is in place. A step that fails takes back what the earlier ones made. Nothing is
 * cached between calls: the file is read anew, except that the caller hands in the rows from which
 * a new number is derived.
 */
#include "shell/GestionEmpresas.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kEmpresas = QStringLiteral("Empresas");
const QString kConexion = QStringLiteral("Conexion");
const QString kEmpresaPrefix = QStringLiteral("Empresa");
const QString kDataBasePrefix = QStringLiteral("DataBase");
const QString kErrorTitle = QStringLiteral("Error...");
constexpr int kMaxCompanies = 99;

// The settings file's bytes, to put back when a change cannot be made whole.
class IniBackup {
public:
    // The bytes are read here, so the object has to exist before the first write it is meant to
    // take back.
    explicit IniBackup(const QString& path) : m_path(path)
    {
        QFile file(path);
        m_existed = file.exists();
        if (m_existed && file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
    }
    // A file that was absent before the change is removed again, and being gone already counts as
    // success. Otherwise the whole file is rewritten, which takes back both halves of a two-entry
    // change at once.
    bool Restore() const
    {
        if (!m_existed)
            return !QFile::exists(m_path) || QFile::remove(m_path);
        return WriteFileWhole(m_path, m_bytes);
    }

private:
    QString m_path;
    QByteArray m_bytes;
    bool m_existed = false;
};

QString IniFailureText(const QString& iniPath)
{
    return QStringLiteral("No se pudo escribir el archivo de configuración:\r\n%1").arg(iniPath);
}

void ReportIniFailure(const QString& iniPath)
{
    MsgStop(IniFailureText(iniPath), kErrorTitle);
}

// Only names are compared, without regard to case: "EMPRESA5" counts as taken when "Empresa5" is
// sought, whatever its value.
bool EntryExists(const IniFile& ini, const QString& section, const QString& key)
{
    for (const auto& entry : ini.ReadSection(section)) {
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Opens the fresh copy, checks that it holds the one parameters row and points the company's
// files at its data folder.
bool PrepareCopy(const QString& path, const QString& dataFolder, const std::function<void(const QString&)>& report)
{
    QString error;
    // The connection is local and closes on every return, so the caller can rename or delete the
    // file afterwards.
    std::unique_ptr<DataSource> db = DataSource::Open(path, &error);
    if (!db) {
        report(QStringLiteral("No se pudo abrir la copia de la base de datos:\r\n%1\r\n%2").arg(path, error));
        return false;
    }
    const QVariant rows = db->QueryValue(QStringLiteral("select count(*) from parametrosconfiguracion"));
    if (db->LastFailed())
        return false;
    // Exactly one row is required, because the update below has no where clause and would write
    // the folders into every row.
    if (rows.toLongLong() != 1) {
        report(QStringLiteral("La base de datos modelo no tiene el renglón de parámetros."));
        return false;
    }
    // The folder is stored in its relative form, such as ".\DATA13", not as the resolved path.
    return db->Execute(QStringLiteral("update parametrosconfiguracion set RUTA_XML = ?, RUTA_TMP = ?, RUTA_PDF = ?"),
                       {dataFolder, dataFolder, dataFolder});
}

// The rollback journal the data source keeps beside a database it opened (cleared, once its
// connection closed after a commit).
QString JournalOf(const QString& database)
{
    return database + QStringLiteral("-journal");
}

// Removes what a failed creation made: the database copy (with its journal) and, when it made it
// and it is empty, the data folder.
void Undo(const QString& copy, const QString& folder, bool folderCreated)
{
    // The journal's name derives from the copy's, so the path passed in must be the one the copy
    // bears at that moment: the passing name before the rename, the final one after it.
    if (!copy.isEmpty()) {
        QFile::remove(copy);
        QFile::remove(JournalOf(copy));
    }
    // rmdir removes only an empty folder, so files that reached it in the meantime stay.
    if (folderCreated)
        QDir().rmdir(folder);
}

}  // namespace

// Cuts by length without looking at the text; an entry no longer than the prefix gives an empty
// number.
QString REGRESAINDICE(const QString& prefix, const QString& entry)
{
    return entry.mid(prefix.size());
}

QList<CompanyRow> LoadCompanyRows(const QString& iniPath)
{
    const IniFile ini(iniPath);
    const auto names = ini.ReadSection(kEmpresas);
    const auto paths = ini.ReadSection(kConexion);
    QList<CompanyRow> rows;
    // With fewer entries in "Conexion" than in "Empresas", the last rows get an empty path;
    // surplus paths are dropped.
    for (int i = 0; i < names.size(); ++i)
        rows.append({REGRESAINDICE(kEmpresaPrefix, names.at(i).first), names.at(i).second,
                     i < paths.size() ? paths.at(i).second : QString()});
    return rows;
}

// The start comes from the last row, not the highest number: rows 7 and 3 give 4, and if 4 is
// taken, 5 is tried. A last number of 99 starts the loop at 100, so it does not run and the limit
// is reported.
QString NextCompanyNumber(const QList<CompanyRow>& rows, const QString& iniPath, QString* why)
{
    int next = 1;
    if (!rows.isEmpty()) {
        bool ok = false;
        const int last = rows.last().number.trimmed().toInt(&ok);
        if (!ok || last < 0) {
            if (why)
                *why = QStringLiteral("No se puede dar número a la empresa nueva: la última empresa registrada, "
                                      "\"%1\", tiene la entrada \"%2\" en la sección [%3] de %4, que no termina "
                                      "en un número.\r\nCorrija esa entrada del archivo de configuración.")
                           .arg(rows.last().name, kEmpresaPrefix + rows.last().number, kEmpresas,
                                QFileInfo(iniPath).fileName());
            return {};
        }
        next = last + 1;
    }
    const IniFile ini(iniPath);
    // Both sections are checked, since writing under a name found in either would replace that
    // entry's value.
    for (; next <= kMaxCompanies; ++next) {
        const QString n = QString::number(next);
        if (!EntryExists(ini, kEmpresas, kEmpresaPrefix + n) && !EntryExists(ini, kConexion, kDataBasePrefix + n))
            return n;
    }
    if (why)
        *why = QStringLiteral("No se pueden registrar más de %1 empresas.").arg(kMaxCompanies);
    return {};
}

QString CompanyNameRefusal(const QString& iniPath, const QString& name, const QString& number)
{
    if (!IniFile::IsOneLine(name))
        return QStringLiteral("El nombre de la empresa debe ser de una sola línea.");
    const QString trimmed = name.trimmed();
    for (const CompanyRow& row : LoadCompanyRows(iniPath)) {
        // A company's own row is skipped, so a rename that changes only the case of its name is
        // accepted.
        if (row.number != number && row.name.trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Ya está registrada la empresa %1 con el nombre \"%2\".").arg(row.number, row.name);
    }
    return {};
}

bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Refusing slashes and the colon keeps the path that CreateCompany joins from ".\BASE\" and
    // this name inside that folder.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    // A blank at either end is refused, which is why CreateCompany trims the typed file name
    // first.
    return name.trimmed() == name;
}

NewCompanyResult CreateCompany(const QString& iniPath, const QList<CompanyRow>& rows, const QString& name,
                               const QString& fileName, const std::function<void()>& beforeMessage)
{
    // PrepareCopy gets this same function, so its messages also run beforeMessage first.
    const auto report = [&beforeMessage](const QString& text) {
        if (beforeMessage)
            beforeMessage();
        MsgStop(text, kErrorTitle);
    };
    NewCompanyResult result;
    const QString typedName = name.trimmed();
    const QString file = fileName.trimmed();
    if (typedName.isEmpty()) {
        report(QStringLiteral("Proporcione el nombre de la empresa"));
        result.focus = CompanyField::Nombre;
        return result;
    }
    // The name is passed untrimmed, so that a line break at its end is still there for the
    // one-line test.
    if (const QString refusal = CompanyNameRefusal(iniPath, name); !refusal.isEmpty()) {
        report(refusal);
        result.focus = CompanyField::Nombre;
        return result;
    }
    if (!IsPlainFileName(file)) {
        report(file.isEmpty() ? QStringLiteral("Proporcione el nombre de la Base de Datos")
                              : QStringLiteral("El nombre de la Base de Datos debe ser solo un nombre de archivo, "
                                               "sin carpeta ni unidad"));
        result.focus = CompanyField::BaseDeDatos;
        return result;
    }
    // The relative form goes into the registry; the resolved one serves the file operations.
    const QString stored = QStringLiteral(".\\BASE\\") + file;
    const QString target = ResolvePath(stored);
    if (QFileInfo::exists(target)) {
        report(QStringLiteral("La Base de Datos proporcionada ya Existe"));
        result.focus = CompanyField::BaseDeDatos;
        return result;
    }
    // The number is settled before the disk is touched, because everything else is named after it:
    // 13 gives ".\DATA13", "Empresa13" and "DataBase13".
    QString why;
    const QString number = NextCompanyNumber(rows, iniPath, &why);
    if (number.isEmpty()) {
        report(why);
        return result;
    }
    const QString templatePath = ResolvePath(QStringLiteral(".\\BASE\\CFDI.db"));
    if (!QFileInfo(templatePath).isFile()) {
        report(QStringLiteral("No se encontró la base de datos modelo:\r\n%1").arg(templatePath));
        return result;
    }

    // The copy is made and checked under a name of its own and takes its final name last, so a
    // half-made database never carries the company's name.
    const QString dataFolder = QStringLiteral(".\\DATA") + number;
    const QString folderPath = ResolvePath(dataFolder);
    const QString partial = target + QStringLiteral(".nuevo");
    // QFile::copy does not overwrite, so a leftover from an interrupted attempt would make the
    // copy fail.
    QFile::remove(partial);
    if (!QFile::copy(templatePath, partial)) {
        report(QStringLiteral("No se pudo copiar la base de datos modelo a:\r\n%1").arg(target));
        Undo(partial, {}, false);
        return result;
    }
    if (!PrepareCopy(partial, dataFolder, report)) {
        Undo(partial, {}, false);
        return result;
    }
    QFile::remove(JournalOf(partial));  // the copy's checks are committed; no journal under its passing name
    // Noted before mkpath, so that Undo removes the folder only if this call made it.
    const bool folderExisted = QFileInfo(folderPath).isDir();
    if (!folderExisted && !QDir().mkpath(folderPath)) {
        report(QStringLiteral("No se pudo crear el directorio %1").arg(dataFolder));
        Undo(partial, {}, false);
        return result;
    }
    // QFile::rename does not replace an existing file either; a database that took the final name
    // since the check above makes this step fail.
    if (!QFile::rename(partial, target)) {
        report(QStringLiteral("No se pudo crear la base de datos:\r\n%1").arg(target));
        Undo(partial, folderPath, !folderExisted);
        return result;
    }

    const IniBackup backup(iniPath);
    IniFile ini(iniPath);
    if (!ini.WriteString(kEmpresas, kEmpresaPrefix + number, typedName) ||
        !ini.WriteString(kConexion, kDataBasePrefix + number, stored)) {
        // The first entry may already be written when the second fails. The file is put back
        // before Undo deletes the database that entry belongs to.
        backup.Restore();
        report(IniFailureText(iniPath));
        // The copy has its final name by now, hence target instead of partial.
        Undo(target, folderPath, !folderExisted);
        return result;
    }
    result.ok = true;
    result.row = {number, typedName, stored};
    result.dataFolder = dataFolder;
    result.folderCreated = !folderExisted;
    return result;
}

bool RenameCompany(const QString& iniPath, const QString& number, const QString& name)
{
    if (const QString refusal = CompanyNameRefusal(iniPath, name, number); !refusal.isEmpty()) {
        MsgStop(refusal, kErrorTitle);
        return false;
    }
    const IniBackup backup(iniPath);
    if (IniFile(iniPath).WriteString(kEmpresas, kEmpresaPrefix + number, name))
        return true;
    backup.Restore();
    ReportIniFailure(iniPath);
    return false;
}

bool RemoveCompany(const QString& iniPath, const QString& number)
{
    const IniBackup backup(iniPath);
    IniFile ini(iniPath);
    // The second deletion runs only after the first succeeded. If it fails, the restored bytes
    // bring the first entry back, so the two sections keep pairing by position.
    if (ini.DeleteEntry(kEmpresas, kEmpresaPrefix + number) && ini.DeleteEntry(kConexion, kDataBasePrefix + number))
        return true;
    backup.Restore();
    ReportIniFailure(iniPath);
    return false;
}
