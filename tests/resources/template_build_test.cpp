// Building the template: the same SQL gives the same database every time, a failing build
// leaves no database behind, and applying a script is all or nothing.
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const QString kTool = QStringLiteral(TALMIRA_BINARY_DIR "/bin/talmira_dbtool");

// The order matters, since the files are run one after another: the tables must exist before rows
// go into them. Tests append a script of their own at the end.
QStringList TemplateSql()
{
    QStringList files;
    for (const char* name : {"schema.sql", "seed.sql", "catalogosat.sql"})
        files << QStringLiteral(TALMIRA_SOURCE_DIR "/resources/base/") + QLatin1String(name);
    return files;
}

// As with an unset result, -1 means that the tool did not start, did not finish in time or
// crashed. Only the error stream is kept.
struct ToolRun {
    int exitCode = -1;
    QString errors;
};

ToolRun RunTool(const QStringList& arguments)
{
    QProcess process;
    process.start(kTool, arguments);
    ToolRun run;
    // 120000 milliseconds are two minutes; after that, or when the tool cannot start, the -1
    // stands.
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Every schema statement and every row of every table, in a fixed order, as text.
QString Dump(const QString& path)
{
    sqlite3* db = nullptr;
    // Read-only mode keeps a wrong path from creating an empty database. SQLite can hand out a
    // handle even when opening fails, so it is closed here too, and closing a null one does
    // nothing.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open ") + path;
    }
    QString out;
    // Runs one query and passes each row to the callback. A statement that cannot be prepared
    // stays null and yields no rows, and finalizing null is harmless.
    auto each = [&](const QString& sql, auto onRow) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            onRow(stmt);
        sqlite3_finalize(stmt);
    };
    // Names are gathered in the first pass and the rows read in a second, so the text has the
    // whole schema first and then the data.
    QStringList tables;
    each(QStringLiteral("select type, name, sql from sqlite_master order by type, name"), [&](sqlite3_stmt* s) {
        // Column 2 is the sql text. It is null for indexes that SQLite makes by itself, which then
        // appear as an empty line.
        out += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 2))) + u'\n';
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "table")
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    });
    for (const QString& table : tables) {
        // Without an explicit order SQLite may return rows in any sequence, and equal databases
        // could give different texts. The name is quoted because an identifier cannot be bound as
        // a value.
        each(QStringLiteral("select * from \"%1\" order by rowid").arg(table), [&](sqlite3_stmt* s) {
            out += table;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // A NULL column has no text pointer and is written as an empty value.
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                out += u'|' + QString::number(sqlite3_column_type(s, c)) + u':' + QString::fromUtf8(text ? text : "");
            }
            out += u'\n';
        });
    }
    sqlite3_close(db);
    return out;
}

// Covers the raw file, so it also notices differences that a dump of rows cannot show, such as the
// layout of pages. An unreadable file gives an empty result.
QByteArray Hash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

TEST(TemplateBuild, TwoBuildsGiveTheSameSchemaRowsAndBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folders "one" and "two" do not exist yet, so the tool must create the parent folder of
    // its output.
    const QString first = dir.filePath(QStringLiteral("one/CFDI.db"));
    const QString second = dir.filePath(QStringLiteral("two/CFDI.db"));
    for (const QString& out : {first, second}) {
        const ToolRun run = RunTool(QStringList{QStringLiteral("build"), out} + TemplateSql());
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    }
    const QString dump = Dump(first);
    // Makes sure that the dump really holds catalogue rows before dumps are compared. The row K,
    // MXN, Peso Mexicano is three text values, and 3 is SQLite's code for text.
    EXPECT_TRUE(dump.contains(QStringLiteral("catalogosat|3:K|3:MXN|3:Peso Mexicano")));
    // The dumps come before the hashes because a mismatch here shows which statement or row
    // differs, while a hash only says that something does.
    EXPECT_EQ(dump.toStdString(), Dump(second).toStdString());
    EXPECT_EQ(Hash(first), Hash(second));
    // The build's own template is the same database.
    EXPECT_EQ(dump.toStdString(), Dump(TestCompany::TemplatePath()).toStdString());
}

TEST(TemplateBuild, AFailingStatementLeavesTheOldDatabaseAndNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("CFDI.db"));
    ASSERT_EQ(RunTool(QStringList{QStringLiteral("build"), out} + TemplateSql()).exitCode, 0);
    // The good database from the first build is the state that the failing build must leave in
    // place.
    const QByteArray before = Hash(out);

    const QString broken = dir.filePath(QStringLiteral("broken.sql"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is not, so the failure comes after rows have
    // already been written.
    file.write("INSERT INTO catalogosat (CVETAB, CLAVE) VALUES ('J', '01');\nINSERT INTO no_such_table VALUES (1);\n");
    file.close();

    // Same output path as before, with the broken script last, so the failure strikes when nearly
    // all the work is done.
    const ToolRun run = RunTool(QStringList{QStringLiteral("build"), out} + TemplateSql() + QStringList{broken});
    EXPECT_NE(run.exitCode, 0);
    // The message must name both the script and the table, or the user could not tell which of the
    // four files failed.
    EXPECT_TRUE(run.errors.contains(QStringLiteral("broken.sql"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("no_such_table"))) << run.errors.toStdString();
    EXPECT_EQ(Hash(out), before);
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".tmp")));
}

TEST(TemplateBuild, ApplyBindsNamedValuesAndIsAllOrNothing)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    const QString script = company.Path(QStringLiteral("script.sql"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two statements with one placeholder each: with only serie given, the insert could run and
    // the update could not, which the second run relies on.
    file.write("INSERT INTO seriesfolios (SERIE, FOLIOSIGUIENTE, DOCUMENTO) VALUES (:serie, 1, 'Facturas');\n"
               "UPDATE parametrosconfiguracion SET CLAVE = :clave;\n");
    file.close();
    // The form "clave@=path" takes the value from a file, while "serie=value" gives it directly.
    // The file ends with a newline that the stored value must not have.
    const QString secret = company.Path(QStringLiteral("secret.txt"));
    QFile secretFile(secret);
    ASSERT_TRUE(secretFile.open(QIODevice::WriteOnly));
    secretFile.write("it's secret\n");
    secretFile.close();

    // A value with a quote is data, not SQL text.
    ToolRun run = RunTool({QStringLiteral("apply"), company.DatabasePath(), script, QStringLiteral("serie=O'B"),
                           QStringLiteral("clave@=") + secret});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(company.Value(QStringLiteral("select SERIE from seriesfolios")).toString().toStdString(), "O'B");
    EXPECT_EQ(company.Value(QStringLiteral("select CLAVE from parametrosconfiguracion")).toString().toStdString(),
              "it's secret");

    // A missing value stops the script before anything of it stays.
    run = RunTool({QStringLiteral("apply"), company.DatabasePath(), script, QStringLiteral("serie=B")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.contains(QStringLiteral(":clave"))) << run.errors.toStdString();
    // The count is still the 1 of the first run: the row for series B did not stay, although its
    // own value was given.
    EXPECT_EQ(company.Value(QStringLiteral("select count(*) from seriesfolios")).toLongLong(), 1);

    // A database that does not exist is never created.
    const QString missing = company.Path(QStringLiteral("BASE/NADA.db"));
    // Both values are supplied this time, so the absent database is what is left to make the run
    // fail.
    run = RunTool({QStringLiteral("apply"), missing, script, QStringLiteral("serie=B"), QStringLiteral("clave=x")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
