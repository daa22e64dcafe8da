#include "support/TestCompany.h"

#include "../../resources/tools/SqlScript.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

const char kSettingsVariable[] = "TALMIRA_SETTINGS";

QString SourcePath(const QString& relative)
{
    return QStringLiteral(TALMIRA_SOURCE_DIR "/") + relative;
}

// On failure the text is left as it was.
bool ReadText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile buffers what it writes, so a full disk may show only at the flush.
    return file.write(text.toUtf8()) >= 0 && file.flush();
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;

// Opens without the create flag, so a missing file is an error and not a new, empty database.
DbHandle OpenDatabase(const QString& path, QString& error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        // The handle can exist after a failed open; it is closed only once its message has been
        // read.
        sqlite3_close(db);
        return nullptr;
    }
    return DbHandle(db);
}

// The index starts at 1, as SQLite counts parameters. An invalid or null value becomes SQL NULL,
// and a type without a case of its own is stored as its text.
bool Bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone before the
        // statement runs.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDate:  // the database keeps dates as day numbers (1899-12-30 = 0)
        // 1900-01-01, for example, is stored as 2.
        return sqlite3_bind_int64(stmt, index, QDate(1899, 12, 30).daysTo(value.toDate())) == SQLITE_OK;
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant Column(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)), sqlite3_column_bytes(stmt, col)));
    default:
        return QVariant();
    }
}

}  // namespace

TestCompany::TestCompany(const QString& companyName, const QString& databaseFile)
    : m_companyName(companyName), m_databaseFile(databaseFile)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return;
    }
    const QString templatePath = TemplatePath();
    // Checked apart from the copy below, so that the message can name the build target to run.
    if (!QFileInfo::exists(templatePath)) {
        m_error = QStringLiteral("no template database at %1 (build target talmira_template_db)").arg(templatePath);
        return;
    }
    QDir work(WorkDir());
    // BASE is not in Folders() but must exist before the databases are copied into it.
    for (const QString& folder : Folders() + QStringList{QStringLiteral("BASE")}) {
        if (!work.mkpath(folder)) {
            m_error = QStringLiteral("cannot create folder ") + folder;
            return;
        }
    }
    // QFile::copy does not overwrite, so the second copy needs a database name other than CFDI.db.
    if (!QFile::copy(templatePath, Path(QStringLiteral("BASE/CFDI.db"))) ||
        !QFile::copy(templatePath, DatabasePath())) {
        m_error = QStringLiteral("cannot copy the template into ") + WorkDir();
        return;
    }
    // QFile::copy keeps the build's permissions; the company database must be writable.
    QFile::setPermissions(DatabasePath(), QFile::ReadOwner | QFile::WriteOwner);

    QString ini;
    if (!ReadText(SourcePath(QStringLiteral("resources/demo/CFDI.ini.in")), ini)) {
        m_error = QStringLiteral("cannot read resources/demo/CFDI.ini.in");
        return;
    }
    ini.replace(QStringLiteral("@COMPANY_NAME@"), m_companyName);
    ini.replace(QStringLiteral("@DATABASE_FILE@"), m_databaseFile);
    if (!WriteText(IniPath(), ini))
        m_error = QStringLiteral("cannot write ") + IniPath();
}

// The current directory is restored first, since the members, m_dir among them, are destroyed
// after this body.
TestCompany::~TestCompany()
{
    LeaveWorkDir();
    if (m_settingsWritten) {
        // A variable that was unset is removed again; setting it to an empty value would not be
        // the same.
        if (m_hadSettings)
            qputenv(kSettingsVariable, m_previousSettings);
        else
            qunsetenv(kSettingsVariable);
    }
}

QString TestCompany::WorkDir() const
{
    return QDir::cleanPath(m_dir.path());
}

QString TestCompany::IniPath() const
{
    return Path(QStringLiteral("CFDI.ini"));
}

QString TestCompany::DatabasePath() const
{
    return Path(QStringLiteral("BASE/") + m_databaseFile);
}

QString TestCompany::StoredDatabasePath() const
{
    return QStringLiteral(".\\BASE\\") + m_databaseFile;
}

// Accepts either kind of slash, so a path in the form StoredDatabasePath() gives resolves too:
// ".\BASE\X.db" becomes <work dir>/BASE/X.db, with the "." removed by cleanPath.
QString TestCompany::Path(const QString& relative) const
{
    QString clean = relative;
    clean.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(WorkDir() + QLatin1Char('/') + clean);
}

