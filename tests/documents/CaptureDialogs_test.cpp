// The dialogs every capture window shares: the generic picker, the SAT data and the additional
// data, each driven while it is shown modally.
#include "documents/TFDatosAdicionales.h"
#include "documents/TFDatosOpcionales.h"
#include "documents/TFSeleccion.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "support/FreshCompanyDb.h"

#include "support/ModalDriver.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `drive` on the modal window of type W once the caller's ShowModal has shown it.
// Headers and first-row texts of the columns a data grid shows, left to right.
QStringList Shown(TDBBrowse* grid, bool headers)
{
    // Column positions follow the screen, not the model: each visual position is turned into its
    // logical column, so a moved section is reported where the user sees it and a hidden one is
    // left out.
    QStringList texts;
    QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (grid->isColumnHidden(column))
            continue;
        // Row texts come from row 0 alone, so the callers use queries that select a single record.
        texts << (headers ? grid->model()->headerData(column, Qt::Horizontal).toString()
                          : grid->model()->index(0, column).data().toString());
    }
    return texts;
}

using CaptureDialogsTest = FreshCompanyDb;

// Two pickers run over the same open query: the first is dismissed with the close box and must
// leave its result fields unset, the second is answered with a double click and must fill them.
TEST_F(CaptureDialogsTest, PickerHandsBackTheRowByTitleOrNothing)
{
    ASSERT_TRUE(db->Execute("insert into clientes (EQUIVALENCIA, NOMBRE, RFC, CALLE, MET_PAGO, USOCFDI) values "
                            "('C2', 'COMERCIAL DOS', 'CDO010101AB1', 'REFORMA', 'PUE Pago', NULL)"));
    // A customer query has no PRECIO: the picker still lists it.
    TSQLQuery query(db.get(), QStringLiteral("select EQUIVALENCIA, NOMBRE, RFC, CALLE, NUM_EXTERIOR, NUM_INTERIOR, "
                                             "COLONIA, CODIGO_POSTAL, LOCALIDAD, MCPIO_DELEGA, ESTADO, PAIS, MET_PAGO, "
                                             "NUM_CUENTA, FOPASAT, USOCFDI, BANCO, CTABANCO, RFCBANCO from clientes "
                                             "where EQUIVALENCIA = 'C2'"));
    // Both pickers hold only a pointer to this query, so it is opened before the first one is
    // shown and must outlive the second.
    ASSERT_TRUE(query.Open());

    TFSeleccion closed;
    closed.oSQLDatos = &query;
    closed.cTitulo = QStringLiteral("Cliente");
    // The driver is set up before ShowModal, because that call returns only when the window has
    // gone; the driver must therefore end by closing the dialog.
    WhenShown<TFSeleccion>([](TFSeleccion* d) {
        EXPECT_EQ(d->windowTitle(), "Seleccione un Cliente");
        EXPECT_EQ(d->Grid()->RowCount(), 1);
        d->close();  // the close box
    });
    closed.ShowModal();
    EXPECT_FALSE(closed.lElegido);
    // A null QString also compares equal to "", so isNull is the stricter check: it tells a field
    // never written from one filled with empty text.
    EXPECT_TRUE(closed.cNombre.isNull() && closed.cRFC.isNull() && closed.cEquivalencia.isNull());

    TFSeleccion chosen;
    chosen.oSQLDatos = &query;
    chosen.cTitulo = QStringLiteral("Cliente");
    WhenShown<TFSeleccion>([](TFSeleccion* d) {
        TDBBrowse* grid = d->Grid();
        // The query selects 19 columns, yet only two are visible; the rest are there to fill the
        // result fields checked below.
        EXPECT_EQ(Shown(grid, true), QStringList({"Equivalencia", "Nombre"}));
        const QRect cell = grid->visualRect(grid->model()->index(0, 1));
        // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to
        // the grid itself. The single click comes first, as it does with a real double click.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Closing only when the double click has not already done so lets ShowModal return in both
        // cases; lElegido must be true either way.
        if (!d->IsClosed())
            d->Close();
    });
    chosen.ShowModal();
    EXPECT_TRUE(chosen.lElegido);
    EXPECT_EQ(chosen.cNombre, "COMERCIAL DOS");
    EXPECT_EQ(chosen.cRFC, "CDO010101AB1");
    EXPECT_EQ(chosen.cCalle, "REFORMA");
    EXPECT_EQ(chosen.cMetPago, "PUE Pago");
    EXPECT_EQ(chosen.cUso, "") << "a column without value gives empty text";
    EXPECT_EQ(chosen.cEquivalencia, "C2");
}

