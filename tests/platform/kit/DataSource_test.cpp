/*
 * Runs DataSource against real SQLite files in temporary folders and checks what it stores,
 * returns, logs and reports. The fixture creates one empty table through the raw sqlite3 API, then
 * opens the same file as ds; several tests open a second connection on that path to see committed
 * data or to compete for locks. Failures show up in two places: the return value together with
 * LastFailed, and the records of a ScriptedAnswerer declared ahead of the failing call. Results
 * are converted by the declared type of their column, so many expected values depend on the words
 * in the CREATE TABLE text.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

#include "platform/kit/DataSource.h"
#include "platform/kit/DayNumber.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "support/QtPrinters.h"

namespace {

// A fresh database file with one table of every declared kind.
class DataSourceTest : public ::testing::Test {
protected:
    // The file has to exist before DataSource::Open, which gives null for a missing path, so plain
    // sqlite3 makes it first. A failed ASSERT here keeps the test body from running, which is why
    // the bodies use ds without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.db"));
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
        // SQLite itself has no DATE or LOGICAL type and gives both columns numeric affinity. The
        // words matter to DataSource, which turns the stored numbers back into QDate and bool from
        // them.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TABLE t (fecha DATE, activo LOGICAL, importe NUMERIC, n INTEGER,"
                               " nombre VARCHAR(40), datos BLOB)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before DataSource opens the file, so ds starts as its only connection.
        sqlite3_close(raw);
        ds = DataSource::Open(path);
        ASSERT_TRUE(ds);
    }

    // Members are destroyed in reverse order: ds closes its connection before dir removes the
    // folder. Keep dir declared above ds.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DataSource> ds;
};

// Day 0 is 30 December 1899, not the 31st, which puts 1 January 1900 at 2. Earlier dates are not
// refused; they count down from -1.
TEST(DayNumber, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(DateToDayNumber(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(DateToDayNumber(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(DateToDayNumber(QDate(2021, 3, 15)), 44270);
    EXPECT_EQ(DayNumberToDate(44270), QDate(2021, 3, 15));
    EXPECT_EQ(DayNumberToDate(-1), QDate(1899, 12, 29));
}

TEST(DataSourceTypes, DeclaredTypesByTheirFirstWord)
{
    struct Case {
        const char* decl;
        DeclaredKind kind;
    };
    // Case and leading blanks are ignored, and a parenthesis or a blank ends the first word.
    // DATETIME is a different word, not a DATE with a suffix, so it stays Other. Null has to be
    // accepted because sqlite3_column_decltype gives it for a column that is an expression.
    const Case cases[] = {
        {"DATE", DeclaredKind::Date},
        {"date", DeclaredKind::Date},
        {" Date(8)", DeclaredKind::Date},
        {"DATETIME", DeclaredKind::Other},
        {"LOGICAL", DeclaredKind::Logical},
        {"boolean", DeclaredKind::Logical},
        {"BOOL NOT NULL", DeclaredKind::Logical},
        {"NUMERIC(12,2)", DeclaredKind::Other},
        {"", DeclaredKind::Other},
        {nullptr, DeclaredKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDeclaredType(c.decl), c.kind) << (c.decl ? c.decl : "(null)");
}

// sqlite3_open creates a missing file by default, so a mistyped path would become a new empty
// database. The exists check shows that the refused open left nothing on disk.
TEST(DataSourceOpen, NeverCreatesAMissingFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("NUEVA.db"));
    QString error;
    EXPECT_EQ(DataSource::Open(missing, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(DataSource::Open(dir.path(), &error), nullptr) << "a folder is not a database";
    EXPECT_EQ(DataSource::Open(QStringLiteral("  "), &error), nullptr);
}

TEST_F(DataSourceTest, OpensAStoredWindowsStylePath)
{
    // Where the system separates folders with slashes and tells upper from lower case, this text
    // names no existing file, so Open has to translate the separators and search for the name
    // regardless of case.
    const QString windowsStyle = QString(dir.path()).replace(u'/', u'\\') + QStringLiteral("\\TEST.DB");
    auto again = DataSource::Open(windowsStyle);
    ASSERT_TRUE(again) << "separators and the case of the name as a Windows installation stored them";
    // Path gives the name as found on disk, test.db, and not the text that was passed in.
    EXPECT_EQ(again->Path(), path);
}

TEST_F(DataSourceTest, BindsAndReadsBackByDeclaredType)
{
    // The byte array gets an explicit length because its first byte is zero; without the length
    // the constructor would stop there and store nothing.
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)"),
                            {QDate(2021, 3, 15), true, Decimal::fromString(u"1234.56").toVariant(), 42,
                             QStringLiteral("Añil"), QByteArray("\x00\x01", 2)}));
    // The second row gives the columns their empty values. A null QString still counts as text,
    // while an invalid QDate and an empty QVariant both become NULL.
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?)"),
                            {QDate(), false, QVariant(), QVariant(), QString(), QVariant()}));
    const auto rows = ds->QueryArray(QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 2);
    const QVariantList& a = rows[0];
    EXPECT_EQ(a[0].metaType().id(), QMetaType::QDate);
    EXPECT_EQ(a[0].toDate(), QDate(2021, 3, 15));
    EXPECT_EQ(a[1].metaType().id(), QMetaType::Bool);
    EXPECT_TRUE(a[1].toBool());
    EXPECT_EQ(Decimal::fromVariant(a[2]), Decimal::fromString(u"1234.56"));
    // The value was bound as an int, but integers come back as 64-bit, hence the qint64 in the
    // expected values throughout.
    EXPECT_EQ(a[3].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(a[4], QVariant(QStringLiteral("Añil")));
    EXPECT_EQ(a[5].toByteArray(), QByteArray("\x00\x01", 2));
    const QVariantList& b = rows[1];
    EXPECT_FALSE(b[0].isValid()) << "an invalid date is stored as NULL";
    EXPECT_EQ(b[1], QVariant(false));
    EXPECT_FALSE(b[2].isValid());
    EXPECT_EQ(b[4], QVariant(QString())) << "an empty text stays text, not NULL";
    // Stored forms: the day number and 1/0.
    EXPECT_EQ(ds->QueryRow(QStringLiteral("SELECT fecha + 0, activo + 0 FROM t WHERE rowid = 1")),
              (QVariantList{qint64(44270), qint64(1)}));
}

// The rewrite sees only the SQL text, not the column that a literal is compared with. A quoted
// text is replaced only when its whole content is a date, so '2021-03-15 x' is stored as written.
TEST_F(DataSourceTest, QuotedDateLiteralsBecomeDayNumbers)
{
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (fecha, nombre) VALUES ('2021-03-15', '2021-03-15 x')")));
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (fecha, nombre) VALUES ('2021/04/01', 'it''s 2021-04-01')")));
    // Both bounds become numbers, 44256 and 44286. The first row holds 44270 and lies between
    // them; the second holds 44287, one day past the end, so the count is 1.
    EXPECT_EQ(
        ds->QueryValue(QStringLiteral("SELECT count(*) FROM t WHERE fecha BETWEEN '2021-03-01' AND '2021/03/31'")),
        QVariant(qint64(1)));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT fecha FROM t WHERE nombre = 'it''s 2021-04-01'")),
              QVariant(QDate(2021, 4, 1)));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT nombre FROM t WHERE rowid = 1")),
              QVariant(QStringLiteral("2021-03-15 x")));

    struct Case {
        const char* sql;
        const char* expected;
    };
    // The scanner has to follow SQL quoting. A doubled quote continues a literal, so
    // 'a''2021-03-15''' is one text with a date inside it and not a date literal. Double-quoted
    // names, line comments and block comments are copied unchanged, and a day that the calendar
    // lacks, such as 30 February, leaves its literal alone.
    const Case cases[] = {
        {"x = '2021-03-15'", "x = 44270"},
        {"x = '2021/03/15'", "x = 44270"},
        {"x = '2021-02-30'", "x = '2021-02-30'"},  // not a date
        {"x = '2021-03/15'", "x = '2021-03/15'"},  // mixed separators
        {"x = ' 2021-03-15'", "x = ' 2021-03-15'"},
        {"x = 'a''2021-03-15'''", "x = 'a''2021-03-15'''"},
        {"\"2021-03-15\" -- '2021-03-15'", "\"2021-03-15\" -- '2021-03-15'"},
        {"x = '2021-03-15' /* '2021-03-15' */", "x = 44270 /* '2021-03-15' */"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceDateLiterals(QString::fromLatin1(c.sql)), QString::fromLatin1(c.expected)) << c.sql;
}