QStringList TestCompany::Folders()
{
    return {QStringLiteral("SAT"), QStringLiteral("XML"),   QStringLiteral("PDF"),        QStringLiteral("TMP"),
            QStringLiteral("TXT"), QStringLiteral("Pagos"), QStringLiteral("Pagos/SPEI"), QStringLiteral("Plantillas")};
}

void TestCompany::EnterWorkDir()
{
    // The earlier directory is saved only on the first entry; a second call would otherwise save
    // the working folder itself. If the change fails, m_inWorkDir is false and LeaveWorkDir moves
    // nothing.
    if (!m_inWorkDir)
        m_previousDir = QDir::currentPath();
    m_inWorkDir = QDir::setCurrent(WorkDir());
}

void TestCompany::LeaveWorkDir()
{
    if (m_inWorkDir)
        QDir::setCurrent(m_previousDir);
    m_inWorkDir = false;
}

// Reads the demo settings and adapts the provider's certificate entries to what is on this
// machine. The map is empty when the demo file cannot be read.
QMap<QString, QString> TestCompany::DefaultSettings()
{
    QMap<QString, QString> values;
    QString text;
    if (!ReadText(SourcePath(QStringLiteral("resources/demo/settings.ini.in")), text))
        return values;
    // The provider of tests signs with the published test certificate when it is there.
    const QString shared = SharedCertificateDir();
    QString password;
    if (!shared.isEmpty())
        ReadText(shared + QStringLiteral("/EKU9003173C9.password"), password);
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // equals <= 0 skips both a line without '=' and one with nothing before it. Only the first
        // '=' separates, so "url = a?b=c" gives "a?b=c"; for a repeated key the later line wins.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    if (!shared.isEmpty()) {
        values[QStringLiteral("provider_cer")] = shared + QStringLiteral("/EKU9003173C9.cer");
        values[QStringLiteral("provider_key")] = shared + QStringLiteral("/EKU9003173C9.key");
        values[QStringLiteral("provider_key_password")] = password.trimmed();
    } else {
        // Without the shared certificate the three entries are dropped, so that no values from the
        // demo file remain in their place.
        values.remove(QStringLiteral("provider_cer"));
        values.remove(QStringLiteral("provider_key"));
        values.remove(QStringLiteral("provider_key_password"));
    }
    values.remove(QStringLiteral("stamp_count_file"));  // set per working folder
    return values;
}

// Writes settings.ini into the working folder and points the environment variable at it. The
// overrides are applied last, so they can replace stamp_count_file as well; they can add or change
// a key but not remove one. QMap keeps its keys sorted, so the lines come out in key order.
QString TestCompany::WriteSettings(const QMap<QString, QString>& overrides)
{
    QMap<QString, QString> values = DefaultSettings();
    values[QStringLiteral("stamp_count_file")] = Path(QStringLiteral("stamp-count"));
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        values[it.key()] = it.value();
    QString text = QStringLiteral("# test installation settings\n");
    for (auto it = values.begin(); it != values.end(); ++it)
        text += it.key() + QStringLiteral(" = ") + it.value() + QLatin1Char('\n');
    const QString path = Path(QStringLiteral("settings.ini"));
    WriteText(path, text);
    // Readable by the owner alone, as the file can hold the password of the provider's key.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Only the first call saves the outside value; a second one would save the path set by the
    // first, and the destructor would restore that.
    if (!m_settingsWritten) {
        m_hadSettings = qEnvironmentVariableIsSet(kSettingsVariable);
        m_previousSettings = qgetenv(kSettingsVariable);
        m_settingsWritten = true;
    }
    qputenv(kSettingsVariable, QFile::encodeName(path));
    return path;
}

// Runs a script file on the company database, with params handed over by name. True clears
// m_sqlError; false leaves the reason there.
bool TestCompany::ApplySqlFile(const QString& path, const QMap<QString, QString>& params)
{
    QString text;
    if (!ReadText(path, text)) {
        m_sqlError = QStringLiteral("cannot read ") + path;
        return false;
    }
    QString error;
    DbHandle db = OpenDatabase(DatabasePath(), error);
    if (!db) {
        m_sqlError = error;
        return false;
    }
    sqlscript::Params bound;
    for (auto it = params.begin(); it != params.end(); ++it)
        bound[it.key().toStdString()] = it.value().toStdString();
    std::string failure;
    // The runner takes a map of scripts, so this single one goes in under its path.
    const std::map<std::string, std::string> scripts{{path.toStdString(), text.toStdString()}};
    if (!sqlscript::RunInTransaction(db.get(), scripts, bound, failure)) {
        m_sqlError = QString::fromStdString(failure);
        return false;
    }
    m_sqlError.clear();
    return true;
}