TEST_F(CaptureDialogsTest, ArticlePickerShowsPriceAndReturnsTheArticle)
{
    // The alias gives the description the column name NOMBRE that the customer query also has, but
    // the header expected here is "Concepto", where the customer picker shows "Nombre".
    TSQLQuery query(db.get(), QStringLiteral("select EQUIVALENCIA, DESCRIPCION as NOMBRE, UNIDAD, PRECIO, CLPRSAT, "
                                             "CLUNSAT from articulos where EQUIVALENCIA = 'CONS'"));
    ASSERT_TRUE(query.Open());
    TFSeleccion picker;
    picker.oSQLDatos = &query;
    picker.cTitulo = QStringLiteral("Artículo");
    WhenShown<TFSeleccion>([](TFSeleccion* d) {
        EXPECT_EQ(Shown(d->Grid(), true), QStringList({"Equivalencia", "Concepto", "Precio Unitario"}));
        // value(2) yields empty text when there is no third visible column, so a missing price
        // fails the comparison instead of reading out of range. The grid shows the grouped text
        // "1,000.00", while cPrecio is checked as the plain number 1000.
        EXPECT_EQ(Shown(d->Grid(), false).value(2), "1,000.00");
        // Enter on the highlighted row chooses it, as a double click does.
        d->Grid()->setFocus();
        d->Grid()->SetCurrentRow(0);
        QTest::keyClick(d->Grid(), Qt::Key_Return);
    });
    picker.ShowModal();
    ASSERT_TRUE(picker.lElegido);
    EXPECT_EQ(picker.cEquivalencia, "CONS");
    // Only the leading key is compared, 8 characters for the product and 3 for the unit, so text
    // after the key does not matter.
    EXPECT_EQ(picker.cClPrSAT.left(8), "80101500");
    EXPECT_EQ(picker.cClUnSAT.left(3), "E48");
    EXPECT_EQ(picker.cPrecio.toDouble(), 1000.0);
}

TEST_F(CaptureDialogsTest, SatDataComeBackAsTypedOnlyThroughSalir)
{
    struct Result {
        QString forma, metodo, uso, uuid, condiciones, cuenta;
    };
    // Every run builds a new dialog with the same starting values and copies its public fields
    // into Result after ShowModal returns. The copies outlive the dialog, and the two runs can't
    // influence each other.
    auto run = [&](std::function<void(TFDatosOpcionales*)> drive) {
        TFDatosOpcionales dialog(nullptr, db.get());
        dialog.cFoPaSAT = QStringLiteral("03 Transferencia electrónica de fondos");
        dialog.cMetPag = QString();
        dialog.cUSO = QStringLiteral("G03 Gastos en general");
        dialog.cNumCta = QStringLiteral("1234");
        // With this flag set, the Motivo control is expected to be visible, which the first run
        // checks.
        dialog.lMotDes = true;
        WhenShown<TFDatosOpcionales>(drive);
        dialog.ShowModal();
        return Result{dialog.cFoPaSAT, dialog.cMetPag, dialog.cUSO, dialog.cUUIDR, dialog.cConPag, dialog.cNumCta};
    };

    const Result typed = run([](TFDatosOpcionales* d) {
        EXPECT_GT(d->FormaPago()->count(), 3) << "payment forms listed";
        EXPECT_EQ(d->MetodoPago()->Text(), "") << "an empty method shows empty text, not the first entry";
        EXPECT_EQ(d->FormaPago()->Text(), "03 Transferencia electrónica de fondos");
        EXPECT_TRUE(d->Motivo()->isVisibleTo(d));
        // This text is not the starting value and is typed rather than picked, so its return in
        // typed.forma shows that the combo hands back its edit text as it stands.
        d->FormaPago()->setEditText(QStringLiteral("99 a mano"));
        d->Uuid()->setText(QStringLiteral("ABC"));
        d->Condiciones()->setPlainText(QStringLiteral("30 días"));
        // Salir both copies the controls into the fields and ends the dialog, so no separate close
        // follows. The fields left alone, uso and cuenta, must come back with their starting
        // values.
        d->Salir();
    });
    EXPECT_EQ(typed.forma, "99 a mano");
    EXPECT_EQ(typed.metodo, "");
    EXPECT_EQ(typed.uso, "G03 Gastos en general");
    EXPECT_EQ(typed.uuid, "ABC");
    EXPECT_EQ(typed.condiciones, "30 días");
    EXPECT_EQ(typed.cuenta, "1234");

    const Result closed = run([](TFDatosOpcionales* d) {
        d->FormaPago()->setEditText(QStringLiteral("99 a mano"));
        d->close();  // the close box copies nothing
    });
    EXPECT_EQ(closed.forma, "03 Transferencia electrónica de fondos");
}

TEST_F(CaptureDialogsTest, AdditionalDataEditsLandInTheCallersRows)
{
    // The dialog edits this list through a pointer, so the list is declared first and is destroyed
    // after the dialog.
    QList<QPair<QString, QString>> rows = {{"Pedido", "P-1"}, {"Entrega", ""}};
    TFDatosAdicionales dialog;
    dialog.aDatosAdic = &rows;
    WhenShown<TFDatosAdicionales>([](TFDatosAdicionales* d) {
        TArrayBrowse* grid = d->Grid();
        EXPECT_EQ(grid->CurrentColumn(), 1) << "starts on the values";
        // Asks for row 1, column 0, the label "Entrega"; the selection must land on column 1 of
        // that row, which is the cell edited next.
        grid->SetCurrent(1, 0);
        EXPECT_EQ(grid->CurrentColumn(), 1) << "a label is never selected";
        grid->EditCurrentCell();
        // The in-place editor is looked up as a child of the viewport, so it can be found only
        // after EditCurrentCell has opened it.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, "MAÑANA");
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets pending events run, so that anything the Return key has queued is handled before
        // the window closes.
        QApplication::processEvents();
        d->close();
    });
    dialog.ShowModal();
    // The edit survives a plain close(), unlike in the SAT data dialog, where the close box
    // discards what was typed.
    const QList<QPair<QString, QString>> expected = {{"Pedido", "P-1"}, {"Entrega", "MAÑANA"}};
    EXPECT_EQ(rows, expected);
}

}  // namespace