// The functions work on the stored day number and also on dates given as text. A NULL argument
// gives NULL, which the second row is there to show.
TEST_F(DataSourceTest, RegistersTheDateAndTextFunctions)
{
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (fecha, nombre) VALUES (?, 'A')"), {QDate(2021, 8, 5)}));
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (fecha, nombre) VALUES (NULL, NULL)")));
    EXPECT_EQ(ds->QueryRow(QStringLiteral("SELECT dtoc(fecha), year(fecha), month(fecha), day(fecha), quarter(fecha)"
                                          " FROM t WHERE rowid = 1")),
              (QVariantList{QStringLiteral("05/08/2021"), qint64(2021), qint64(8), qint64(5), qint64(3)}));
    // Joining with || gives NULL as soon as one side is NULL, so an empty date takes the appended
    // time with it instead of leaving a lone ' 10:00'.
    EXPECT_EQ(ds->QueryRow(QStringLiteral(
                  "SELECT dtoc('2021-12-31'), dtoc(fecha), dtoc(fecha) || ' 10:00', quarter('2021/02/01')"
                  " FROM t WHERE rowid = 2")),
              (QVariantList{QStringLiteral("31/12/2021"), QVariant(), QVariant(), qint64(1)}));
    // Forms that the functions read by themselves: a date followed by a time, day/month/year,
    // eight digits as year, month and day, and a day number written as text. Thus '20211231' is a
    // calendar date, while '44413' counts days and gives 5 August 2021. A text that is no date
    // gives NULL and not an error.
    EXPECT_EQ(ds->QueryRow(QStringLiteral("SELECT dtoc('2021-12-31 10:00:00'), dtoc('31/12/2021'), dtoc('20211231'),"
                                          " dtoc('44413'), dtoc('mañana'), month('20211231')")),
              (QVariantList{QStringLiteral("31/12/2021"), QStringLiteral("31/12/2021"), QStringLiteral("31/12/2021"),
                            QStringLiteral("05/08/2021"), QVariant(), qint64(12)}));
    // The result is an expression with no declared type, so it comes back as the bare day number
    // and not as a QDate. That same number is what makes it comparable with a DATE column in the
    // next check.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT ctod('05/08/2021')")), QVariant(qint64(44413)));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t WHERE fecha = ctod('05/08/2021')")),
              QVariant(qint64(1)));
    // There is no 31 February, and the result is NULL instead of a date moved into March.
    EXPECT_FALSE(ds->QueryValue(QStringLiteral("SELECT ctod('31/02/2021')")).isValid());
    // Unlike ||, concat skips NULL arguments, and it turns the number 7 into text.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT concat(nombre, '-', NULL, 7) FROM t WHERE rowid = 1")),
              QVariant(QStringLiteral("A-7")));
}