bool TestCompany::FillDemoIssuer()
{
    return ApplySqlFile(SourcePath(QStringLiteral("resources/demo/demo-company.sql")));
}

// Empty when the certificate is absent; DefaultSettings and UseSharedTestCertificate take that as
// the sign to do without it.
QString TestCompany::SharedCertificateDir()
{
    const QString dir = QStringLiteral(TALMIRA_SHARED_DIR "/sat/csd");
    return QFileInfo::exists(dir + QStringLiteral("/EKU9003173C9.cer")) ? QDir::cleanPath(dir) : QString();
}

bool TestCompany::UseSharedTestCertificate()
{
    const QString shared = SharedCertificateDir();
    if (shared.isEmpty())
        return false;
    QString password;
    if (!ReadText(shared + QStringLiteral("/EKU9003173C9.password"), password))
        return false;
    for (const QString& ext : {QStringLiteral(".cer"), QStringLiteral(".key")}) {
        const QString target = Path(QStringLiteral("SAT/EKU9003173C9") + ext);
        QFile::remove(target);
        if (!QFile::copy(shared + QStringLiteral("/EKU9003173C9") + ext, target))
            return false;
    }
    // Number and validity of the published certificate (its serial and dates).
    const QMap<QString, QString> params{{QStringLiteral("cer"), QStringLiteral(".\\SAT\\EKU9003173C9.cer")},
                                        {QStringLiteral("key"), QStringLiteral(".\\SAT\\EKU9003173C9.key")},
                                        {QStringLiteral("desde"), QStringLiteral("2023-05-18")},
                                        {QStringLiteral("hasta"), QStringLiteral("2027-05-18")},
                                        {QStringLiteral("numero"), QStringLiteral("30001000000500003416")},
                                        {QStringLiteral("clave"), password.trimmed()}};
    if (!ApplySqlFile(SourcePath(QStringLiteral("resources/demo/demo-certificate.sql")), params))
        return false;
    const QString testUser = DefaultSettings().value(QStringLiteral("stamp_test_user"));
    return ApplySqlFile(SourcePath(QStringLiteral("resources/demo/demo-stamping.sql")),
                        {{QStringLiteral("usuario"), testUser}});
}

QString TestCompany::TemplatePath()
{
    return QStringLiteral(TALMIRA_BINARY_DIR "/BASE/CFDI.db");
}

// Backs Exec, Value and Rows. It takes one statement, since sqlite3_prepare_v2 compiles only the
// first in the text; scripts go through ApplySqlFile. Parameters are bound by position, and rows
// may be null when the result is not wanted.
bool TestCompany::run(const QString& sql, const QVariantList& params, QList<QVariantList>* rows)
{
    QString error;
    DbHandle db = OpenDatabase(DatabasePath(), error);
    if (!db) {
        m_sqlError = error;
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.get(), text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        m_sqlError = QString::fromUtf8(sqlite3_errmsg(db.get()));
        return false;
    }
    bool ok = true;
    for (int i = 0; ok && i < params.size(); ++i)
        ok = Bind(stmt, i + 1, params[i]);
    int rc = SQLITE_DONE;
    // Steps to the end even when the rows are not wanted, because a statement that returns rows
    // has finished only at SQLITE_DONE.
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!rows)
            continue;
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            row << Column(stmt, c);
        rows->append(row);
    }
    // A result other than SQLITE_DONE, such as a broken constraint or a locked database, is a
    // failure.
    ok = ok && rc == SQLITE_DONE;
    m_sqlError = ok ? QString() : QString::fromUtf8(sqlite3_errmsg(db.get()));
    // Must come before db goes out of scope: sqlite3_close refuses to close a connection that
    // still has a statement.
    sqlite3_finalize(stmt);
    return ok;
}

bool TestCompany::Exec(const QString& sql, const QVariantList& params)
{
    return run(sql, params, nullptr);
}

// The first column of the first row. An invalid QVariant can mean a failure, no rows or a NULL;
// m_sqlError is empty in the last two cases.
QVariant TestCompany::Value(const QString& sql, const QVariantList& params)
{
    QList<QVariantList> rows;
    if (!run(sql, params, &rows) || rows.isEmpty() || rows.first().isEmpty())
        return QVariant();
    return rows.first().first();
}

// An empty list can mean no rows or a failure, which m_sqlError tells apart. If the statement
// fails midway, the rows read before that are still returned.
QList<QVariantList> TestCompany::Rows(const QString& sql, const QVariantList& params)
{
    QList<QVariantList> rows;
    run(sql, params, &rows);
    return rows;
}
