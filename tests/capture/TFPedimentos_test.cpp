// The customs-number dialog of the invoice capture, driven while it is shown modally.
#include "capture/TFPedimentos.h"

#include "platform/kit/MessageService.h"
#include "support/FreshCompanyDb.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using CaptureDialogsTest = FreshCompanyDb;

// Runs the dialog once per case on a fresh company: an action is tried on a typed customs number,
// and the test checks which box came up, whether the dialog closed and what TipoMovimiento and
// NumeroPed hold afterwards. WhenShown queues the driver before ShowModal() blocks, so the lambda
// acts inside the modal loop and the checks after ShowModal() see the final state. Questions are
// answered from the scripted list of the fixture's answerer, which also records the boxes.
TEST_F(CaptureDialogsTest, CustomsNumberActionsNeedANumberAndAgreement)
{
    enum Action { Articulo, Todos, Elimina, Salir };
    struct Case {
        const char* name;
        Action action;
        const char* typed;
        QList<bool> answers;
        int movimiento;       // TipoMovimiento after the dialog
        bool closes;          // the action closes the dialog
        const char* message;  // first box shown, "" none
    };
    const Case cases[] = {
        {"one line", Articulo, "21  47  3421  1000123", {}, 1, true, ""},
        {"every line, yes", Todos, "X1", {true}, 2, true, "Seguro que desea afectar todos los artículos"},
        {"every line, no", Todos, "X1", {false}, 0, false, "Seguro que desea afectar todos los artículos"},
        {"remove, yes", Elimina, "X1", {true}, 3, true, "Seguro que desea eliminar la información de"},
        {"remove, no", Elimina, "X1", {false}, 0, false, "Seguro que desea eliminar la información de"},
        {"one line, empty", Articulo, "", {}, 0, false, "El número de pedimento es requerido"},
        {"every line, empty", Todos, "", {true}, 0, false, "El número de pedimento es requerido"},
        {"remove, empty", Elimina, "", {true}, 0, false, "El número de pedimento es requerido"},
        {"leave", Salir, "", {}, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        answers.answers = c.answers;
        TFPedimentos dialog;
        dialog.NumeroPed = QStringLiteral("ANTERIOR");
        bool closedByAction = false;
        WhenShown<TFPedimentos>([&](TFPedimentos* d) {
            EXPECT_EQ(d->NumeroEdit()->text(), "ANTERIOR");
            d->NumeroEdit()->setText(QString::fromUtf8(c.typed));
            switch (c.action) {
            case Articulo:
                d->Articulo();
                break;
            case Todos:
                d->Todos();
                break;
            case Elimina:
                d->Elimina();
                break;
            case Salir:
                d->findChild<QPushButton*>("oBtnSalir")->click();
                break;
            }
            // Noted before the fallback Close() below, which would otherwise make each action look
            // as if it had closed the dialog.
            closedByAction = d->IsClosed();
            // A refused action leaves the dialog open, and ShowModal() would then not return.
            if (!closedByAction)
                d->Close();
        });
        dialog.ShowModal();
        EXPECT_EQ(closedByAction, c.closes);
        EXPECT_EQ(dialog.TipoMovimiento, c.movimiento);
        if (c.movimiento > 0) {
            EXPECT_EQ(dialog.NumeroPed, QString::fromUtf8(c.typed));
        }
        const QString first = answers.records.isEmpty() ? QString() : answers.records.first().text;
        // Only the start of the box text is compared, cut to the length of the expected message.
        // With "" the cut is empty too and always matches, so the next check is the one that
        // catches an unexpected box.
        EXPECT_EQ(first.left(int(QString::fromUtf8(c.message).size())), QString::fromUtf8(c.message));
        EXPECT_EQ(first.isEmpty(), !*c.message) << first.toStdString();
    }
}

}  // namespace
