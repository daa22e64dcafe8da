/*
 * Checks TSQLQuery, a cursor over a SELECT whose rows can be edited, appended and deleted, against
 * a real SQLite file. An edit goes through Edit() or Append(), then FieldPut() into a buffer, then
 * Update(), which compares the assigned columns with what the query read before it writes them.
 * Two connections share the file: the query works on one, while the other plays a second user and
 * reads back what was really stored. Failures show up as messages gathered by a ScriptedAnswerer.
 * The model tests go through the same cursor from the side of a Qt view.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "support/QtPrinters.h"

namespace {

// A small customers table, and a second connection standing for another window or user.
class SQLQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("c.db"));
        QFile(path).open(QIODevice::WriteOnly);  // an empty file is an empty database
        ds = DataSource::Open(path);
        ASSERT_TRUE(ds);
        ASSERT_TRUE(ds->Execute(
            QStringLiteral("CREATE TABLE clientes (RFC VARCHAR(13), NOMBRE VARCHAR(60), ALTA DATE, ACTIVO LOGICAL,"
                           " SALDO NUMERIC, NOTAS TEXT)")));
        // ACTIVO, SALDO and the missing ALTA of the third row are picked so that filters, orders
        // and NULL checks below can tell the rows apart. Tests refer to the rows by RFC, which
        // sorts in the order of insertion.
        const QVariantList rows[] = {
            {QStringLiteral("AAA010101AAA"), QStringLiteral("Alfa"), QDate(2020, 1, 2), true, 10.5, QString()},
            {QStringLiteral("BBB010101BBB"), QStringLiteral("Beta"), QDate(2021, 2, 3), false, 0, QString()},
            {QStringLiteral("CCC010101CCC"), QStringLiteral("Gama"), QVariant(), true, 7, QString()},
        };
        for (const QVariantList& r : rows)
            ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?, ?, ?)"), r));
        other = DataSource::Open(path);
        ASSERT_TRUE(other);
    }

    // Reads through the second connection, so a value still held in an open transaction on ds
    // would not be seen. The result is an invalid QVariant both when no row has that RFC and when
    // the column is NULL; the tests use both. The column name is part of the SQL text because a
    // name can't be bound as a parameter, while rfc is bound.
    QVariant stored(const QString& column, const QString& rfc)
    {
        return other->QueryValue(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM clientes WHERE RFC = ?"),
                                 {rfc});
    }

    // dir comes first so that it is destroyed last: members go in reverse order, and both
    // connections must close before the folder with the database is removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DataSource> ds;
    std::unique_ptr<DataSource> other;
};

TEST_F(SQLQueryTest, OpensAndWalksTheRowsWithFieldsByName)
{
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes order by NOMBRE desc"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.TableName(), QStringLiteral("clientes"));
    EXPECT_EQ(q.FieldNames().first(), QStringLiteral("RFC"));
    QStringList names;
    // Field names are matched without case: "nombre" finds NOMBRE. Skip() past the last row is
    // what makes IsEof() true and ends the loop.
    for (q.GoTop(); !q.IsEof(); q.Skip())
        names << q.FieldGet(QStringLiteral("nombre")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Gama"), QStringLiteral("Beta"), QStringLiteral("Alfa")}));
    // Positions count from 0, so row 2 is the last of three, Alfa, and GoTo(3) is refused.
    ASSERT_TRUE(q.GoTo(2));
    EXPECT_EQ(q.FieldGet(QStringLiteral("ALTA")), QVariant(QDate(2020, 1, 2)));
    EXPECT_EQ(q.FieldGet(QStringLiteral("activo")), QVariant(true));
    EXPECT_FALSE(q.GoTo(3));
    // Five rows back from here lies before the first row, so the move fails and leaves the cursor
    // at the beginning with IsBof() set.
    EXPECT_FALSE(q.Skip(-5));
    EXPECT_TRUE(q.IsBof());
}

TEST_F(SQLQueryTest, EditWritesBackOnlyTheAssignedColumnsByRowId)
{
    // NOMBRE is selected under another name, so Update() has to write to the stored column behind
    // the alias.
    TSQLQuery q(ds.get(), QStringLiteral("select RFC, NOMBRE as Nombre, ALTA, ACTIVO from clientes order by RFC"));
    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.GoTo(1));
    // Two signals are expected: Browse to Edit, then back to Browse. The FieldPut() calls in
    // between must not add any.
    QSignalSpy states(&q, &TSQLQuery::stateChanged);
    ASSERT_TRUE(q.Edit());
    EXPECT_EQ(q.State(), TSQLQuery::State::Edit);
    q.FieldPut(QStringLiteral("Nombre"), QStringLiteral("Beta Nueva"));
    q.FieldPut(QStringLiteral("ALTA"), QDate(2022, 5, 6));
    q.FieldPut(QStringLiteral("ACTIVO"), true);
    EXPECT_EQ(q.FieldGet(QStringLiteral("nombre")), QVariant(QStringLiteral("Beta Nueva"))) << "edit buffer";
    // Another user meanwhile changes a column this edit does not write: no conflict.
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE clientes SET SALDO = 99 WHERE RFC = 'BBB010101BBB'")));
    // The other user's SALDO must survive: writing the whole row back would put the old 0 over the
    // 99.
    ASSERT_TRUE(q.Update());
    EXPECT_EQ(q.State(), TSQLQuery::State::Browse);
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("BBB010101BBB")), QVariant(QStringLiteral("Beta Nueva")));
    EXPECT_EQ(stored(QStringLiteral("ALTA"), QStringLiteral("BBB010101BBB")), QVariant(QDate(2022, 5, 6)));
    EXPECT_EQ(stored(QStringLiteral("SALDO"), QStringLiteral("BBB010101BBB")).toInt(), 99);
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("AAA010101AAA")), QVariant(QStringLiteral("Alfa")));
    EXPECT_EQ(q.FieldGet(QStringLiteral("Nombre")), QVariant(QStringLiteral("Beta Nueva")));
    EXPECT_EQ(q.FieldGet(QStringLiteral("ALTA")), QVariant(QDate(2022, 5, 6)));
    // The second edit of the same row checks against what the first one wrote.
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("Nombre"), QStringLiteral("Beta 3"));
    EXPECT_TRUE(q.Update());
}

TEST_F(SQLQueryTest, TextPutIntoTypedColumnsIsStoredAsTheirType)
{
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes order by RFC"));
    ASSERT_TRUE(q.Open());
    // The type is that of the column, not of the value put: the same kind of text ends as a date,
    // a logical, a number or plain text. Dates are taken year first or day first, so "01/03/2024"
    // is 1 March. An unfilled date mask is stored as NULL, a thousands comma is dropped, and text
    // columns keep their blanks and zeros.
    struct Case {
        const char* field;
        const char* text;
        QVariant stored;
    };
    const Case cases[] = {
        {"ALTA", "2024/02/29", QDate(2024, 2, 29)},
        {"ALTA", "01/03/2024", QDate(2024, 3, 1)},
        {"ALTA", "  /  /    ", QVariant()},
        {"ACTIVO", "F", false},
        {"ACTIVO", ".T.", true},
        {"SALDO", "1,234.50", 1234.5},
        {"NOMBRE", " 007 ", QStringLiteral(" 007 ")},
    };
    // The cursor never moves, so every round edits the row AAA010101AAA, and each Update() must
    // leave it ready for the next Edit().
    for (const Case& c : cases) {
        ASSERT_TRUE(q.Edit());
        q.FieldPut(QString::fromLatin1(c.field), QString::fromLatin1(c.text));
        ASSERT_TRUE(q.Update()) << c.field << " " << c.text;
        EXPECT_EQ(stored(QString::fromLatin1(c.field), QStringLiteral("AAA010101AAA")), c.stored)
            << c.field << " " << c.text;
    }
}

TEST_F(SQLQueryTest, RefusesAnUpdateOfARowChangedOrDeletedMeanwhile)
{
    ScriptedAnswerer script;
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes order by RFC"));
    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.GoTo(0));
    // This change comes before Edit(), yet it must still be found: the comparison is with the
    // values the query read earlier, not with those stored when the edit begins.
    ASSERT_TRUE(
        other->Execute(QStringLiteral("UPDATE clientes SET NOMBRE = 'Otro', SALDO = 1 WHERE RFC = 'AAA010101AAA'")));
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("NOMBRE"), QStringLiteral("Mio"));
    q.FieldPut(QStringLiteral("SALDO"), 2);
    // ACTIVO was not touched by the other user, so the message leaves it out, but it is not
    // written either: one conflict refuses the whole update.
    q.FieldPut(QStringLiteral("ACTIVO"), false);
    EXPECT_FALSE(q.Update());
    EXPECT_TRUE(ds->LastFailed());
    EXPECT_EQ(q.State(), TSQLQuery::State::Edit) << "the caller decides to cancel";
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("AAA010101AAA")), QVariant(QStringLiteral("Otro")));
    EXPECT_EQ(stored(QStringLiteral("ACTIVO"), QStringLiteral("AAA010101AAA")), QVariant(true)) << "nothing written";
    // Cancel() drops the buffer and shows the row as the query read it, so the field says Alfa
    // although Otro is now stored.
    q.Cancel();
    EXPECT_EQ(q.FieldGet(QStringLiteral("NOMBRE")), QVariant(QStringLiteral("Alfa")));

    ASSERT_TRUE(q.GoTo(1));
    // With the row gone there are no fields to compare, so the refusal has its own message.
    ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM clientes WHERE RFC = 'BBB010101BBB'")));
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("NOMBRE"), QStringLiteral("Mio"));
    EXPECT_FALSE(q.Update());
    EXPECT_EQ(other->QueryValue(QStringLiteral("SELECT count(*) FROM clientes")), QVariant(qint64(2)));

    // One message for each refused Update(), in order.
    ASSERT_EQ(script.records.size(), 2);
    EXPECT_EQ(script.records[0].kind, MsgKind::Alert);
    EXPECT_EQ(script.records[0].text,
              QStringLiteral("The fields: NOMBRE, SALDO have changed after the 'Edit' operation, 'Update' canceled"));
    EXPECT_EQ(script.records[1].text, QStringLiteral("Row deleted after the 'Edit' operation, 'Update' canceled"));
    EXPECT_FALSE(ds->InTransaction()) << "the check's transaction is closed";
}

TEST_F(SQLQueryTest, AppendInsertsTheAssignedColumnsAsTheLastRowAndDeleteRemovesByRowId)
{
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes"));
    ASSERT_TRUE(q.Open());
    QSignalSpy states(&q, &TSQLQuery::stateChanged);
    ASSERT_TRUE(q.Append());
    // The new row starts with nothing in it, so a field reads as NULL until it is assigned.
    EXPECT_FALSE(q.FieldGet(QStringLiteral("RFC")).isValid());
    q.FieldPut(QStringLiteral("RFC"), QStringLiteral("DDD010101DDD"));
    q.FieldPut(QStringLiteral("ALTA"), QDate(2023, 1, 1));
    ASSERT_TRUE(q.Update());
    EXPECT_EQ(states.count(), 2) << "append, then browse again";
    EXPECT_EQ(q.State(), TSQLQuery::State::Browse);
    // The new row goes to the end without running the statement again: with three rows before it,
    // its position is 3.
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldGet(QStringLiteral("RFC")), QVariant(QStringLiteral("DDD010101DDD")));
    EXPECT_EQ(q.FieldGet(QStringLiteral("ALTA")), QVariant(QDate(2023, 1, 1)));
    EXPECT_FALSE(q.FieldGet(QStringLiteral("NOMBRE")).isValid()) << "unassigned columns stay NULL";
    // The query must learn the row id of what it inserted, since later edits and deletes of that
    // row find it by this id.
    EXPECT_EQ(q.RowId(3), ds->LastInsertRowId());

    // Row 1 is BBB. Once it is deleted, CCC moves up to position 1 and the cursor stays there.
    // Four rows less one leave three, both in the query and in the table.
    ASSERT_TRUE(q.GoTo(1));
    ASSERT_TRUE(q.Delete());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldGet(QStringLiteral("RFC")), QVariant(QStringLiteral("CCC010101CCC"))) << "the next row is current";
    EXPECT_FALSE(stored(QStringLiteral("RFC"), QStringLiteral("BBB010101BBB")).isValid());
    EXPECT_EQ(other->QueryValue(QStringLiteral("SELECT count(*) FROM clientes")), QVariant(qint64(3)));
}

TEST_F(SQLQueryTest, AFailingWriteIsReportedAndLeavesTheRowAsStored)
{
    ScriptedAnswerer script;
    // The trigger fires only for an UPDATE that assigns NOMBRE, so the failure comes from the
    // write itself and not from the conflict check. RAISE(ABORT) undoes the statement but leaves
    // an open transaction open, so Update() has to end it itself, as the InTransaction() check
    // shows.
    ASSERT_TRUE(
        ds->Execute(QStringLiteral("CREATE TRIGGER no_vacio BEFORE UPDATE OF NOMBRE ON clientes WHEN NEW.NOMBRE = ''"
                                   " BEGIN SELECT RAISE(ABORT, 'nombre vacio'); END")));
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes order by RFC"));
    ASSERT_TRUE(q.Open());
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("NOMBRE"), QStringLiteral(""));
    EXPECT_FALSE(q.Update());
    EXPECT_TRUE(ds->LastFailed()) << "the failure stays visible to the caller";
    EXPECT_FALSE(ds->InTransaction());
    // The text is only checked at its end, where the database's own message and code stand.
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.endsWith(QStringLiteral("nombre vacio (1811)")))
        << script.records[0].text.toStdString();
    q.Cancel();
    EXPECT_EQ(q.FieldGet(QStringLiteral("NOMBRE")), QVariant(QStringLiteral("Alfa")));
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("AAA010101AAA")), QVariant(QStringLiteral("Alfa")));
}

TEST_F(SQLQueryTest, ExpressionsJoinsAndGroupsAreReadOnly)
{
    ASSERT_TRUE(ds->Execute(QStringLiteral("CREATE TABLE otra (RFC TEXT, X TEXT)")));
    // Being updatable is settled twice: for the statement, which reads one table row by row, and
    // for each column. RFC is a plain column and can be written; FECHA is computed, so there is
    // nowhere to store a value put into it. dtoc is not one of SQLite's own functions, so this
    // also needs the connection to supply it; it writes the day first.
    TSQLQuery expr(ds.get(),
                   QStringLiteral("select RFC, dtoc(ALTA) as FECHA, NOMBRE || '*' as N2 from clientes order by RFC"));
    ASSERT_TRUE(expr.Open());
    EXPECT_TRUE(expr.IsUpdatable());
    EXPECT_TRUE(expr.IsFieldWritable(0));
    EXPECT_FALSE(expr.IsFieldWritable(1));
    EXPECT_EQ(expr.FieldGet(QStringLiteral("FECHA")), QVariant(QStringLiteral("02/01/2020")));

    // A row of a join, a group or a distinct list doesn't stand for one stored row of one table,
    // so there is no row id to write back to. Edit() and Append() must both refuse before any
    // value is put.
    for (const char* sql :
         {"select c.RFC, o.X from clientes c join otra o on o.RFC = c.RFC",
          "select ACTIVO, count(*) from clientes group by ACTIVO", "select distinct ACTIVO from clientes"}) {
        TSQLQuery q(ds.get(), QString::fromLatin1(sql));
        ASSERT_TRUE(q.Open()) << sql;
        EXPECT_FALSE(q.IsUpdatable()) << sql;
        EXPECT_FALSE(q.Edit()) << sql;
        EXPECT_FALSE(q.Append()) << sql;
    }
}

TEST_F(SQLQueryTest, LongValuesAreReadOnDemandAndStillChecked)
{
    ScriptedAnswerer script;
    // 20,013 characters: 6 for the opening tag, 20,000 for the body and 7 for the closing tag.
    const QString xml = QStringLiteral("<cfdi>") + QString(20000, u'x') + QStringLiteral("</cfdi>");
    ASSERT_TRUE(ds->Execute(QStringLiteral("UPDATE clientes SET NOTAS = ? WHERE RFC = 'AAA010101AAA'"), {xml}));
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes order by RFC"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldGet(QStringLiteral("NOTAS")), QVariant(xml));
    ASSERT_TRUE(q.Edit());
    // The new value differs from the old one only by its last character, so a write or a check
    // that looked only at the start would not notice it.
    q.FieldPut(QStringLiteral("NOTAS"), xml + QStringLiteral("1"));
    ASSERT_TRUE(q.Update());
    EXPECT_EQ(q.FieldGet(QStringLiteral("NOTAS")), QVariant(xml + QStringLiteral("1")));
    // Changed by someone else: the long value's check refuses the edit.
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE clientes SET NOTAS = NOTAS || '2' WHERE RFC = 'AAA010101AAA'")));
    // The query still holds the text ending in "1", while the stored one now ends in "12". The
    // short new value makes no difference: the check compares the old values.
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("NOTAS"), QStringLiteral("corto"));
    EXPECT_FALSE(q.Update());
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.startsWith(QStringLiteral("The fields: NOTAS have changed")));
}

TEST_F(SQLQueryTest, FailingSelectIsReportedWithTheStatementAndGivesNoRows)
{
    ScriptedAnswerer script;
    TSQLQuery q(ds.get(), QStringLiteral("select * from nada"));
    // A failed Open() leaves a query that can still be asked: no rows, at the end, an empty model
    // and no edit.
    EXPECT_FALSE(q.Open());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.IsEof());
    EXPECT_FALSE(q.Edit());
    EXPECT_EQ(q.Model()->rowCount(), 0);
    ASSERT_EQ(script.records.size(), 1);
    // The message holds the statement, an empty line, then the database's text with its code in
    // parentheses.
    EXPECT_EQ(script.records[0].text, QStringLiteral("select * from nada\r\n\r\nno such table: nada (1)"));

    TSQLQuery quiet(ds.get(), QStringLiteral("select * from nada"));
    // This silences the message only; Open() still returns false, and the count of records stays
    // at one.
    quiet.SetShowErrors(false);
    EXPECT_FALSE(quiet.Open());
    EXPECT_EQ(script.records.size(), 1);
}

TEST_F(SQLQueryTest, RequeryKeepsThePositionAndSeesNewRows)
{
    // The value for the parameter is kept, so Requery() can run the statement again with it.
    TSQLQuery q(ds.get(), QStringLiteral("select * from clientes where ACTIVO = ? order by RFC"), {true});
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.RecordCount(), 2);
    ASSERT_TRUE(q.GoTo(1));
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE clientes SET ACTIVO = 1")));
    ASSERT_TRUE(q.Requery());
    EXPECT_EQ(q.RecordCount(), 3);
    // The position is kept by number, not by row: row 1 was CCC, and now that BBB is active too,
    // row 1 is BBB.
    EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(SQLQueryTest, FilterAndOrderLaidOverTheStatementKeepRowsUpdatable)
{
    ScriptedAnswerer script;
    TSQLQuery q(ds.get(), QStringLiteral("select RFC, NOMBRE as Cliente, SALDO from clientes where ACTIVO = ?"),
                {true});
    // The filter goes around the statement as an outer SELECT, so it uses the result's names, such
    // as Cliente, and its values are bound after the statement's own. Of the two active rows, Gama
    // matches "%ma" and Alfa has a SALDO of 10.5, above 8. Beta is out, being inactive.
    q.SetFilter(QStringLiteral("Cliente LIKE ? OR SALDO > ?"), {QStringLiteral("%ma"), 8});
    q.SetOrder(QStringLiteral("Cliente"), true);
    ASSERT_TRUE(q.Open());
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldGet(QStringLiteral("Cliente")), QVariant(QStringLiteral("Gama")));
    EXPECT_TRUE(q.IsUpdatable());
    ASSERT_TRUE(q.Edit());
    // The alias must lead back to NOMBRE even through the outer SELECT.
    q.FieldPut(QStringLiteral("Cliente"), QStringLiteral("Gamma"));
    ASSERT_TRUE(q.Update());
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("CCC010101CCC")), QVariant(QStringLiteral("Gamma")));

    // The new order and the removed filter take effect with Requery(). By rising SALDO, CCC with 7
    // comes before AAA with 10.5.
    q.SetOrder(QStringLiteral("SALDO"));
    q.SetFilter({});
    ASSERT_TRUE(q.Requery());
    EXPECT_EQ(q.RecordCount(), 2);
    ASSERT_TRUE(q.GoTop());
    EXPECT_EQ(q.FieldGet(QStringLiteral("RFC")), QVariant(QStringLiteral("CCC010101CCC")));

    // A filter with an unknown column makes Requery() fail and empties the rows instead of keeping
    // the old ones on show. The message gives the full statement as sent, filter included.
    q.SetFilter(QStringLiteral("NADA = ?"), {1});
    EXPECT_FALSE(q.Requery());
    EXPECT_EQ(q.RecordCount(), 0);
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_TRUE(script.records[0].text.startsWith(QStringLiteral(
        "SELECT * FROM (select RFC, NOMBRE as Cliente, SALDO from clientes where ACTIVO = ?) WHERE NADA = ?")))
        << script.records[0].text.toStdString();
}

// Adds a thousand rows, more than the model hands out at once, so that reading in batches can be
// seen.
class SQLQueryModelTest : public SQLQueryTest {
protected:
    void SetUp() override
    {
        SQLQueryTest::SetUp();
        // One transaction for all the inserts spares a commit for each row. It must be committed
        // before a test starts, or the second connection would neither see the rows nor be able to
        // write.
        ASSERT_TRUE(ds->Begin());
        // Row i is R0000 to R0999, zero-padded so that the order as text is the order of the
        // numbers. Its date is i days after 1 January 2024, and even rows are active, which lets
        // the tests work out what any row holds.
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(
                ds->Execute(QStringLiteral("INSERT INTO clientes (RFC, NOMBRE, ALTA, ACTIVO) VALUES (?, ?, ?, ?)"),
                            {QStringLiteral("R%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("N%1").arg(i),
                             QDate(2024, 1, 1).addDays(i), i % 2 == 0}));
        ASSERT_TRUE(ds->Commit());
    }
};

TEST_F(SQLQueryModelTest, HandsRowsToViewsInBatchesAndFollowsTheCurrentRow)
{
    TSQLQuery q(ds.get(),
                QStringLiteral("select RFC, NOMBRE, ALTA, ACTIVO from clientes where RFC like 'R%' order by RFC"));
    ASSERT_TRUE(q.Open());
    QAbstractItemModel* m = q.Model();
    EXPECT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal), QVariant(QStringLiteral("NOMBRE")));
    // rowCount() tells how many rows the view has been given so far, not how many the query has;
    // it grows with fetchMore().
    EXPECT_LT(m->rowCount(), 1000);
    ASSERT_TRUE(m->canFetchMore({}));
    const int before = m->rowCount();
    m->fetchMore({});
    EXPECT_GT(m->rowCount(), before);
    // A view can only select a row it knows, so moving the cursor to row 900 must make the model
    // hand out at least 901 rows.
    ASSERT_TRUE(q.GoTo(900));
    EXPECT_GE(m->rowCount(), 901);
    while (m->canFetchMore({}))
        m->fetchMore({});
    EXPECT_EQ(m->rowCount(), 1000);

    // Row 3 holds 1 January plus three days. For display the date is text with the day first; for
    // editing it stays a QDate, so an editor gets the real type.
    EXPECT_EQ(m->data(m->index(3, 2)), QVariant(QStringLiteral("04/01/2024")));
    EXPECT_EQ(m->data(m->index(3, 2), Qt::EditRole), QVariant(QDate(2024, 1, 4)));
    // Row 2 is even and so active; a logical column shows as a check box.
    EXPECT_EQ(m->data(m->index(2, 3), Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(SQLQueryModelTest, RowsBeyondTheFirstBatchAreReadInTheStatementsOrderWhenAskedFor)
{
    ScriptedAnswerer script;
    TSQLQuery q(
        ds.get(),
        QStringLiteral("select RFC, NOMBRE, dtoc(ALTA) as FECHA from clientes where RFC like ? order by RFC desc"),
        {QStringLiteral("R%")});
    ASSERT_TRUE(q.Open());
    // The count is complete from the start, although the rows past the first batch have not been
    // read.
    EXPECT_EQ(q.RecordCount(), 1000);
    EXPECT_EQ(q.FieldGet(QStringLiteral("RFC")), QVariant(QStringLiteral("R0999")));
    // Rows not read yet show what is stored when they are first read.
    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE clientes SET NOMBRE = 'Cambiado' WHERE RFC = 'R0100'")));
    ASSERT_TRUE(other->Execute(QStringLiteral("DELETE FROM clientes WHERE RFC = 'R0050'")));
    // In descending order row n holds the number 999 - n, so row 899 is R0100 and row 949 is
    // R0050. R0100's date is 1 January plus 100 days, 10 April in a leap year.
    ASSERT_TRUE(q.GoTo(899));
    EXPECT_EQ(q.FieldGet(QStringLiteral("RFC")), QVariant(QStringLiteral("R0100")));
    EXPECT_EQ(q.FieldGet(QStringLiteral("NOMBRE")), QVariant(QStringLiteral("Cambiado")));
    EXPECT_EQ(q.FieldGet(QStringLiteral("FECHA")), QVariant(QStringLiteral("10/04/2024")));
    // A row deleted before it was read keeps its place, with empty fields, so the positions after
    // it don't shift. Edit() still begins on it; only Update() finds that the row is gone.
    ASSERT_TRUE(q.GoTo(949));
    EXPECT_FALSE(q.FieldGet(QStringLiteral("RFC")).isValid()) << "deleted before it was read";
    ASSERT_TRUE(q.Edit());
    q.FieldPut(QStringLiteral("NOMBRE"), QStringLiteral("x"));
    EXPECT_FALSE(q.Update());
    ASSERT_EQ(script.records.size(), 1);
    EXPECT_EQ(script.records[0].text, QStringLiteral("Row deleted after the 'Edit' operation, 'Update' canceled"));
}

TEST_F(SQLQueryModelTest, EditsInPlaceAndRevertsARefusedEdit)
{
    ScriptedAnswerer script;
    TSQLQuery q(ds.get(), QStringLiteral("select RFC, NOMBRE from clientes where RFC like 'R%' order by RFC"));
    ASSERT_TRUE(q.Open());
    QAbstractItemModel* m = q.Model();
    // setData() does a whole edit in one call: move to the row, Edit(), put the value, Update().
    // The new value is committed when it returns, as the second connection confirms.
    ASSERT_TRUE(m->setData(m->index(5, 1), QStringLiteral("Cinco")));
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("R0005")), QVariant(QStringLiteral("Cinco")));
    EXPECT_EQ(m->data(m->index(5, 1)), QVariant(QStringLiteral("Cinco")));

    ASSERT_TRUE(other->Execute(QStringLiteral("UPDATE clientes SET NOMBRE = 'Ajeno' WHERE RFC = 'R0006'")));
    // A view has no one to decide about a refused edit, so setData() cancels it itself and the
    // query is back in Browse, whereas a direct call of Update() leaves it in Edit.
    EXPECT_FALSE(m->setData(m->index(6, 1), QStringLiteral("Seis")));
    EXPECT_EQ(stored(QStringLiteral("NOMBRE"), QStringLiteral("R0006")), QVariant(QStringLiteral("Ajeno")));
    EXPECT_EQ(m->data(m->index(6, 1)), QVariant(QStringLiteral("N6"))) << "the cell shows the value it had";
    EXPECT_EQ(q.State(), TSQLQuery::State::Browse);
    EXPECT_EQ(script.records.size(), 1);
}

}  // namespace