// A message is built from the caller's heading, the statement, a blank line, and the database's
// error text with its code in parentheses. Without a heading it starts at the statement.
TEST_F(DataSourceTest, FailingStatementShowsTheWarningAndGivesAnEmptyResult)
{
    ScriptedAnswerer script;
    const QString insert = QStringLiteral("INSERT INTO nada (a) VALUES (?)");
    EXPECT_FALSE(ds->Execute(insert, {1}, QStringLiteral("Error al insertar Observaciones: ")));
    EXPECT_TRUE(ds->LastFailed());
    const QString query = QStringLiteral("SELECT x FROM t");
    EXPECT_TRUE(ds->QueryArray(query).isEmpty());
    EXPECT_TRUE(ds->QueryRow(query).isEmpty());
    EXPECT_FALSE(ds->QueryValue(query).isValid());
    // The caller's text that already carries the statement is shown as given.
    ds->Execute(insert, {1}, QStringLiteral("Error al insertar Datos Adicionales: \r\n") + insert);
    // Five failing calls give five records: 0 is the first insert, 1 to 3 are the three queries in
    // order, and 4 is the second insert. The size is asserted because the indexing below relies on
    // it.
    ASSERT_EQ(script.records.size(), 5);
    EXPECT_EQ(script.records[0].kind, MsgKind::Alert);
    EXPECT_EQ(script.records[0].title, QStringLiteral("Cuidado..."));
    EXPECT_EQ(script.records[0].text,
              QStringLiteral("Error al insertar Observaciones: \r\nINSERT INTO nada (a) VALUES (?)\r\n\r\n"
                             "no such table: nada (1)"));
    EXPECT_EQ(script.records[1].text, QStringLiteral("SELECT x FROM t\r\n\r\nno such column: x (1)"));
    EXPECT_EQ(script.records[4].text,
              QStringLiteral("Error al insertar Datos Adicionales: \r\nINSERT INTO nada (a) VALUES (?)\r\n\r\n"
                             "no such table: nada (1)"));

    // Failures at run time (not at preparation) are reported the same way.
    ASSERT_TRUE(ds->Execute(QStringLiteral("CREATE TABLE u (k INTEGER PRIMARY KEY, v TEXT NOT NULL)")));
    EXPECT_FALSE(ds->LastFailed()) << "a statement that succeeds clears the failure";
    // The statement prepares well and fails only when the NULL reaches the NOT NULL column. The
    // code is SQLite's extended one: 1299 is 19, the general constraint error, plus 5 times 256.
    EXPECT_FALSE(ds->Execute(QStringLiteral("INSERT INTO u (v) VALUES (?)"), {QVariant()}));
    ASSERT_EQ(script.records.size(), 6);
    EXPECT_EQ(script.records[5].text,
              QStringLiteral("INSERT INTO u (v) VALUES (?)\r\n\r\nNOT NULL constraint failed: u.v (1299)"));

    // The records are emptied first, so an empty list at the end proves that the silenced failure
    // added none. Turning the messages off does not hide the failure from LastFailed.
    script.clear();
    ds->SetShowErrors(false);
    EXPECT_TRUE(ds->QueryArray(query).isEmpty());
    EXPECT_TRUE(ds->LastFailed());
    EXPECT_TRUE(script.records.isEmpty());
}

