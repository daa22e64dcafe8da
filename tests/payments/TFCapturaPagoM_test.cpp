// The payment of several documents on a fresh company, driven through its window: three
// invoices payable in parts of one customer (one in dollars) paid by one receipt, each paid
// document looked up, stored beside the receipt and counted by a later payment of one of them;
// and what such a payment refuses.
#include "support/FrameDriver.h"
#include "support/RoadCompany.h"

#include "documents/StampingCompanyTest.h"
#include "documents/TFSeleccion.h"
#include "payments/MultiPaymentSteps.h"
#include "payments/PaymentSteps.h"
#include "payments/TFCapturaPagoM.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TMdiFrame.h"
#include "shell/ShellWindows.h"

#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

using C = MultiPaymentSteps;

// Stamps four invoices, series A folios 1 to 4, before each test. The first three are payable in
// parts, the third of them in dollars at 20 pesos, and the fourth is payable at once, so it serves
// as a document that a payment in parts must refuse. The tests find an invoice's UUID by its folio
// less one.
class PagoMultipleTest : public StampingCompanyTest<RoadCompany> {
protected:
    void SetUp() override
    {
        StampingCompanyTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so without
        // this test the stamping would go on with a company that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString ppd = QStringLiteral("PPD Pago en parcialidades o diferido");
        // The elements of a braced list are evaluated from left to right, so the invoices are
        // stamped in folio order and uuids follows it. The first comes to 1000, the balance the
        // window test expects; the others, with 0 as third argument, stay at the amount given.
        const QList<GenerationResult> stamped = {
            company.StampInvoice(1, QStringLiteral("862.07")),
            company.StampInvoice(2, QStringLiteral("500.00"), 0),
            company.StampInvoice(3, QStringLiteral("100.00"), 0, ppd, company.Dollars(), QStringLiteral("20")),
            company.StampInvoice(4, QStringLiteral("50.00"), 0, QStringLiteral("PUE Pago en una sola exhibición")),
        };
        for (const GenerationResult& r : stamped) {
            // Fatal on purpose: a missing stamp would leave uuids short or shifted, and the tests
            // index it directly.
            ASSERT_TRUE(r.stored()) << r.engineError.toStdString();
            uuids << r.stamp.value(QStringLiteral("UUID"));
        }
    }

    // Index is folio less one: uuids[0] is A-1, uuids[2] the dollar invoice A-3, uuids[3] the PUE
    // invoice A-4.
    QStringList uuids;
};

// Adds the main frame to the stamped invoices. It is kept apart from its base so that the refusal
// test, which needs no window, runs without a frame.
class PagoMultipleWindowTest : public PagoMultipleTest {
protected:
    void SetUp() override
    {
        PagoMultipleTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ui.Start());
        // Registers the option with an action that does nothing; the tests look at whether it is
        // enabled, not at what it opens.
        ui.frame->RegisterOption(ShellWindows::kPaymentSubItem, [](bool) {});
    }
    void TearDown() override
    {
        // The payment window has the frame as its parent, so it is left first and its pending
        // events run while the frame still exists. The frame goes last.
        if (w)
            w->Salir();
        QApplication::processEvents();
        ui.frame.reset();
    }

    FrameDriver ui;
    // Turns null by itself when the window is destroyed, so TearDown can ask it whether there is
    // still something to close, also after a test has left the window itself.
    QPointer<TFCapturaPagoM> w;
};

