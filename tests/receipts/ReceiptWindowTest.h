// Base of the tests that drive a receipt window (W: TFCapturaHono, TFCapturaArre) on a fresh
// company with the published test certificate: the window in an MDI frame, the focus moved as
// the user moves it (so that leave and enter handlers run), cells typed and ended with Enter.
#pragma once

#include "documents/DocumentPipeline.h"
#include "documents/EngineText.h"
#include "documents/StampingCompanyTest.h"
#include "documents/TFSeleccion.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TMdiFrame.h"
#include "support/ExternalTools.h"
#include "support/QtPrinters.h"
#include "support/RoadCompany.h"

#include "support/FrameDriver.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

template <class W>
class ReceiptWindowTest : public StampingCompanyTest<RoadCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ASSERT_TRUE(ui.Start(QSize(1366, 860)));
    }
    void TearDown() override
    {
        if (w) {
            w->Pipeline().GiveUpPendingStore();
            w->Salir();
        }
        QApplication::processEvents();
        frame.reset();
    }

    W* Open()
    {
        w = new W(frame.get());
        w->Show();
        w->Pipeline().Environment().views = company.Env().views;
        QApplication::processEvents();
        return w;
    }

    void Activate() { ui.Activate(); }
    void Focus(QWidget* control) { ui.Focus(control); }
    void TypeInto(QLineEdit* edit, const QString& text) { ui.TypeInto(edit, text); }
    QString Focused() const { return FrameDriver::Focused(); }
    // Types into one cell of the lines grid and ends the edit with Enter; a drop-down cell takes
    // the first item that begins with the text.
    void TypeCell(int row, int column, const QString& text) { ui.TypeCell(w->Partidas(), row, column, text); }

    // Series, its folio, the template and a currency, as the user fills the "Documento" group.
    void FillDocument(const QString& series, const QString& templateFile, int currency = 0)
    {
        Focus(w->Serie());  // entering the series list loads the series
        w->Serie()->SetText(series);
        Focus(w->Folio());    // leaving the series and entering the folio propose it
        Focus(w->Formato());  // entering the template list loads the templates
        w->Formato()->SetText(templateFile);
        Focus(w->Moneda());
        w->Moneda()->setCurrentIndex(currency);
    }

    void PickCustomer(const QString& typed)
    {
        TypeInto(w->Nombre(), typed);
        WhenShown<TFSeleccion>([](TFSeleccion* picker) {
            EXPECT_EQ(picker->Grid()->RowCount(), 1) << "only customers whose name holds the text";
            picker->EligeRenglon();
        });
        w->BuscaCliente();
    }

    void Click(QAbstractButton* button)
    {
        Activate();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The six amount fields as they show.
    QStringList Amounts() const
    {
        QStringList shown;
        for (const char* name : {"Suma", "IVA", "Subtotal", "RetIVA", "RetISR", "Total"})
            shown << w->Importe(QString::fromLatin1(name))->text();
        return shown;
    }

    const GenerationResult& Generate()
    {
        Click(w->Boton(QStringLiteral("docfiscaldigital")));
        EXPECT_TRUE(w->LastResult());
        return *w->LastResult();
    }

    FrameDriver ui;
    std::unique_ptr<TMdiFrame>& frame = ui.frame;
    QPointer<W> w;
};
