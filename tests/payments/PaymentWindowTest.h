// Base of the tests that drive the payment window on a fresh company with the published test
// certificate: the window in an MDI frame, the focus moved as the user moves it (so that leave
// and enter handlers run), and a payment typed into its controls.
#pragma once

#include "documents/StampingCompanyTest.h"
#include "payments/TFCapturaPago.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TMdiFrame.h"
#include "support/FrameDriver.h"
#include "support/RoadCompany.h"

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
    QString form = QStringLiteral("03");  // the key of the item chosen
    QString time = QStringLiteral("10:30:00");
    QString operation = QStringLiteral("OP-1");
    QString payerBank = QStringLiteral("BANCO ORDENANTE");
    QString payerAccount = QStringLiteral("012180001234567891");
    QString payerRfc = QStringLiteral("BBA830831LJ2");
    QString series = QStringLiteral("P");
    QString templateFile = QStringLiteral("Pago.fr3");
};

class PaymentWindowTest : public StampingCompanyTest<RoadCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ui.Start());
    }
    void TearDown() override
    {
        if (w)
            w->Close();
        QApplication::processEvents();
        ui.frame.reset();
    }

    TFCapturaPago* Open()
    {
        w = new TFCapturaPago(ui.frame.get());
        w->Show();
        w->Pipeline().Environment().views = company.Env().views;
        QApplication::processEvents();
        return w;
    }

    // The paid document, as the user names it: leaving its folio looks it up.
    void NamePaidDocument(const TypedPayment& p)
    {
        ui.Focus(w->TipoPDR());
        ASSERT_TRUE(ui.Choose(w->TipoPDR(), p.paidKind));
        ui.Focus(w->FolioPDR());  // leaving the kind loads its series
        ASSERT_TRUE(w->SeriePDR()->isEnabled());
        ui.Focus(w->SeriePDR());
        ASSERT_TRUE(ui.Choose(w->SeriePDR(), p.paidSeries));
        ui.TypeInto(w->FolioPDR(), p.paidFolio);
        ui.Focus(w->HoraPago());  // leaving the folio looks the document up
    }

    // Everything else of the payment and the receipt's identity.
    void TypePayment(const TypedPayment& p)
    {
        ui.TypeInto(w->HoraPago(), p.time);
        if (!p.amount.isEmpty())
            ui.TypeInto(w->ImportePago(), p.amount);
        ui.Focus(w->FormaPago());
        if (!p.form.isEmpty()) {
            ASSERT_TRUE(ui.Choose(w->FormaPago(), p.form));
        }
        ui.Focus(w->NumOperacion());  // leaving the form sets the bank fields it allows
        ui.TypeInto(w->NumOperacion(), p.operation);
        if (w->Banco().payerBank->isEnabled()) {
            ui.TypeInto(w->Banco().payerBank, p.payerBank);
            ui.TypeInto(w->Banco().payerAccount, p.payerAccount);
            ui.TypeInto(w->Banco().payerRfc, p.payerRfc);
        }
        ui.Focus(w->Serie());  // entering loads the series of payments
        ASSERT_TRUE(ui.Choose(w->Serie(), p.series));
        ui.Focus(w->Folio());  // its next folio
        ui.Focus(w->Formato());
        ASSERT_TRUE(ui.Choose(w->Formato(), p.templateFile));
    }

    const GenerationResult& Stamp()
    {
        ui.Activate();
        w->BotonTimbrar()->click();
        QApplication::processEvents();
        return *w->LastResult();
    }

    FrameDriver ui;
    QPointer<TFCapturaPago> w;
};