TEST_F(PagoMultipleWindowTest, OneReceiptPaysSeveralDocumentsAndALaterPaymentCountsIt)
{
    w = new TFCapturaPagoM(ui.frame.get());
    w->Show();
    // The window generates through a pipeline of its own. It gets the views of the company's
    // environment here, before the first receipt, so that both roads of this test work with the
    // same ones.
    w->Pipeline().Environment().views = company.Env().views;
    QApplication::processEvents();
    EXPECT_FALSE(ui.frame->IsOptionEnabled(ShellWindows::kPaymentSubItem)) << "one instance while it is open";

    w->Cliente()->setText(QStringLiteral("PUBLICO"));  // the customers whose name holds it
    // Waits for the picker that BuscaCliente opens, so it has to be registered before that call.
    // One customer holds the typed fragment, hence one row, and choosing it replaces "PUBLICO"
    // with the full name.
    WhenShown<TFSeleccion>([](TFSeleccion* picker) {
        EXPECT_EQ(picker->Grid()->RowCount(), 1);
        picker->Grid()->SetCurrentRow(0);
        picker->EligeRenglon();
    });
    w->BuscaCliente();
    EXPECT_EQ(w->Cliente()->text(), "PUBLICO EN GENERAL");
    // The moves of focus are part of the test: entering Serie, typing it and going on to Folio is
    // what a user does, and the folio proposed must be there on arrival. It is 1 because series P
    // has no receipt yet.
    ui.Focus(w->Serie());
    w->Serie()->SetText(QStringLiteral("P"));
    ui.Focus(w->Folio());
    EXPECT_EQ(w->Folio()->text(), "1");
    ui.Focus(w->Formato());
    w->Formato()->SetText(QStringLiteral("Pago.fr3"));
    EXPECT_EQ(w->Moneda()->Text(), "MXN");
    w->FechaPago()->SetDate(QDate::currentDate());
    w->HoraPago()->setText(QStringLiteral("11:00:00"));
    w->NumOperacion()->setText(QStringLiteral("OP-9"));

    // Three documents: 300.00 of A-1, the whole of in dollars at 20 pesos.
    struct Row {
        const char* folio;
        const char* amount;  // typed; empty keeps the whole balance proposed
        const char* currency;
        const char* rate;  // TipoCambioDR proposed
        const char* balance;
    };
    // The rate is in units of the document's currency per peso: dollars at 20 pesos give 1 / 20 =
    // 0.05. For a document in the payment's own currency the grid shows 0, meaning no conversion.
    // Rows 2 and 3 leave the amount empty to check that the proposed balance is what gets paid.
    const Row rows[] = {
        {"1", "300", "MXN", "0", "1000"},
        {"2", "", "MXN", "0", "500"},
        {"3", "", "USD", "0.05", "100"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        w->AgregaPartida();
        // The key goes to whichever widget AgregaPartida left with the focus, so nothing that
        // moves the focus may come between the two calls. The cells are then typed one by one
        // through TypeCell.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // A document is named by series and folio together, so both are typed before the columns
        // filled by the look-up are checked.
        ui.TypeCell(w->Partidas(), i, C::kSerie, QStringLiteral("A"));
        ui.TypeCell(w->Partidas(), i, C::kFolio, QString::fromLatin1(rows[i].folio));
        TArrayBrowse* grid = w->Partidas();
        // The grid shows the UUID in capitals, while uuids keeps it as stamped. The XML and the
        // stored rows are compared further down without this change of case.
        EXPECT_EQ(grid->Cell(i, C::kUuid).toString(), uuids.at(i).toUpper());
        EXPECT_EQ(grid->Cell(i, C::kMetodo).toString(), "PPD");
        EXPECT_EQ(grid->Cell(i, C::kMoneda).toString(), QString::fromLatin1(rows[i].currency));
        EXPECT_EQ(Decimal::fromVariant(grid->Cell(i, C::kTipoCambio)),
                  Decimal::fromString(QString::fromLatin1(rows[i].rate)));
        EXPECT_EQ(Decimal::fromVariant(grid->Cell(i, C::kSaldoAnterior)),
                  Decimal::fromString(QString::fromLatin1(rows[i].balance)));
        EXPECT_EQ(grid->Cell(i, C::kParcialidad).toInt(), 1);
        if (*rows[i].amount)
            ui.TypeCell(w->Partidas(), i, C::kImportePago, QString::fromLatin1(rows[i].amount));
    }
    // Balance less payment, 1000 - 300 = 700.
    EXPECT_EQ(Decimal::fromVariant(w->Partidas()->Cell(0, C::kSaldoInsoluto)), Decimal(700));
    // The total is in pesos, the payment's currency: 300 + 500 + 100 / 0.05 = 300 + 500 + 2000 =
    // 2800. Adding the amounts as typed would give 900.
    EXPECT_EQ(w->TotalPagado()->Value(), Decimal(2800));
    EXPECT_TRUE(w->Boton(QStringLiteral("docfiscaldigital"))->isEnabled());

    company.Answers().clear();
    ui.Activate();
    w->Boton(QStringLiteral("docfiscaldigital"))->click();
    QApplication::processEvents();
    const GenerationResult& r = *w->LastResult();
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join("|").toStdString();
    const QString receipt = r.stamp.value(QStringLiteral("UUID"));
    const QString xml = ReadText(r.files.xml);
    ExpectPublishedChecksPass(r.files.xml);
    // The receipt itself is worth nothing and is in no currency; the money stands in the payment
    // node below, in pesos. Both pairs are checked because a total of 2800.00 in the header would
    // make it look like a sale.
    EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", "Total"), "0");
    EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", "Moneda"), "XXX");
    EXPECT_EQ(XmlCount(xml, "pago10:Pago"), 1);
    EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "Monto"), "2800.00");
    EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "MonedaP"), "MXN");
    EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "FormaDePagoP"), "01");
    EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "CtaBeneficiario"), "<none>");
    // Fatal, since the loop below reads the three nodes by index.
    ASSERT_EQ(XmlCount(xml, "pago10:DoctoRelacionado"), 3);
    // One line for each paid document, its columns in the order of the attributes array. Amounts
    // stay in the document's own currency: A-3 shows 100.00 dollars, not the 2000 pesos it adds to
    // Monto. The 0 the grid shows as rate for peso documents becomes an absent TipoCambioDR.
    const QList<QStringList> paid = {
        {uuids[0], "1", "MXN", "<none>", "1", "1000.00", "300.00", "700.00"},
        {uuids[1], "2", "MXN", "<none>", "1", "500.00", "500.00", "0.00"},
        {uuids[2], "3", "USD", "0.05", "1", "100.00", "100.00", "0.00"},
    };
    const char* attributes[] = {"IdDocumento",    "Folio",       "MonedaDR",  "TipoCambioDR",
                                "NumParcialidad", "ImpSaldoAnt", "ImpPagado", "ImpSaldoInsoluto"};
    // The 8 is the number of columns in both tables; an attribute added to one needs its value in
    // the other and a new limit here. The last argument of XmlAttribute picks the i-th node.
    for (int i = 0; i < 3; ++i)
        for (int a = 0; a < 8; ++a)
            EXPECT_EQ(XmlAttribute(xml, "pago10:DoctoRelacionado", attributes[a], i), paid[i][a])
                << i << " " << attributes[a];

    // The receipt's row holds its Monto; each paid document is a row beside it.
    const QVariantList stored = company.Company()
                                    .Rows("select TIPODOCUMENTO, CLIENTE_RFC, MONEDA, IMPORTE, PDRSERIE, NUMPAG from "
                                          "controlfacturas where UUID = ?",
                                          {receipt})
                                    .value(0);
    EXPECT_EQ(stored.value(0).toString(), "PAG");
    EXPECT_EQ(stored.value(1).toString(), "XAXX010101000");
    EXPECT_EQ(stored.value(2).toString(), "MXN");
    EXPECT_EQ(Decimal::fromVariant(stored.value(3)), Decimal(2800));
    // The receipt pays three documents, so its own row can name neither a paid series nor a part
    // number and leaves both null. They are found in pagosdocumentos instead.
    EXPECT_FALSE(stored.value(4).isValid());
    EXPECT_FALSE(stored.value(5).isValid());
    // Ordering by rowid gives the rows in the order they were inserted, which lets documents[i] be
    // matched with row i of the grid. Columns 5 and 6 are the amount paid and the balance left, 7
    // and 8 the receipt's own series and folio.
    const QList<QVariantList> documents = company.Company().Rows(
        "select PDRUUID, PDRSERIE, PDRCONSEC, NUMPAG, IMPSALDOANT, IMPPAGADO, IMPSALDOINSOLUTO, ORISERIE, ORICONSEC "
        "from pagosdocumentos where UUID = ? order by rowid",
        {receipt});
    ASSERT_EQ(documents.size(), 3);
    EXPECT_EQ(documents[0].value(0).toString(), uuids[0]);
    EXPECT_EQ(Decimal::fromVariant(documents[0].value(5)), Decimal(300));
    EXPECT_EQ(Decimal::fromVariant(documents[0].value(6)), Decimal(700));
    EXPECT_EQ(documents[2].value(7).toString(), "P");
    EXPECT_EQ(documents[2].value(8).toLongLong(), 1);
    // One receipt uses one folio however many documents it pays, so the counter goes from 1 to 2.
    EXPECT_EQ(NextFolio("P"), 2);
    EXPECT_EQ(w->Partidas()->RowCount(), 0) << "cleared for the next payment";
    EXPECT_EQ(w->Folio()->text(), "2");

    // A later payment of A-1 alone finds what this receipt left: 700.00, part 2.
    const PaidDocumentLookup::Result later =
        PaidDocumentLookup(*company.Env().db).Find(QStringLiteral("Facturas"), "A", "1");
    ASSERT_TRUE(later.state);
    // The balance comes from what was stored by the multiple payment: 1000 - 300 = 700, with one
    // part already paid.
    EXPECT_EQ(later.state->Balance(), Decimal(700));
    EXPECT_EQ(later.state->NextPart(), 2);
    // This payment is built by hand and goes through PaymentSteps, the road of a single document,
    // to show that the two kinds of payment see each other's rows. Folio 2 is the next of series
    // P; the balance and part given as shown are those the look-up has just returned.
    CapturedPayment single = company.Payment(uuids[0]);
    single.folioText = QStringLiteral("2");
    single.amount = Decimal(700);
    single.shownBalance = Decimal(700);
    single.shownPart = 2;
    // Drops the payment data the helper filled in, so the receipt carries just the date, time and
    // cash form set below.
    single.payment = {};
    single.payment.date = QDate::currentDate();
    single.payment.time = QStringLiteral("12:00:00");
    single.payment.form = QStringLiteral("01 Efectivo");
    PaymentSteps steps(single);
    DocumentPipeline road(company.Env());
    const GenerationResult second = road.Generate(steps);
    ASSERT_EQ(second.outcome, GenerationResult::Outcome::Stored) << second.engineError.toStdString();
    const QString secondXml = ReadText(second.files.xml);
    EXPECT_EQ(XmlAttribute(secondXml, "pago10:DoctoRelacionado", "NumParcialidad"), "2");
    EXPECT_EQ(XmlAttribute(secondXml, "pago10:DoctoRelacionado", "ImpSaldoAnt"), "700.00");
    EXPECT_EQ(XmlAttribute(secondXml, "pago10:DoctoRelacionado", "ImpSaldoInsoluto"), "0.00");

    w->Salir();
    QApplication::processEvents();
    // Counterpart of the check at the opening: the option comes back once the window has been
    // left.
    EXPECT_TRUE(ui.frame->IsOptionEnabled(ShellWindows::kPaymentSubItem));
}

