// The data grid over a query: columns, in-place editing, filter bar, header sort, delete.
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/FilterHeader.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TMaskEdit.h"
#include "support/QtPrinters.h"
#include "support/ScratchDatabase.h"

namespace {

// Runs a data grid over a query on a scratch table and checks each action twice where it matters:
// on the grid through shown and rfcs, and in the table through stored. The fixture fills four
// customers, opens the query ordered by rfc, gives the grid its columns and then the query, and
// waits for the window. Edits go through startEdit and endWith, which lets pending events run so
// that the save is finished before the checks. Grid and query share one current row, so filtering,
// sorting, editing and deleting on the grid act on the query's records.
class CustomersGrid : public ::testing::Test {
protected:
    // Positions in the list given to SetColumns, not field positions in the query; cell translates
    // one into the other.
    enum { Rfc, Nombre, Saldo };

    void SetUp() override
    {
        ASSERT_TRUE(ds);
        // The data is chosen to tell cases apart: Acme and acme differ in case, and the balances
        // 0, 99.5, 100 and 1500.25 sort differently as numbers and as text.
        const QVariantList rows[] = {
            {"AAA010101AAA", "Acme SA", 1500.25, QDate(2019, 1, 2)},
            {"BBB020202BBB", "Bolsas del Norte", 99.5, QDate(2020, 5, 6)},
            {"CCC030303CCC", "acme de Mexico", 100.0, QDate(2020, 7, 8)},
            {"DDD040404DDD", "Dulces", 0.0, QDate(2021, 1, 1)},
        };
        for (const QVariantList& row : rows)
            ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?)"), row));