TEST_F(DataSourceTest, DoubleQuotedUnknownNamesAreErrorsNotTexts)
{
    // SQLite can take an unknown name in double quotes as a text, which would make this condition
    // true for every row and hide a misspelt column. The table is empty here, so it is LastFailed
    // and the record that tell an error from a query that found nothing.
    ScriptedAnswerer script;
    EXPECT_TRUE(ds->QueryArray(QStringLiteral("SELECT * FROM t WHERE \"NADA\" = 'NADA'")).isEmpty());
    EXPECT_TRUE(ds->LastFailed());
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.contains(QStringLiteral("no such column: NADA")));
}

// Values are handed out from left to right: the first statement takes 1, the second takes 2 and
// 'dos'. The comment and the final semicolon do not count as further statements.
TEST_F(DataSourceTest, RunsEveryStatementOfATextWithItsShareOfTheParameters)
{
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (?); -- first\n"
                                           "INSERT INTO t (n, nombre) VALUES (?, ?);"),
                            {1, 2, QStringLiteral("dos")}));
    EXPECT_EQ(ds->QueryArray(QStringLiteral("SELECT n, nombre FROM t ORDER BY n")),
              (QList<QVariantList>{{qint64(1), QVariant()}, {qint64(2), QStringLiteral("dos")}}));
    // Each statement of the text runs and the value comes from the last one: the row with 2
    // becomes 12, which is then the maximum.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("UPDATE t SET n = n + 10 WHERE n = ?; SELECT max(n) FROM t"), {2}),
              QVariant(qint64(12)));
}