// The form of payment is in sight from the start (the parameters' default), follows the SAT-data
// dialog's value and decides which bank fields the receipt carries.
TEST_F(PagoMultipleWindowTest, TheFormOfPaymentIsInSightAndDecidesTheBankData)
{
    w = new TFCapturaPagoM(ui.frame.get());
    w->Show();
    QApplication::processEvents();
    ASSERT_TRUE(w->FormaPago()->isVisible());
    EXPECT_EQ(w->FormaPago()->Text(), "01 Efectivo");
    // The window's field cFopASAT and the list must agree from the start, before anyone touches
    // the list, and again after each choice below.
    EXPECT_EQ(w->cFopASAT, "01 Efectivo");
    EXPECT_FALSE(w->Banco().payerAccount->isEnabled()) << "cash carries no payer account";
    EXPECT_EQ(w->Formato()->Text(), "Pago.fr3") << "the only template of payments is chosen";

    ASSERT_TRUE(ui.Choose(w->FormaPago(), QStringLiteral("03")));
    EXPECT_EQ(w->cFopASAT.left(2), "03");
    EXPECT_TRUE(w->Banco().payerAccount->isEnabled());
    w->Banco().payerAccount->setText(QStringLiteral("012180001234567891"));
    // Captura gathers what the window would send to be generated, so it shows the effect of the
    // form without stamping a receipt.
    EXPECT_EQ(w->Captura().payment.bank.payerAccount, "012180001234567891");

    ASSERT_TRUE(ui.Choose(w->FormaPago(), QStringLiteral("01")));
    EXPECT_FALSE(w->Banco().payerAccount->isEnabled());
    // The account typed under form 03 has not been cleared by the test. What matters is that the
    // capture leaves it out while the field is disabled.
    EXPECT_TRUE(w->Captura().payment.bank.payerAccount.isEmpty()) << "a greyed field sends nothing";
}

