// The window parts the windows share: tool rows, the foot row and the grid-column builders.
#include "platform/kit/Bitmaps.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/WindowParts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

// The tools are given in two forms: through BitmapTool with a caption as its last argument, and as
// a plain brace list with a ready bitmap and no caption.
TEST(WindowParts, ToolRowKeepsTheOrderRunsEachToolAndNamesButtonsWithoutImage)
{
    QWidget window;
    QStringList ran;
    // Filled by MakeToolRow in the order of the tools, so made[0] is Agregar and made[1] is
    // Editar.
    QList<QToolButton*> made;
    QHBoxLayout* row =
        MakeToolRow(&window,
                    {BitmapTool(
                         QStringLiteral("oBtnAgregar"), QStringLiteral("sin-imagen"), QStringLiteral("Agrega"),
                         [&] { ran << QStringLiteral("agregar"); }, QStringLiteral("Agregar")),
                     {QStringLiteral("oBtnEditar"), Bitmap(QStringLiteral("editar")), QStringLiteral("Edita"),
                      [&] { ran << QStringLiteral("editar"); }}},
                    &made);
    // The window takes ownership of the layout here, so the row goes with the window and needs no
    // delete.
    window.setLayout(row);
    // Asserted, not expected: the lines below index made[0] and made[1] and would run past a
    // shorter list.
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->objectName(), QStringLiteral("oBtnAgregar"));
    EXPECT_EQ(made[0]->text(), QStringLiteral("Agregar")) << "a button without image shows its name";
    EXPECT_EQ(made[0]->toolTip(), TitledToolTip(QStringLiteral("Agrega")));
    EXPECT_TRUE(made[1]->text().isEmpty()) << "a button with an image shows no caption";
    EXPECT_EQ(made[1]->toolTip(), QStringLiteral("Edita"));
    // Clicked in reverse, so ran must end as editar, agregar; buttons bound to each other's action
    // would give the opposite order.
    made[1]->click();
    made[0]->click();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("editar"), QStringLiteral("agregar")}));
    EXPECT_EQ(row->indexOf(made[0]), 0);
    EXPECT_EQ(row->indexOf(made[1]), 1);
    EXPECT_EQ(row->count(), 3) << "the free space follows the tools";
}

TEST(WindowParts, FootRowPressesItsButtonsToTheRight)
{
    QWidget window;
    auto* editar = new QPushButton(QStringLiteral("&Editar"), &window);
    auto* salir = new QPushButton(QStringLiteral("&Salir"), &window);
    QHBoxLayout* row = MakeButtonRow({editar, salir});
    window.setLayout(row);
    ASSERT_EQ(row->count(), 3);
    // spacerItem() is null for an item that holds a widget, so this shows that item 0 is free
    // space, with the buttons after it at 1 and 2.
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->indexOf(editar), 1);
    EXPECT_EQ(row->indexOf(salir), 2);
}

// A data-grid column is shown only, edited by the editor its values call for, or edited by its
// own editor; the builders give each of the three.
TEST(GridColumns, BuildersGiveTheThreeWaysOfEditingADataColumn)
{
    struct Case {
        const char* what;
        DBColumn column;
        bool readOnly;
        CellEditor editor;
    };
    // readOnly and editor together tell the three ways apart: false with None leaves the choice to
    // the values, true with None is shown only, false with an editor uses that editor. So
    // Edit(None) has to set readOnly, and ReadOnly() after Edit(Text) has to put the editor back
    // to None.
    const Case cases[] = {
        {"as the values call for", FieldColumn("Folio", "FOLIO"), false, CellEditor::None},
        {"shown only", FieldColumn("Serie", "SERIE").ReadOnly(), true, CellEditor::None},
        {"no editor is shown only", FieldColumn("Id", "ID").Edit(CellEditor::None), true, CellEditor::None},
        {"its own editor", FieldColumn("Acceso", "ACCESO").Edit(CellEditor::PickList, {"SI", "NO"}), false,
         CellEditor::PickList},
        {"read-only after an editor", FieldColumn("Tipo", "TIPO").Edit(CellEditor::Text).ReadOnly(), true,
         CellEditor::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.column.readOnly, c.readOnly) << c.what;
        EXPECT_EQ(c.column.editor, c.editor) << c.what;
    }
    const DBColumn tipo = FieldColumn("Tipo", "TIPO").Edit(CellEditor::PickList, {"A", "B"}).Width(100).Hidden();
    EXPECT_EQ(tipo.header, QStringLiteral("Tipo"));
    EXPECT_EQ(tipo.field, QStringLiteral("TIPO"));
    EXPECT_EQ(tipo.pickList, (QStringList{"A", "B"}));
    EXPECT_EQ(tipo.width, 100);
    EXPECT_FALSE(tipo.visible);
    // Array columns chain in the same way, with a picture and an alignment besides; Hidden() is
    // not called, so the column must stay visible.
    const ArrayColumn unidad =
        CellColumn("Unidad").Width(70).Edit(CellEditor::Text).Picture("@!").Align(Qt::AlignRight);
    EXPECT_EQ(unidad.width, 70);
    EXPECT_EQ(unidad.editor, CellEditor::Text);
    EXPECT_EQ(unidad.picture, QStringLiteral("@!"));
    EXPECT_EQ(unidad.alignment, Qt::AlignRight);
    EXPECT_TRUE(unidad.visible);
}

}  // namespace

namespace {

// A read-only field shows the window's colour behind its text, and follows later changes.
TEST(WindowParts, ReadOnlyFieldsLookReadOnly)
{
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor usual = QApplication::palette().color(QPalette::Base);
    // With equal colours the checks below would pass whatever GiveReadOnlyLook did.
    ASSERT_NE(window, usual);
    QLineEdit edit;
    edit.setReadOnly(true);
    GiveReadOnlyLook(&edit);
    EXPECT_EQ(edit.palette().color(QPalette::Base), window);
    // GiveReadOnlyLook is not called again: the one call above has to follow this change and the
    // next by itself.
    edit.setReadOnly(false);
    EXPECT_EQ(edit.palette().color(QPalette::Base), usual);
    edit.setReadOnly(true);
    EXPECT_EQ(edit.palette().color(QPalette::Base), window);
}

// Columns are as wide as their header and texts need (an RFC is read whole), up to a limit, so a
// long description does not push the other columns away.
TEST(WindowParts, ColumnsFitWhatTheyShowUpToALimit)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("R.F.C."), QStringLiteral("Descripción"), QStringLiteral("X")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("XIAX010101000")));
    // 400 wide letters need far more than the limit of 40 average characters, so this column must
    // be cut. Column 2 gets no item and is measured by its header alone.
    model.setItem(1, 1, new QStandardItem(QString(400, QChar(u'W'))));
    QTableView grid;
    // The view does not own its model; the model is declared first and so outlives the grid.
    grid.setModel(&model);
    // Starts at 20 pixels, so the check on column 0 passes only if the column was widened.
    grid.setColumnWidth(0, 20);
    FitColumnsToContents(&grid, 40);
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(QStringLiteral("XIAX010101000")));
    EXPECT_LE(grid.columnWidth(1), grid.fontMetrics().averageCharWidth() * 40);
    EXPECT_GE(grid.columnWidth(2), grid.horizontalHeader()->sectionSizeHint(2));
}

}  // namespace