// Placeholders are added up over the whole text before anything runs. In the third call the single
// value would be enough for the first INSERT, yet the table stays empty because the text needs
// two.
TEST_F(DataSourceTest, ParameterCountMismatchOrNoStatementIsAFailure)
{
    ScriptedAnswerer script;
    EXPECT_FALSE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (?)")));
    EXPECT_FALSE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (?)"), {1, 2}));
    EXPECT_FALSE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (?); INSERT INTO t (n) VALUES (?)"), {1}));
    // Only blanks and a comment: there is nothing to run, and that is reported as a failure, not
    // as a success without effect.
    EXPECT_FALSE(ds->Execute(QStringLiteral("  -- nothing\n")));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t")), QVariant(qint64(0)))
        << "no statement of a text whose parameters do not add up has run";
    // Six question marks, of which two are parameters; those in the quoted text, the quoted name
    // and the two comments do not count.
    EXPECT_EQ(CountPlaceholders(QStringLiteral("a = ? AND b = '?' AND \"c?\" = ? -- ?\n/* ? */")), 2);
    ASSERT_EQ(script.records.size(), 4);
    EXPECT_EQ(script.records[0].text,
              QStringLiteral("INSERT INTO t (n) VALUES (?)\r\n\r\nParámetros esperados 1, recibidos 0 (25)"));
    EXPECT_TRUE(script.records[1].text.endsWith(QStringLiteral("Parámetros esperados 1, recibidos 2 (25)")));
    EXPECT_TRUE(script.records[2].text.endsWith(QStringLiteral("Parámetros esperados 2, recibidos 1 (25)")));
    EXPECT_TRUE(script.records[3].text.endsWith(QStringLiteral("Sentencia vacía (21)")));
}

TEST_F(DataSourceTest, Windows1252TextReadsBackAndRawBytesStayExact)
{
    // Ten bytes in Windows-1252, where F1, ED and 80 are ñ, í and €. They are not valid UTF-8,
    // which is how the reader can tell them from new text. The literal is split after \xED because
    // the following letter a is also a hexadecimal digit and would be taken into the escape.
    const QByteArray legacy("Compa\xF1\xED"
                            "a \x80",
                            10);
    // RawText binds the bytes as they are; a QString would have been encoded as UTF-8 on its way
    // in.
    ASSERT_TRUE(
        ds->Execute(QStringLiteral("INSERT INTO t (nombre) VALUES (?)"), {QVariant::fromValue(RawText{legacy})}));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT nombre FROM t")), QVariant(QStringLiteral("Compañía €")));
    EXPECT_EQ(ds->QueryBytes(QStringLiteral("SELECT nombre FROM t")), legacy);
    // The cast makes length count bytes instead of characters, so 10 confirms that nothing was
    // converted when storing.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT length(CAST(nombre AS BLOB)) FROM t")), QVariant(qint64(10)));
    // New text is written as UTF-8.
    ASSERT_TRUE(ds->Execute(QStringLiteral("UPDATE t SET nombre = ?"), {QStringLiteral("Compañía €")}));
    // The same words now take 14 bytes: seven plain characters, two bytes each for ñ and í, and
    // three for €.
    EXPECT_EQ(ds->QueryBytes(QStringLiteral("SELECT nombre FROM t")), QStringLiteral("Compañía €").toUtf8());
}

TEST_F(DataSourceTest, TransactionsCommitAndRollBack)
{
    ASSERT_TRUE(ds->Begin(true));
    EXPECT_TRUE(ds->InTransaction());
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (1)")));
    EXPECT_EQ(ds->LastInsertRowId(), 1);
    ASSERT_TRUE(ds->Rollback());
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t")), QVariant(qint64(0)));
    ASSERT_TRUE(ds->Begin());
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (2)")));
    ASSERT_TRUE(ds->Commit());
    EXPECT_FALSE(ds->InTransaction());
    // A connection sees its own changes even before they are committed, so only a second
    // connection proves that the row reached the file.
    auto other = DataSource::Open(path);
    EXPECT_EQ(other->QueryValue(QStringLiteral("SELECT n FROM t")), QVariant(qint64(2)));
}