// The payment's currency list offers the installation's currencies a payment can be made in: never
// XXX, each code once.
TEST_F(PagoMultipleWindowTest, TheCurrencyListLeavesOutNoCurrency)
{
    w = new TFCapturaPagoM(ui.frame.get());
    // The list is replaced directly, with no need to show the window. Out of four entries two
    // codes remain: XXX is dropped, the second USD is a repeat, and the order of first appearance
    // is kept.
    w->aMonedas = {QStringLiteral("MXN Peso Mexicano"), QStringLiteral("XXX Sin moneda"),
                   QStringLiteral("USD Dolar americano"), QStringLiteral("USD Dolar (otro tipo)")};
    EXPECT_EQ(w->CargaMonedaArrays(), (QStringList{QStringLiteral("MXN"), QStringLiteral("USD")}));
}

// What a payment of several documents refuses before the folio: each case leaves the counter and
// the stored documents as they were.
TEST_F(PagoMultipleTest, WhatAPaymentOfSeveralDocumentsRefuses)
{
    // Folio 9 matches the valid invoices in state, method and currency; what sets it apart is the
    // RFC, so its refusal can be put down to the customer.
    ASSERT_TRUE(company.Company().Exec(
        "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, CLIENTE_RFC, STATUS, "
        "STATUS_DOCUMENTO, "
        "UUID, METPAG, MONEDA, TIPO_CAMBIO, IMPORTE) values ('FAC', 'CD', 'A', 9, 'CDO010101AB1', 'P', 'VIGENTE', "
        "'11111111-2222-3333-4444-555555555555', 'PPD Pago en parcialidades o diferido', 'MXN', 1, 100)"));
    // The customer's documents in no currency (XXX) and with nothing left to pay.
    const QMap<int, QString> others = {{9, QStringLiteral("11111111-2222-3333-4444-555555555555")},
                                       {10, QStringLiteral("11111111-2222-3333-4444-aaaaaaaaaaaa")},
                                       {11, QStringLiteral("11111111-2222-3333-4444-bbbbbbbbbbbb")}};
    // Both rows belong to the customer of the valid payment. Folio 10 has 100 to pay but the
    // currency XXX; folio 11 is in pesos with a total of 0. Each one breaks a single rule.
    for (const auto& [folio, currency, total] : {std::tuple{10, "XXX", 100}, std::tuple{11, "MXN", 0}})
        ASSERT_TRUE(company.Company().Exec(
            QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, CLIENTE_RFC, "
                           "STATUS, STATUS_DOCUMENTO, UUID, METPAG, MONEDA, TIPO_CAMBIO, IMPORTE) values ('FAC', "
                           "'CD', 'A', ?, 'XAXX010101000', 'P', 'VIGENTE', ?, 'PPD Pago en parcialidades o diferido', "
                           "?, 1, ?)"),
            {folio, others.value(folio), QString::fromLatin1(currency), total}));
    // Builds a row as the window would have captured it. Folios 1 to 4 take their UUID from uuids,
    // the inserted ones from others; folio 44 is in neither and gets an empty UUID. The balance
    // must be the real one, or the refusal for changed data would come instead of the one under
    // test.
    auto row = [this, others](int folio, const char* amount, int balance) {
        CapturedPaidRow r;
        r.series = QStringLiteral("A");
        r.folioText = QString::number(folio);
        r.amount = Decimal::fromString(QString::fromLatin1(amount));
        r.shownUuid = folio <= 4 ? uuids.at(folio - 1) : others.value(folio);
        r.shownBalance = Decimal(balance);
        r.shownPart = 1;
        return r;
    };
    // Starting point of the cases: two rows that would be accepted. A row appended by a case is
    // therefore at index 2, the row number those cases expect.
    const CapturedMultiPayment valid = company.MultiPayment({row(1, "100", 1000), row(2, "100", 500)});

    struct Case {
        const char* name;
        // Spoils a copy of the valid payment. Those that call row() capture by reference, which
        // holds because the table is used while the test function is still running.
        std::function<void(CapturedMultiPayment&)> change;
        const char* message;
        CaptureFocus focus;
        // Row and column are -1 when the refusal sends the user to a field or to the button that
        // adds a line, not to a cell of the grid.
        int row;
        int column;
    };
    const Case cases[] = {
        {"no customer", [](CapturedMultiPayment& p) { p.customerName.clear(); }, "Seleccione el Cliente",
         CaptureFocus::Field, -1, -1},
        {"no rows", [](CapturedMultiPayment& p) { p.rows.clear(); }, "Registre Partidas", CaptureFocus::AddLine, -1,
         -1},
        {"payment in XXX", [](CapturedMultiPayment& p) { p.currency = QStringLiteral("XXX"); }, "Seleccione la Moneda",
         CaptureFocus::Field, -1, -1},
        {"dollars without rate",
         [](CapturedMultiPayment& p) {
             // The two rows are still in pesos, which a dollar payment also refuses. The message
             // about the rate is expected, so the payment's own data are checked before its rows.
             p.currency = QStringLiteral("USD");
             p.exchangeRate = Decimal(0);
         },
         "Proporcione el Tipo de Cambio del pago", CaptureFocus::Field, -1, -1},
        {"a document twice", [&](CapturedMultiPayment& p) { p.rows << row(1, "1", 1000); }, "más de una vez",
         CaptureFocus::Line, 2, C::kFolio},
        {"a document not found", [&](CapturedMultiPayment& p) { p.rows << row(44, "1", 1); }, "NO localizado",
         CaptureFocus::Line, 2, C::kFolio},
        {"a document paid at once (PUE)", [&](CapturedMultiPayment& p) { p.rows << row(4, "10", 50); },
         "no se paga en parcialidades", CaptureFocus::Line, 2, C::kMetodo},
        {"another customer's document", [&](CapturedMultiPayment& p) { p.rows << row(9, "10", 100); },
         "es de otro cliente", CaptureFocus::Line, 2, C::kFolio},
        {"a stale balance", [](CapturedMultiPayment& p) { p.rows[1].shownBalance = Decimal(400); }, "cambiaron",
         CaptureFocus::Line, 1, C::kFolio},
        {"more than the balance", [](CapturedMultiPayment& p) { p.rows[1].amount = Decimal::fromString(u"500.01"); },
         "es mayor que su Saldo Anterior", CaptureFocus::Line, 1, C::kImportePago},
        {"nothing paid to a row", [](CapturedMultiPayment& p) { p.rows[0].amount = Decimal(0); },
         "debe ser mayor que cero", CaptureFocus::Line, 0, C::kImportePago},
        {"a document in no currency", [&](CapturedMultiPayment& p) { p.rows << row(10, "10", 100); },
         "no tiene una moneda válida", CaptureFocus::Line, 2, C::kMoneda},
        {"a document paid off", [&](CapturedMultiPayment& p) { p.rows << row(11, "10", 0); },
         "no tiene saldo por pagar", CaptureFocus::Line, 2, C::kFolio},
        {"dollars without their rate", [&](CapturedMultiPayment& p) { p.rows << row(3, "10", 100); },
         "Proporcione el tipo de cambio del documento", CaptureFocus::Line, 2, C::kTipoCambio},
        {"pesos in a dollar payment",
         [](CapturedMultiPayment& p) {
             // With a rate of 20 the payment's own data pass, and the refusal now falls on the
             // currency of row 0.
             p.currency = QStringLiteral("USD");
             p.exchangeRate = Decimal(20);
         },
         "es en MXN: páguelo en un pago en MXN", CaptureFocus::Line, 0, C::kMoneda},
        {"form 99", [](CapturedMultiPayment& p) { p.payment.form = QStringLiteral("99 Por definir"); },
         "La forma de pago 99", CaptureFocus::Field, -1, -1},
    };
    DocumentPipeline road(company.Env());
    // Counted after the direct inserts above, so they are part of the figure that has to stay the
    // same.
    const qint64 stored = StoredCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company.Answers().clear();
        // A new copy for each case, so that one case's change does not reach the next.
        CapturedMultiPayment payment = valid;
        c.change(payment);
        MultiPaymentSteps steps(payment);
        const GenerationResult r = road.Generate(steps);
        EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused);
        // Fatal because the lines below read through refusal.
        ASSERT_TRUE(r.refusal);
        EXPECT_TRUE(r.refusal->text.contains(QString::fromUtf8(c.message))) << r.refusal->text.toStdString();
        EXPECT_EQ(r.refusal->focus, c.focus);
        EXPECT_EQ(r.refusal->row, c.row);
        EXPECT_EQ(r.refusal->column, c.column);
        // One message for each refusal: the first rule broken stops the road, and no second box
        // follows.
        EXPECT_EQ(company.Answers().records.size(), 1);
        // The folio is still free after each case, so a refusal leaves no gap in the series.
        EXPECT_EQ(NextFolio("P"), 1);
        EXPECT_EQ(StoredCount(), stored);
    }
}

// The amount is divided by the rate and raised to the next cent when the quotient is not exact, so
// that the converted sum covers the debt. 1 / 3 gives 0.34: 0.34 x 3 = 1.02 covers 1, while 0.33 x
// 3 = 0.99 would not.
TEST(PagoMultipleAmounts, AnAmountInAnotherCurrencyIsCoveredToTheCent)
{
    struct Case {
        const char* amount;
        const char* rate;
        const char* converted;
    };
    // A rate of 0 means the same currency and leaves the amount as it is. 100 / 0.05 is exactly
    // 2000.00 and is not raised; 10 / 0.051282 is a little over 195.0001 and becomes 195.01, where
    // ordinary rounding would give 195.00.
    const Case cases[] = {
        {"100", "0", "100.00"}, {"100", "0.05", "2000.00"}, {"10", "0.051282", "195.01"},
        {"1", "3", "0.34"},     {"12.34", "1", "12.34"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MultiPaymentSteps::InPaymentCurrency(Decimal::fromString(QString::fromLatin1(c.amount)),
                                                       Decimal::fromString(QString::fromLatin1(c.rate))),
                  Decimal::fromString(QString::fromLatin1(c.converted)))
            << c.amount << " / " << c.rate;
}

}  // namespace
