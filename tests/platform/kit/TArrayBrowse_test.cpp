// The array grid: element k in column k, post-edit handlers, Escape, pictures and editors.
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/kit/Decimal.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"

namespace {

// Drives an array grid through simulated key presses and clicks, then checks what the model shows
// and what the array holds. The fixture's handlers log each value in handed before deciding
// whether to store it, so a test can tell a value handed over from a value kept. Tests open an
// editor with startEdit, change it, and end it with commit, which runs the event loop before the
// checks. The later tests cover rows, sorting and filtering, where a row's place on screen and its
// place in the array differ.
Decimal D(const char* text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// A small lines grid: code (text + button), description ("@!"), quantity, price, amount,
// SAT key (pick list); quantity and price handlers recompute the amount as a capture window does.
class LinesGrid : public ::testing::Test {
protected:
    // These values are both the grid column and the element's position in a row, so their order
    // must match the columns list and the row given to SetArray in SetUp.
    enum { Code, Description, Quantity, Price, Amount, Key };

    void SetUp() override
    {
        // Headers are read as UTF-8 because some hold accented letters.
        auto column = [](const char* header, CellEditor editor, const char* picture = "") {
            ArrayColumn c;
            c.header = QString::fromUtf8(header);
            c.editor = editor;
            c.picture = QString::fromLatin1(picture);
            return c;
        };
        QList<ArrayColumn> columns = {
            column("Equivalencia", CellEditor::TextButton),
            column("Descripción", CellEditor::Text, "@!"),
            column("Cantidad", CellEditor::Number, "#######.######"),
            column("Precio Unitario", CellEditor::Number, "###,###,###,###.##"),
            column("Importe", CellEditor::None, "###,###,###,###.##"),
            column("Cve. Pr/Se", CellEditor::PickList),
        };
        // The value is logged before the empty check, so an empty edit still leaves a trace in
        // handed while the cell keeps its old code.
        columns[Code].postEdit = [this](const QVariant& v) {
            handed << qMakePair(int(Code), v);
            if (!v.toString().isEmpty())
                grid.SetCell(grid.CurrentRow(), Code, v);
        };
        // The button writes into the open editor, not into the array. The text reaches the cell
        // only when the edit ends and the handler above runs.
        columns[Code].onButton = [this] { grid.SetEditorText(QStringLiteral("ART-7")); };
        // SetCell must come before recompute, which reads quantity and price back from the array;
        // the other way round the amount would use the old quantity.
        columns[Quantity].postEdit = [this](const QVariant& v) {
            handed << qMakePair(int(Quantity), v);
            grid.SetCell(grid.CurrentRow(), Quantity, v);
            recompute();
        };
        columns[Price].postEdit = [this](const QVariant& v) {
            handed << qMakePair(int(Price), v);
            grid.SetCell(grid.CurrentRow(), Price, v);
            recompute();
        };
        columns[Key].pickList = {QStringLiteral("01010101 No existe"), QStringLiteral("84111506 Servicios")};
        grid.SetColumns(columns);
        grid.SetAfterEdit([this] { ++afterEdits; });
        // Numbers are stored as Decimal inside the QVariant, the type that the handlers and
        // comparisons expect. The starting amount agrees with the other two: 2 x 10.50 = 21.
        grid.SetArray({{QStringLiteral("A1"), QStringLiteral("TORNILLO"), QVariant::fromValue(D("2")),
                        QVariant::fromValue(D("10.50")), QVariant::fromValue(D("21")), QString()}});
        grid.resize(900, 300);
        grid.show();
        // Focus is set only once the window is exposed, because the tests find the editors through
        // the application's focus widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }

    // Works on CurrentRow, which is an array position, so it also updates the right row when the
    // grid is sorted. With quantity 2 and price 3.34 it stores 6.68.
    void recompute()
    {
        const int row = grid.CurrentRow();
        const Decimal amount =
            Decimal::fromVariant(grid.Cell(row, Quantity)) * Decimal::fromVariant(grid.Cell(row, Price));
        grid.SetCell(row, Amount, QVariant::fromValue(amount));
    }

    // Enter ends the cell edit; the grid takes the value once the event loop runs.
    static void commit(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    QString shown(int column) const { return grid.model()->index(0, column).data().toString(); }

    // Returns whatever widget has the focus once the edit starts, so callers cast it to the editor
    // type they expect and check for null. The check here is an EXPECT because a fatal assertion
    // cannot be used in a function that returns a value.
    QWidget* startEdit(int column)
    {
        grid.SetCurrent(0, column);
        grid.EditCurrentCell();
        QWidget* editor = QApplication::focusWidget();
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    TArrayBrowse grid;
    QList<QPair<int, QVariant>> handed;
    // Counts edits that were accepted, with or without a handler on the column. A cancelled edit
    // leaves it alone.
    int afterEdits = 0;
};

TEST_F(LinesGrid, ColumnShowsItsElementByThePicture)
{
    EXPECT_EQ(shown(Code), QStringLiteral("A1"));
    EXPECT_EQ(shown(Price), QStringLiteral("10.50"));
    // The picture has six decimals, so a plain 2 is padded to 2.000000.
    EXPECT_EQ(shown(Quantity), QStringLiteral("2.000000"));
    EXPECT_EQ(shown(Amount), QStringLiteral("21.00"));
    EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, Amount)) & Qt::ItemIsEditable);
}

TEST_F(LinesGrid, EditedNumberGoesToTheHandlerRoundedToThePicture)
{
    auto* editor = qobject_cast<TMaskEdit*>(startEdit(Price));
    ASSERT_NE(editor, nullptr);
    // Selecting everything makes the typed digits replace 10.50 instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("3.335"));
    commit(editor);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].first, int(Price));
    // The rounding comes before the handler: 3.335 arrives as 3.34, and the amount is 2 x 3.34 =
    // 6.68. An unrounded price would have given 6.67.
    EXPECT_EQ(handed[0].second.value<Decimal>(), D("3.34"));
    EXPECT_EQ(shown(Amount), QStringLiteral("6.68")) << "the handler's recomputation is shown";
    EXPECT_EQ(afterEdits, 1);
}