// A transaction holds the connection for its thread: a call from another thread waits for its
// end and never joins it, so it sees what was committed, or nothing of what was rolled back.
TEST_F(DataSourceTest, AnotherThreadWaitsForAWholeTransaction)
{
    // Both endings run on the same table, so each turn starts by deleting the rows that the
    // committed turn left behind.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        ASSERT_TRUE(ds->Execute(QStringLiteral("DELETE FROM t")));
        ASSERT_TRUE(ds->Begin(true));
        ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (7)")));
        // The flag tells only that the thread has started, not that it is inside the query; the
        // sleep below gives it time to get there. A slow start cannot fail the test, since a query
        // made after the end gives the same count.
        std::atomic<bool> asked{false};
        QVariant seen;
        std::thread other([&] {
            asked = true;
            seen = ds->QueryValue(QStringLiteral("SELECT count(*) FROM t"));
        });
        while (!asked)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));                // the other call is waiting
        // One row goes in before the other thread asks and one after. A query that joined the open
        // transaction could count 1; waiting for its end gives 2 or 0.
        ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n) VALUES (8)")));  // this thread goes on
        ASSERT_TRUE(commit ? ds->Commit() : ds->Rollback());
        // The join also makes the plain variable seen readable here without a lock.
        other.join();
        EXPECT_EQ(seen, QVariant(qint64(commit ? 2 : 0)));
        EXPECT_FALSE(ds->InTransaction());
    }
}

// The first bytes of the rollback journal beside the database: zero when no transaction is
// left to roll back.
QByteArray JournalHeader(const QString& databasePath)
{
    // A missing file gives an empty array, which differs from 28 zero bytes, so comparing with
    // zeros also fails when the journal is gone.
    QFile journal(databasePath + QStringLiteral("-journal"));
    return journal.open(QIODevice::ReadOnly) ? journal.read(28) : QByteArray();
}

TEST_F(DataSourceTest, TheJournalStaysBesideTheDatabaseAndAKilledTransactionRollsBack)
{
    // In this mode SQLite ends a transaction by overwriting the journal's header with zeros
    // instead of deleting the file. The checks below rest on that.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("pragma journal_mode")), QVariant(QStringLiteral("persist")));
    ASSERT_TRUE(ds->Begin(true));
    ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (n, nombre) VALUES (1, 'guardado')")));
    ASSERT_TRUE(ds->Commit());
    // Committed: the journal is kept for the next transaction with its header cleared.
    ASSERT_EQ(JournalHeader(path).size(), 28) << "the journal file is kept";
    EXPECT_EQ(JournalHeader(path), QByteArray(28, '\0'));

    // Another program that deletes its journal after each commit shares the database: the next
    // transaction here makes the journal again.
    sqlite3* deleting = nullptr;
    // The journal mode belongs to each connection, so this raw one can delete the journal while ds
    // goes on keeping its own.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &deleting), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(deleting, "pragma journal_mode = delete; INSERT INTO t (n) VALUES (2)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(deleting);
    ASSERT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
    ASSERT_TRUE(ds->Execute(QStringLiteral("DELETE FROM t WHERE n = 2")));
    EXPECT_EQ(JournalHeader(path), QByteArray(28, '\0')) << "made again and kept";
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t")), QVariant(qint64(1)));

    // A transaction whose pages already reached the database file when its program was killed:
    // the files as the kill leaves them, copied while the transaction is open.
    auto writer = DataSource::Open(path);
    ASSERT_TRUE(writer);
    // With room for only two pages, SQLite must write changed pages to the database file before
    // the commit. The 400 rows of 1000 bytes below force that; with a large cache the copied file
    // could hold nothing that needs undoing.
    ASSERT_TRUE(writer->Execute(QStringLiteral("pragma cache_size = 2")));
    ASSERT_TRUE(writer->Begin(true));
    ASSERT_TRUE(writer->Execute(QStringLiteral("UPDATE t SET nombre = 'a medias'")));
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(writer->Execute(QStringLiteral("INSERT INTO t (n, datos) VALUES (?, zeroblob(1000))"), {i + 2}));
    EXPECT_NE(JournalHeader(path), QByteArray(28, '\0')) << "the journal holds the transaction";
    const QString killed = dir.filePath(QStringLiteral("killed.db"));
    ASSERT_TRUE(QFile::copy(path, killed));
    // SQLite looks for a journal under the database's own name plus -journal, so the copy has to
    // be renamed along with its database. Both copies must be taken before the Rollback below,
    // which restores the file and clears the header.
    ASSERT_TRUE(QFile::copy(path + QStringLiteral("-journal"), killed + QStringLiteral("-journal")));
    ASSERT_TRUE(writer->Rollback());

    // The first read finds a journal with a valid header and no living writer, and restores the
    // old pages from it. What remains is the one committed row, with 'guardado' and not 'a
    // medias', and none of the 400 inserts.
    auto reopened = DataSource::Open(killed);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->QueryValue(QStringLiteral("SELECT count(*) FROM t")), QVariant(qint64(1)));
    EXPECT_EQ(reopened->QueryValue(QStringLiteral("SELECT nombre FROM t")), QVariant(QStringLiteral("guardado")));
    EXPECT_EQ(reopened->QueryValue(QStringLiteral("pragma integrity_check")), QVariant(QStringLiteral("ok")));
}

