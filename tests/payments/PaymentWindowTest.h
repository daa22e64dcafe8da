// Base of the tests that drive the payment window on a fresh company with the published test
// certificate: the window in an MDI frame, the focus moved as the user moves it (so that leave
// and enter handlers run), and a payment typed into its controls.
#pragma once

#include "PaymentCompany.h"
#include "documents/StampingCompanyTest.h"
#include "payments/TFCapturaPago.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TMdiFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

// What the user types for one payment; an empty text leaves that control as it is.
struct TypedPayment {
    QString paidKind = QStringLiteral("Facturas");
    QString paidSeries = QStringLiteral("A");
    QString paidFolio = QStringLiteral("1");
    QString amount;
    QString form = QStringLiteral("03");                 // the key of the item chosen
    QString time = QStringLiteral("10:30:00");
    QString operation = QStringLiteral("OP-1");
    QString payerBank = QStringLiteral("BANCO ORDENANTE");
    QString payerAccount = QStringLiteral("012180001234567891");
    QString payerRfc = QStringLiteral("BBA830831LJ2");
    QString series = QStringLiteral("P");
    QString templateFile = QStringLiteral("Pago.fr3");
};

class PaymentWindowTest : public StampingCompanyTest<PaymentCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        frame = std::make_unique<TMdiFrame>();
        frame->resize(1200, 860);
        frame->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QApplication::setActiveWindow(frame.get());
    }
    void TearDown() override
    {
        if (w)
            w->Close();
        QApplication::processEvents();
        frame.reset();
    }

    TFCapturaPago* Open()
    {
        w = new TFCapturaPago(frame.get());
        w->Show();
        w->Pipeline().Environment().views = company.Env().views;
        QApplication::processEvents();
        return w;
    }

    // The offscreen platform does not give the activation back to the frame when a modal dialog
    // closes; a desktop does.
    void Activate()
    {
        if (QApplication::activeWindow() != frame.get()) {
            frame->activateWindow();
            QApplication::setActiveWindow(frame.get());
            QApplication::processEvents();
        }
    }
    void Focus(QWidget* control)
    {
        Activate();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void TypeInto(QLineEdit* edit, const QString& text)
    {
        Focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Chooses the first item that begins with `prefix` ("" chooses the empty item).
    static bool Choose(TComboBox* list, const QString& prefix)
    {
        for (int i = 0; i < list->count(); ++i)
            if (prefix.isEmpty() ? list->itemText(i).isEmpty() : list->itemText(i).startsWith(prefix)) {
                list->setCurrentIndex(i);
                emit list->activated(i);
                return true;
            }
        return false;
    }

    // The paid document, as the user names it: leaving its folio looks it up.
    void NamePaidDocument(const TypedPayment& p)
    {
        Focus(w->TipoPDR());
        ASSERT_TRUE(Choose(w->TipoPDR(), p.paidKind));
        Focus(w->FolioPDR());    // leaving the kind loads its series
        ASSERT_TRUE(w->SeriePDR()->isEnabled());
        Focus(w->SeriePDR());
        ASSERT_TRUE(Choose(w->SeriePDR(), p.paidSeries));
        TypeInto(w->FolioPDR(), p.paidFolio);
        Focus(w->HoraPago());    // leaving the folio looks the document up
    }

    // Everything else of the payment and the receipt's identity.
    void TypePayment(const TypedPayment& p)
    {
        TypeInto(w->HoraPago(), p.time);
        if (!p.amount.isEmpty())
            TypeInto(w->ImportePago(), p.amount);
        Focus(w->FormaPago());
        if (!p.form.isEmpty())
            ASSERT_TRUE(Choose(w->FormaPago(), p.form));
        Focus(w->NumOperacion());    // leaving the form sets the bank fields it allows
        TypeInto(w->NumOperacion(), p.operation);
        if (w->BancoOrdenante()->isEnabled()) {
            TypeInto(w->BancoOrdenante(), p.payerBank);
            TypeInto(w->CuentaOrdenante(), p.payerAccount);
            TypeInto(w->RfcOrdenante(), p.payerRfc);
        }
        Focus(w->Serie());    // entering loads the series of payments
        ASSERT_TRUE(Choose(w->Serie(), p.series));
        Focus(w->Folio());    // its next folio
        Focus(w->Formato());
        ASSERT_TRUE(Choose(w->Formato(), p.templateFile));
    }

    const GenerationResult& Stamp()
    {
        Activate();
        w->BotonTimbrar()->click();
        QApplication::processEvents();
        return *w->LastResult();
    }

    std::unique_ptr<TMdiFrame> frame;
    QPointer<TFCapturaPago> w;
};