TEST_F(LinesGrid, EscapeCancelsTheEditWithoutRunningAnyHandler)
{
    QWidget* editor = startEdit(Quantity);
    // A digit is typed first so that Escape has a real change to throw away.
    QTest::keyClicks(editor, QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(afterEdits, 0);
    EXPECT_EQ(shown(Quantity), QStringLiteral("2.000000"));
}

TEST_F(LinesGrid, HandlerDecidesWhatIsStored)
{
    // The code handler keeps the old code when the edited one is empty, yet it still runs.
    auto* editor = qobject_cast<QLineEdit*>(startEdit(Code));
    ASSERT_NE(editor, nullptr);
    editor->clear();
    commit(editor);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].second.toString(), QString());
    EXPECT_EQ(shown(Code), QStringLiteral("A1"));
}

TEST_F(LinesGrid, ButtonOfATextCellKeepsTheEditOpenAndItsTextIsHandedOver)
{
    startEdit(Code);
    auto* button = grid.viewport()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    // The focus widget is read again after the click: finding a line edit there shows that the
    // button did not end the edit.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("ART-7"));
    commit(edit);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(shown(Code), QStringLiteral("ART-7"));
}

TEST_F(LinesGrid, PickerWindowOpenedFromTheCellButtonLeavesTheEditOpen)
{
    grid.Column(Code).onButton = [this] {
        TForm picker(&grid);
        // The timer is set before ShowModal because that call blocks; its function then runs
        // inside the picker's own event loop.
        QTimer::singleShot(0, &picker, [&] {
            picker.activateWindow();
            (void)QTest::qWaitForWindowActive(&picker);
            grid.SetEditorText(QStringLiteral("ART-9"));
            picker.Close();
        });
        picker.ShowModal();
    };
    startEdit(Code);
    auto* button = grid.viewport()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
    EXPECT_TRUE(handed.isEmpty()) << "the edit did not end when the picker took the focus";
    // Asks the viewport for its focus widget, not the application, since the application's focus
    // may not be back in the grid's window yet. The editor gets the focus explicitly before Enter
    // is sent.
    auto* edit = qobject_cast<QLineEdit*>(grid.viewport()->focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    commit(edit);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].second.toString(), QStringLiteral("ART-9"));
}