        // The field alta is selected although no grid column names it, which gives the tests a
        // field that must stay hidden.
        query = std::make_unique<TSQLQuery>(
            ds.get(), QStringLiteral("select rfc, nombre, saldo, alta from clientes order by rfc"));
        ASSERT_TRUE(query->Open());
        // The first column asks for RFC while the query says rfc, so the tests also depend on
        // field names matching in any case.
        auto column = [](const char* header, const char* field, const char* picture = "") {
            DBColumn c;
            c.header = QString::fromUtf8(header);
            c.field = QString::fromLatin1(field);
            c.picture = QString::fromLatin1(picture);
            return c;
        };
        grid.SetColumns(
            {column("R.F.C.", "RFC"), column("Nombre", "nombre"), column("Saldo", "saldo", "9,999,999.99")});
        grid.SetQuery(query.get());
        grid.resize(700, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // The model has one column per query field, so the grid column's field name is looked up in
    // the query to get the model index.
    QModelIndex cell(int row, int column) const
    {
        return grid.model()->index(row, query->FieldIndex(grid.Column(column).field));
    }
    QString shown(int row, int column) const { return cell(row, column).data().toString(); }
    // Lists the first column row by row as shown, so one comparison checks both which rows are
    // left and their order.
    QStringList rfcs() const
    {
        QStringList out;
        for (int r = 0; r < grid.RowCount(); ++r)
            out << shown(r, Rfc);
        return out;
    }
    // Reads the table with a query of its own, so it shows what was really saved and not what the
    // grid displays. The field name is put into the text because a column name cannot be bound as
    // a parameter; the rfc is bound. When no row matches, the result is an invalid QVariant, which
    // the delete test uses.
    QVariant stored(const char* rfc, const char* field) const
    {
        return ds->QueryValue(QStringLiteral("select %1 from clientes where rfc = ?").arg(QLatin1String(field)),
                              {QString::fromLatin1(rfc)});
    }
    // The grid takes the focus and the cell becomes current before the edit starts; the focus
    // widget is then the cell's editor, which callers cast and check for null.
    QWidget* startEdit(int row, int column)
    {
        grid.setFocus();
        grid.setCurrentIndex(cell(row, column));
        grid.edit(cell(row, column));
        return QApplication::focusWidget();
    }
    static void endWith(QWidget* editor, Qt::Key key)
    {
        QTest::keyClick(editor, key);
        QApplication::processEvents();
    }

    // Collects the messages raised during a test. An empty records list after an edit shows that
    // saving raised none.
    ScriptedAnswerer answerer;
    ScratchDatabase ds{"CREATE TABLE clientes (rfc TEXT, nombre TEXT, saldo NUMERIC, alta DATE)"};
    // Members are destroyed in reverse order, so the grid goes before the query it shows, and the
    // query before the database it reads. Keep this order when adding members.
    std::unique_ptr<TSQLQuery> query;
    TDBBrowse grid;
};

TEST_F(CustomersGrid, ShowsItsColumnsInOrderWithHeadersAndPictures)
{
    QHeaderView* header = grid.horizontalHeader();
    const int alta = query->FieldIndex(QStringLiteral("alta"));
    EXPECT_TRUE(grid.isColumnHidden(alta)) << "a field no column names is not shown";
    // Shown position and field index are different things: the header is asked where the field's
    // section stands, and saldo must be third.
    EXPECT_EQ(header->visualIndex(query->FieldIndex(QStringLiteral("saldo"))), 2);
    EXPECT_EQ(grid.model()->headerData(query->FieldIndex(QStringLiteral("rfc")), Qt::Horizontal).toString(),
              QStringLiteral("R.F.C."));
    EXPECT_EQ(shown(0, Saldo), QStringLiteral("1,500.25"));
    EXPECT_EQ(shown(3, Saldo), QStringLiteral("0.00"));
    EXPECT_TRUE(cell(0, Saldo).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST_F(CustomersGrid, InPlaceEditIsSavedWhenTheCellEditEnds)
{
    grid.SetEditable(true);
    auto* text = qobject_cast<QLineEdit*>(startEdit(1, Nombre));
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("Bolsas del Sur"));
    endWith(text, Qt::Key_Return);
    EXPECT_EQ(stored("BBB020202BBB", "nombre").toString(), QStringLiteral("Bolsas del Sur"));
    EXPECT_EQ(shown(1, Nombre), QStringLiteral("Bolsas del Sur"));

    // A number is saved as the picture shows it.
    auto* number = qobject_cast<TMaskEdit*>(startEdit(1, Saldo));
    ASSERT_NE(number, nullptr);
    number->setText(QStringLiteral("12.345"));
    endWith(number, Qt::Key_Return);
    // The picture has two decimals, so 12.345 is stored as 12.35 and the table never holds more
    // digits than the user sees.
    EXPECT_EQ(Decimal::fromVariant(stored("BBB020202BBB", "saldo")), Decimal::fromString(u"12.35"));
    EXPECT_TRUE(answerer.records.isEmpty());
}

TEST_F(CustomersGrid, EscapeCancelsTheCellEdit)
{
    grid.SetEditable(true);
    auto* text = qobject_cast<QLineEdit*>(startEdit(0, Nombre));
    ASSERT_NE(text, nullptr);
    // The editor's text is changed before Escape, so an edit saved by mistake would show up in the
    // table as well as in the cell.
    text->setText(QStringLiteral("Otro"));
    endWith(text, Qt::Key_Escape);
    EXPECT_EQ(stored("AAA010101AAA", "nombre").toString(), QStringLiteral("Acme SA"));
    EXPECT_EQ(shown(0, Nombre), QStringLiteral("Acme SA"));
}

TEST_F(CustomersGrid, NotEditableUnlessAskedAndReadOnlyColumnsStaySo)
{
    EXPECT_FALSE(grid.model()->flags(cell(0, Nombre)) & Qt::ItemIsEditable);
    // The columns are read back from the grid, one is changed, and the list is set again, which
    // also shows that SetColumns works while a query is already attached.
    QList<DBColumn> columns = {grid.Column(Rfc), grid.Column(Nombre), grid.Column(Saldo)};
    columns[Rfc].readOnly = true;
    grid.SetColumns(columns);
    grid.SetEditable(true);
    // The column's readOnly wins over SetEditable(true), while its neighbour becomes editable.
    EXPECT_FALSE(grid.model()->flags(cell(0, Rfc)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.model()->flags(cell(0, Nombre)) & Qt::ItemIsEditable);
}

TEST_F(CustomersGrid, FilterBarCellsFilterByTheKindOfTheirColumn)
{
    grid.SetFilterBarVisible(true);
    ASSERT_NE(grid.FilterEdit(Nombre), nullptr);
    EXPECT_TRUE(grid.FilterEdit(Nombre)->isVisible());
    int applied = 0;
    QObject::connect(&grid, &TDBBrowse::filterApplied, [&] { ++applied; });

    struct Case {
        int column;
        const char* text;
        QStringList rfcs;
    };
    // Text ignores case; a closing % asks for a beginning and an opening % for an ending, so %sa
    // finds only Acme SA. A number with no operator means equal: 99.5 finds one row, while >=100
    // takes both 100 and 1500.25. An empty cell filters nothing.
    const Case cases[] = {
        {Nombre, "ACME", {"AAA010101AAA", "CCC030303CCC"}},
        {Nombre, "acme%", {"AAA010101AAA", "CCC030303CCC"}},
        {Nombre, "%sa", {"AAA010101AAA"}},
        {Saldo, ">=100", {"AAA010101AAA", "CCC030303CCC"}},
        {Saldo, "99.5", {"BBB020202BBB"}},
        {Rfc, "", {"AAA010101AAA", "BBB020202BBB", "CCC030303CCC", "DDD040404DDD"}},
    };
    for (const Case& c : cases) {
        // Cells combine, so text left over from the previous case would narrow this one; they are
        // all emptied first.
        for (int col = 0; col < grid.ColumnCount(); ++col)
            grid.FilterEdit(col)->clear();
        grid.SetFilterText(c.column, QString::fromLatin1(c.text));
        EXPECT_EQ(rfcs(), c.rfcs) << c.text;
    }
    EXPECT_GT(applied, 0);

    // Cells of several columns must all hold; typing in a cell and pressing Enter applies it.
    grid.FilterEdit(Nombre)->setText(QStringLiteral("acme"));
    // Nombre was filled without being applied, so Enter in this cell must apply both. Of the two
    // acme rows, 1500.25 fails <1000 and 100 passes.
    QLineEdit* saldo = grid.FilterEdit(Saldo);
    saldo->setFocus();
    QTest::keyClicks(saldo, QStringLiteral("<1000"));
    QTest::keyClick(saldo, Qt::Key_Return);
    EXPECT_EQ(rfcs(), QStringList{QStringLiteral("CCC030303CCC")});
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST_F(CustomersGrid, ColumnsKeepTheirWidthsWhenTheQueryRunsAgainAndNewQueriesAreSizedAnew)
{
    const int nombre = query->FieldIndex(QStringLiteral("nombre"));
    const int alta = query->FieldIndex(QStringLiteral("alta"));
    const QFontMetrics metrics(grid.font());
    EXPECT_GE(grid.columnWidth(nombre), metrics.horizontalAdvance(QStringLiteral("Bolsas del Norte")))
        << "a column without a width of its own is sized to what it holds";

    // A width the user gave survives filtering, clearing the filter, sorting and Requery, and so
    // do the hidden field and the columns' order.
    grid.setColumnWidth(nombre, 333);
    grid.SetFilterBarVisible(true);
    grid.SetSortable(true);
    // Each function changes the rows in its own way, and the step number in the messages tells
    // which one lost the layout. The filter is cleared in the second, so all four rows are back at
    // the end.
    const auto run = std::initializer_list<std::function<void()>>{
        [&] { grid.SetFilterText(Nombre, QStringLiteral("acme")); },
        [&] { grid.SetFilterText(Nombre, QString()); },
        [&] { grid.SortBy(Saldo); },
        [&] { query->Requery(); },
    };
    int step = 0;
    for (const auto& change : run) {
        change();
        EXPECT_EQ(grid.columnWidth(nombre), 333) << "step " << step;
        EXPECT_TRUE(grid.isColumnHidden(alta)) << "step " << step;
        EXPECT_EQ(grid.horizontalHeader()->visualIndex(query->FieldIndex(QStringLiteral("saldo"))), 2)
            << "step " << step;
        ++step;
    }
    EXPECT_EQ(grid.RowCount(), 4);

    // Another query is sized by its own rows.
    ASSERT_TRUE(
        ds->Execute(QStringLiteral("INSERT INTO clientes VALUES ('EEE050505EEE', ?, 1, NULL)"), {QString(80, u'W')}));
    // The new row's name of 80 letters is far wider than the others, so a width carried over from
    // the first query would be noticed.
    TSQLQuery other(ds.get(), QStringLiteral("select rfc, nombre, saldo, alta from clientes order by nombre desc"));
    ASSERT_TRUE(other.Open());
    grid.SetQuery(&other);
    EXPECT_GE(grid.columnWidth(nombre), metrics.horizontalAdvance(QString(80, u'W')));
    // The second query is local and ends before the grid does, so the grid has to let go of it
    // here.
    grid.SetQuery(nullptr);
}

TEST_F(CustomersGrid, EditingAFilteredRowStillSavesIt)
{
    grid.SetEditable(true);
    grid.SetFilterBarVisible(true);
    grid.SetFilterText(Nombre, QStringLiteral("dulces"));
    // Dulces is the fourth record of the table but row 0 once filtered, so the save must go to the
    // record and not to the row number.
    ASSERT_EQ(grid.RowCount(), 1);
    auto* text = qobject_cast<QLineEdit*>(startEdit(0, Nombre));
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("Dulces Finos"));
    endWith(text, Qt::Key_Return);
    EXPECT_EQ(stored("DDD040404DDD", "nombre").toString(), QStringLiteral("Dulces Finos"));
}

TEST_F(CustomersGrid, HeaderClickSortsAscendingThenDescending)
{
    QHeaderView* header = grid.horizontalHeader();
    const int saldo = query->FieldIndex(QStringLiteral("saldo"));
    // Clicks the middle of the saldo section. Its position is worked out at each click, so a
    // changed layout does not matter.
    auto clickHeader = [&] {
        const int x = header->sectionViewportPosition(saldo) + header->sectionSize(saldo) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    clickHeader();
    EXPECT_EQ(rfcs().first(), QStringLiteral("AAA010101AAA")) << "sorting is off until asked";

    grid.SetSortable(true);
    clickHeader();
    // Ascending by number: 0, 99.5, 100, 1500.25. As text, 99.5 would come last.
    EXPECT_EQ(rfcs(), (QStringList{"DDD040404DDD", "BBB020202BBB", "CCC030303CCC", "AAA010101AAA"}));
    clickHeader();
    EXPECT_EQ(rfcs(), (QStringList{"AAA010101AAA", "CCC030303CCC", "BBB020202BBB", "DDD040404DDD"}));
    EXPECT_TRUE(grid.SortDescending());
}

TEST_F(CustomersGrid, DeletesTheHighlightedRowWhenTheQuestionAgrees)
{
    bool agree = false;
    int asked = 0;
    // The function reads agree by reference, so the same question first says no and then yes. The
    // counter shows that it was asked both times.
    grid.SetBeforeDelete([&] {
        ++asked;
        return agree;
    });
    grid.setCurrentIndex(cell(2, Rfc));
    EXPECT_FALSE(grid.DeleteCurrent());
    EXPECT_EQ(ds->QueryValue(QStringLiteral("select count(*) from clientes")).toInt(), 4);

    agree = true;
    EXPECT_TRUE(grid.DeleteCurrent());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(stored("CCC030303CCC", "rfc").isValid());
    EXPECT_EQ(rfcs(), (QStringList{"AAA010101AAA", "BBB020202BBB", "DDD040404DDD"}));
}

TEST_F(CustomersGrid, MultiSelectTakesCtrlAndShiftClicks)
{
    // Aims at the centre of the row's Nombre cell in viewport coordinates, where the grid receives
    // its mouse events.
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, mods, grid.visualRect(cell(row, Nombre)).center());
    };
    click(0, {});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{2})) << "one row at a time until asked";

    grid.SetMultiSelect(true);
    // A plain click starts a new selection, so the rows from the first half of the test do not
    // count.
    click(0, {});
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid.SelectedRows(), (QList<int>{0, 2}));
    click(3, Qt::ShiftModifier);  // extends from the last row clicked
    EXPECT_TRUE(grid.SelectedRows().contains(2) && grid.SelectedRows().contains(3));
    EXPECT_EQ(grid.CurrentRow(), 3);
}

TEST_F(CustomersGrid, GridAndQueryShareTheCurrentRow)
{
    grid.setCurrentIndex(cell(2, Nombre));
    // Rows and record numbers both start at 0, so row 2 is the third customer. The second half
    // goes the other way: moving the query moves the grid.
    EXPECT_EQ(query->RecNo(), 2);
    EXPECT_EQ(query->FieldGet(QStringLiteral("rfc")).toString(), QStringLiteral("CCC030303CCC"));
    query->GoTo(1);
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

}  // namespace