TEST_F(DataSourceTest, AStatementRunAgainTakesItsNewValuesAndHoldsNoLockAfterItsRun)
{
    const QString insert = QStringLiteral("INSERT INTO t (n, nombre) VALUES (?, ?)");
    const QString first = QStringLiteral("SELECT n, nombre FROM t ORDER BY n");
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(ds->Execute(insert, {n, QStringLiteral("fila %1").arg(n)}));
    // The same text runs twice with different values: rows 2 and 3 match first, then only row 3. A
    // value left over from the first run would give 2 again.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t WHERE n >= ?"), {2}), QVariant(qint64(2)));
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t WHERE n >= ?"), {3}), QVariant(qint64(1)));

    // A query that stopped at its first row leaves the database free for another connection's write.
    EXPECT_EQ(ds->QueryRow(first).value(1), QVariant(QStringLiteral("fila 1")));
    auto other = DataSource::Open(path);
    ASSERT_TRUE(other);
    // With no waiting time, a lock still held by ds makes the other connection fail at once. The
    // commit is the step that shows it, because in this journal mode a writer must wait there for
    // all readers to finish.
    sqlite3_busy_timeout(other->Handle(), 0);
    ASSERT_TRUE(other->Begin(true));
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE t SET nombre = 'otra' WHERE n = 1")));
    EXPECT_TRUE(other->Commit()) << "no read lock is left behind: " << other->LastError().toStdString();
    EXPECT_EQ(ds->QueryRow(first).value(1), QVariant(QStringLiteral("otra")));

    // A failing run, then the same text again; a changed table is read as it is now.
    const QString absolute = QStringLiteral("SELECT abs(?)");
    {
        ScriptedAnswerer script;
        // The smallest 64-bit integer has no positive counterpart, so abs fails while running and
        // not while being prepared. Running the same text with -5 afterwards shows that the failed
        // run left nothing behind.
        EXPECT_FALSE(ds->QueryValue(absolute, {std::numeric_limits<qint64>::min()}).isValid());
        EXPECT_TRUE(ds->LastFailed());
        EXPECT_EQ(script.records.size(), 1);
    }
    EXPECT_EQ(ds->QueryValue(absolute, {qint64(-5)}), QVariant(qint64(5)));
    EXPECT_FALSE(ds->LastFailed());
    ASSERT_TRUE(ds->Execute(QStringLiteral("ALTER TABLE t ADD COLUMN extra INTEGER")));
    // Six columns from the fixture and the added one make seven.
    EXPECT_EQ(ds->QueryRow(QStringLiteral("SELECT * FROM t WHERE n = ?"), {1}).size(), 7);
    EXPECT_EQ(ds->QueryArray(first).size(), 3);
}