TEST_F(LinesGrid, UpperCaseTextAndPickListEditors)
{
    auto* text = qobject_cast<QLineEdit*>(startEdit(Description));
    ASSERT_NE(text, nullptr);
    text->clear();
    QTest::keyClicks(text, QStringLiteral("tuerca"));
    commit(text);
    EXPECT_EQ(shown(Description), QStringLiteral("TUERCA")) << "a column without handler stores the value";

    auto* list = qobject_cast<QComboBox*>(startEdit(Key));
    ASSERT_NE(list, nullptr);
    // Index 1 is the second entry of the pick list, and the cell takes the whole entry, key and
    // description together.
    list->setCurrentIndex(1);
    commit(list);
    EXPECT_EQ(shown(Key), QStringLiteral("84111506 Servicios"));
    EXPECT_EQ(afterEdits, 2);
}

TEST_F(LinesGrid, KeyHandlerTakesItsKeysFirst)
{
    // Returning true uses the key up; returning false lets the grid treat it as usual, which the X
    // below depends on.
    grid.SetKeyHandler([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ControlModifier)) {
            grid.AppendRow();
            return true;
        }
        return false;
    });
    grid.SetCurrent(0, Description);
    QTest::keyClick(&grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid.RowCount(), 2);
    QTest::keyClick(&grid, Qt::Key_X);  // other keys still start the cell edit
    EXPECT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
}

TEST_F(LinesGrid, RowsAppendAndDelete)
{
    grid.AppendRow();
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_FALSE(grid.Cell(1, Code).isValid());
    grid.SetCell(1, Key, QStringLiteral("X"));  // a short row grows to the element
    // Key is 5, so writing that element into the empty row leaves it with 6 elements.
    EXPECT_EQ(grid.Array()[1].size(), Key + 1);
    grid.DeleteRow(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(0, Key).toString(), QStringLiteral("X"));
}

TEST_F(LinesGrid, SortAndFilterBarChangeOnlyWhatIsShown)
{
    // With prices 10.50, 3 and 100, number order is 3, 10.50, 100, while text order would be
    // 10.50, 100, 3. The sort checks below can therefore tell the two apart.
    grid.AppendRow({QStringLiteral("B2"), QStringLiteral("TUERCA"), QVariant::fromValue(D("1")),
                    QVariant::fromValue(D("3")), QVariant::fromValue(D("3")), QString()});
    grid.AppendRow({QStringLiteral("C3"), QStringLiteral("ARANDELA"), QVariant::fromValue(D("1")),
                    QVariant::fromValue(D("100")), QVariant::fromValue(D("100")), QString()});
    // Walks the rows as shown and turns each place into an array row with ArrayRowAt, so the
    // result reflects both sorting and filtering.
    auto shownCodes = [this] {
        QStringList codes;
        for (int r = 0; r < grid.ShownRowCount(); ++r)
            codes << grid.Cell(grid.ArrayRowAt(r), Code).toString();
        return codes;
    };

    grid.SortBy(Price);
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2", "C3"})) << "sorting is off until asked";
    grid.SetSortable(true);
    QHeaderView* header = grid.horizontalHeader();
    const int x = header->sectionViewportPosition(Price) + header->sectionSize(Price) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(shownCodes(), (QStringList{"B2", "A1", "C3"})) << "numbers sort as numbers";
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(shownCodes(), (QStringList{"C3", "A1", "B2"}));

    // The row shown first is the last of the array: handlers still get array positions.
    grid.SetCurrent(2, Price);
    EXPECT_EQ(grid.CurrentRow(), 2);
    grid.EditCurrentCell();
    auto* price = qobject_cast<TMaskEdit*>(QApplication::focusWidget());
    ASSERT_NE(price, nullptr);
    price->setText(QStringLiteral("2"));
    commit(price);
    // Row 2 is C3 with quantity 1, so the new price 2 gives 1 x 2 = 2.
    EXPECT_EQ(Decimal::fromVariant(grid.Cell(2, Amount)), D("2")) << "the edited row is the array's row 2";
    EXPECT_EQ(grid.Array()[0][Code].toString(), QStringLiteral("A1")) << "the array keeps its order";

    grid.SetFilterBarVisible(true);
    grid.SetFilterText(Description, QStringLiteral("tu%"));
    EXPECT_EQ(shownCodes(), QStringList{QStringLiteral("B2")}) << "cells that begin with it, any case";
    grid.SetFilterText(Description, QString());
    // C3 now costs 2 and drops out, while A1 at 10.50 and B2 at 3 stay in the descending order set
    // by the second click. RowCount still counts the whole array.
    grid.SetFilterText(Price, QStringLiteral(">=3"));
    EXPECT_EQ(shownCodes(), (QStringList{"A1", "B2"}));
    EXPECT_EQ(grid.RowCount(), 3);
}

}  // namespace