TEST_F(DataSourceTest, AnAmountThatDidNotFitIsRefusedNotStored)
{
    ScriptedAnswerer script;
    // The product, 18446744073810, is about twice the largest amount that Decimal holds, so
    // wrapped carries the overflow value. Binding refuses it before the insert runs, and the
    // message names the parameter by its position, counted from 1.
    const Decimal wrapped = Decimal::fromString(u"18446744.07381") * Decimal::fromString(u"1000000");
    EXPECT_FALSE(ds->Execute(QStringLiteral("INSERT INTO t (importe) VALUES (?)"), {wrapped.toVariant()},
                             QStringLiteral("Error al insertar Documento: ")));
    EXPECT_TRUE(ds->LastFailed());
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM t")), QVariant(qint64(0)));
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.contains(QStringLiteral("Importe fuera de rango en el parámetro 1")))
        << script.records[0].text.toStdString();
}

// Qt's log lines while it lives.
class LogCapture {
public:
    // Qt's handler is a plain function without a context argument, so the lines have to be static.
    // Two captures alive at once would share them, and the newer one would clear the older one's
    // lines.
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    // Puts back the handler that was active before. Until then, lines are only collected and not
    // passed on to it.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    const QStringList& lines() const { return s_lines; }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text) { s_lines << text; }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(DataSourceTest, AStoredDateOutOfRangeReadsAsEmptyAndIsLogged)
{
    struct Case {
        const char* stored;
        const char* logged;
    };
    // The numbers are written into the SQL instead of being bound, so SQLite decides whether each
    // is an integer or a real. The extremes would overflow a careless conversion to a day count;
    // 2958466 is merely one past the last valid day.
    const Case cases[] = {
        {"1e300", "1.0000000000000001e+300"},
        {"-1e300", "-1.0000000000000001e+300"},
        {"9223372036854775807", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775808"},
        {"2958466", "2958466"},  // the day after 9999-12-31
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ds->Execute(QStringLiteral("DELETE FROM t")));
        ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO t (fecha) VALUES (%1)").arg(QLatin1String(c.stored))));
        LogCapture log;
        // The column read and both functions face the same bad number: the column gives no valid
        // date and the functions give NULL, without failing the query.
        const QVariantList row = ds->QueryRow(QStringLiteral("SELECT fecha, dtoc(fecha), year(fecha) FROM t"));
        ASSERT_EQ(row.size(), 3) << c.stored;
        EXPECT_FALSE(row[0].toDate().isValid()) << c.stored;
        EXPECT_FALSE(row[1].isValid()) << c.stored;
        EXPECT_FALSE(row[2].isValid()) << c.stored;
        ASSERT_FALSE(log.lines().isEmpty()) << c.stored;
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Fecha fuera de rango leída como vacía en ")))
            << log.lines().first().toStdString();
        EXPECT_TRUE(log.lines().last().endsWith(QLatin1String(c.logged))) << log.lines().last().toStdString();
    }
    // A day number as text, handed to the date functions.
    LogCapture log;
    EXPECT_FALSE(ds->QueryValue(QStringLiteral("SELECT dtoc('9223372036854775807')")).isValid());
    EXPECT_EQ(log.lines().size(), 1);
    // The first and the last day that a stored number may name still read.
    EXPECT_EQ(DayNumberToDate(kFirstDayNumber), QDate(1, 1, 1));
    EXPECT_EQ(DayNumberToDate(kLastDayNumber), QDate(9999, 12, 31));
    // The fraction is dropped, not rounded: rounding 44270.75 would give 16 March.
    EXPECT_EQ(DayNumberValueToDate(44270.75), QDate(2021, 3, 15));
}

}  // namespace
