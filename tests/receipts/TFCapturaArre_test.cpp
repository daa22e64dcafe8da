// The lease receipt window on a fresh company with the published test certificate, driven
// through its controls: a receipt of two lines on two property-tax accounts, one picked and one
// typed, and a second one at IVA 8 %; the account a line needs; the picker from the cell's button.
#include "ReceiptWindowTest.h"

#include "catalogs/selecCtaPredial.h"
#include "receipts/TFCapturaArre.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using E = TFCapturaArre;

// Captures lease receipts as a user would, cell by cell in the lines grid, and compares what the
// window shows with what is stored, stamped and printed. The first test makes two receipts in one
// window, so the second relies on what the first leaves behind: the ticks and the advanced folio.
// The other test follows a line without an account from the message at its cell to the refusal of
// the document. The helpers fill a row and pick its account; the row must exist before either is
// called.
class CapturaArreTest : public ReceiptWindowTest<TFCapturaArre> {
protected:
    // The amount is not typed but worked out by the window from quantity and price. An empty
    // account skips its cell altogether, because ending that cell empty would bring up the message
    // that the account is missing.
    void TypeLine(int row, const QString& description, const QString& account, const QString& quantity,
                  const QString& price)
    {
        TypeCell(row, E::kCodigo, QStringLiteral("RENTA"));
        TypeCell(row, E::kDescripcion, description);
        if (!account.isEmpty())
            TypeCell(row, E::kCuentaPredial, account);
        TypeCell(row, E::kUnidad, QStringLiteral("MES"));
        TypeCell(row, E::kCantidad, quantity);
        TypeCell(row, E::kPrecio, price);
        TypeCell(row, E::kCvePS, QStringLiteral("80131502"));
        TypeCell(row, E::kCveUni, QStringLiteral("E48"));
    }

    // Presses the button of the current line's account cell and picks the row with `reference`
    // (the picker lists the customer's accounts by reference), ticking "Incluir en descripción".
    void PickAccount(int row, const QString& reference)
    {
        Activate();
        w->Partidas()->SetCurrent(row, E::kCuentaPredial);
        w->Partidas()->EditCurrentCell();
        // Editing puts a line edit in the cell and gives it the focus. The pointer is kept because
        // the picker takes the focus away, and the Enter at the end must go to this same editor.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        // Set up before the button is pressed, so that the handler is waiting when the click opens
        // the picker. Column 1 of the picker's grid holds the reference.
        WhenShown<selecCtaPredial>([reference](selecCtaPredial* p) {
            for (int r = 0; r < p->Grid()->RowCount(); ++r)
                if (p->Grid()->model()->index(r, 1).data().toString() == reference)
                    p->Grid()->SetCurrentRow(r);
            p->Incluir()->setChecked(true);
            p->salir();
        });
        auto* button = w->Partidas()->viewport()->findChild<QToolButton*>();
        ASSERT_TRUE(button);
        button->click();
        QApplication::processEvents();
        Activate();
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(CapturaArreTest, LeaseReceiptsCapturedThroughTheControlsCarryTheirAccounts)
{
    Open();
    EXPECT_FALSE(frame->IsOptionEnabled(TFCapturaArre::kOption)) << "one window at a time";
    EXPECT_EQ(w->Leyenda("Suma")->text(), "Renta");
    EXPECT_EQ(w->Leyenda("IVA")->text(), "I.V.A. ");
    EXPECT_EQ(w->PorIVA()->Value(), Decimal(16)) << "the parameters' IVA rate";
    EXPECT_EQ(Focused(), w->Fecha()->LineEdit()->objectName());

    FillDocument(QStringLiteral("R"), QStringLiteral("Arrendamiento.fr3"));
    EXPECT_EQ(w->Serie()->Items(), QStringList({"R"}));
    EXPECT_EQ(w->Folio()->text(), "1");
    EXPECT_EQ(w->Formato()->Items(), QStringList({"Arrendamiento.fr3"}));
    PickCustomer(QStringLiteral("INMOBILIARIA"));
    // Both boxes start clear, so one click ticks each of them.
    Click(w->RetieneIVA());
    Click(w->RetieneISR());
    Click(w->Boton("agregar"));
    EXPECT_EQ(w->Leyenda("RetIVA")->text(), "Ret. I.V.A. 10.666667 %");

    TypeLine(0, QStringLiteral("renta del local"), QString(), QStringLiteral("2"), QStringLiteral("5000"));
    const QStringList before = Amounts();
    // The line is 2 x 5,000.00: 10,000 + 1,600 = 11,600, less 1,066.67 and 1,000.00, is 9,533.33.
    // The Subtotal field shows the sum with IVA, while the SUBTOTAL column checked further down
    // holds the sum without it.
    EXPECT_EQ(before, QStringList({"10,000.00", "1,600.00", "11,600.00", "1,066.67", "1,000.00", "9,533.33"}));
    PickAccount(0, QStringLiteral("LOCAL 1"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCuentaPredial).toString(), "0123456789");
    // The typed text is now in capitals, and the reference LOCAL 1 has been added after it because
    // the picker's box was ticked; hence LOCAL twice.
    EXPECT_EQ(w->Partidas()->Cell(0, E::kDescripcion).toString(), "RENTA DEL LOCAL LOCAL 1");
    EXPECT_EQ(Amounts(), before) << "picking an account leaves the amounts as they are";
    w->AgregaPartida();
    TypeLine(1, QStringLiteral("renta de la bodega"), QStringLiteral("9876543210"), QStringLiteral("1"),
             QStringLiteral("3000"));
    EXPECT_EQ(Amounts(), QStringList({"13,000.00", "2,080.00", "15,080.00", "1,386.67", "1,300.00", "12,393.33"}));

    // Refers to the window's own last result, so what is needed from it is read before the second
    // Generate.
    const GenerationResult& r = Generate();
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join('|').toStdString();
    EXPECT_EQ(Stored({"TIPODOCUMENTO", "ORISERIE", "ORICONSEC", "CLIENTE_RFC", "FORMATO_PDF", "MONEDA",
                      "TIPO_CAMBIO",   "FORPAG",   "USOCFDI",   "SUMA",        "DESCUENTO",   "SUBTOTAL",
                      "IMPORTE",       "IM_IVATR", "TA_IVATR",  "IM_IEPSTR",   "IM_LOCALTR",  "IM_LOCALRE",
                      "IM_IVARE",      "TA_IVARE", "IM_ISRRE",  "TA_ISRRE",    "STATUS",      "STATUS_DOCUMENTO"}),
              QStringList({"RAR",
                           "R",
                           "1",
                           "AAA010101AAA",
                           "Arrendamiento.fr3",
                           "MXN",
                           "1",
                           "03 Transferencia electrónica de fondos",
                           "G03 Gastos en general",
                           "13000",
                           "0",
                           "13000",
                           "12393.33",
                           "2080",
                           "16",
                           "0",
                           "0",
                           "0",
                           "1386.67",
                           "10.666667",
                           "1300",
                           "10",
                           "P",
                           "VIGENTE"}));
    EXPECT_EQ(AdditionalCount(), 0);
    EXPECT_EQ(NextFolio("R"), 2);
    const QString xml = ReadText(r.files.xml);
    const qsizetype first = xml.indexOf(QStringLiteral("Numero=\"0123456789\""));
    EXPECT_GE(first, 0);
    EXPECT_GT(xml.indexOf(QStringLiteral("Numero=\"9876543210\"")), first);
    EXPECT_TRUE(xml.contains(QStringLiteral("RENTA DEL LOCAL LOCAL 1")));
    ExpectPublishedChecksPass(r.files.xml);
    ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    const ToolOutput pdf = PdfText(r.files.pdf);
    if (pdf.ran) {
        for (const char* part : {"0123456789", "9876543210", "-1,386.67", "-1,300.00", "12,393.33"})
            EXPECT_TRUE(pdf.text.contains(QString::fromLatin1(part))) << part << "\n" << pdf.text.toStdString();
    }

    // Cleared, the focus on the date; the rate field, the ticks and the series stay.
    EXPECT_EQ(Focused(), w->Fecha()->LineEdit()->objectName());
    EXPECT_EQ(w->Partidas()->RowCount(), 0);
    EXPECT_EQ(w->Rfc()->text(), "");
    EXPECT_EQ(w->PorIVA()->Value(), Decimal(16));
    EXPECT_TRUE(w->RetieneIVA()->isChecked() && w->RetieneIVA()->isEnabled());

    // The next one at 8 %: the rate typed and confirmed goes to every line and to the document.
    company.Answers().answers = {true};
    // The yes is set beforehand because the question about the new rate has to find its answer
    // waiting when it comes up.
    TypeInto(w->PorIVA(), QStringLiteral("8"));
    FillDocument(QStringLiteral("R"), QStringLiteral("Arrendamiento.fr3"));
    PickCustomer(QStringLiteral("INMOBILIARIA"));
    w->AgregaPartida();
    TypeLine(0, QStringLiteral("renta de la bodega"), QStringLiteral("9876543210"), QStringLiteral("1"),
             QStringLiteral("3000"));
    // The total is 3,000 + 240.00 - 320.00 - 300.00 = 2,620.00. Both withholdings count although
    // no box was clicked for this receipt, since the ticks outlived the clearing.
    EXPECT_EQ(Amounts(), QStringList({"3,000.00", "240.00", "3,240.00", "320.00", "300.00", "2,620.00"}));
    const GenerationResult& eight = Generate();
    ASSERT_EQ(eight.outcome, GenerationResult::Outcome::Stored) << company.Answers().texts().join('|').toStdString();
    // Two rows are stored by now, so the folio selects the second; the query for the first receipt
    // needed no condition.
    EXPECT_EQ(Stored({"ORICONSEC", "TA_IVATR", "IM_IVATR", "IMPORTE"}, QStringLiteral("ORICONSEC = 2")),
              QStringList({"2", "8", "240", "2620"}));
    const QString eightXml = ReadText(eight.files.xml);
    EXPECT_EQ(eightXml.count(QStringLiteral("TasaOCuota=\"0.080000\"")), 2) << "the line and the document";
    ExpectPublishedChecksPass(eight.files.xml);
    EXPECT_EQ(w->PorIVA()->Value(), Decimal(8)) << "the rate stays for the next receipt";
}

TEST_F(CapturaArreTest, LineNeedsItsPropertyTaxAccountBeforeAnyFolioIsSpent)
{
    Open();
    FillDocument(QStringLiteral("R"), QStringLiteral("Arrendamiento.fr3"));
    w->AgregaPartida();
    EXPECT_EQ(w->Leyenda("RetIVA")->text(), "") << "a clear box leaves its caption empty";
    EXPECT_EQ(w->Leyenda("RetISR")->text(), "");
    TypeLine(0, QStringLiteral("renta"), QString(), QStringLiteral("1"), QStringLiteral("1000"));
    company.Answers().clear();
    // Ending each cell empty brings its message without holding the user back. The answers were
    // cleared just before, which drops anything said while the line was being filled.
    TypeCell(0, E::kCuentaPredial, QString());
    TypeCell(0, E::kUnidad, QString());
    EXPECT_EQ(company.Answers().texts(),
              QStringList({"La cuenta predial es obligatoria.", "La unidad es obligatoria."}))
        << "said where it is typed, stored anyway";
    // An empty unit is stored as a dash, whereas the account stays empty, and that empty account
    // is what the refusal below rests on.
    EXPECT_EQ(w->Partidas()->Cell(0, E::kUnidad).toString(), "-");

    // The customer has no account: the question; No leaves the cell as it was.
    TypeInto(w->Rfc(), QStringLiteral("XAXX010101000"));
    // Moves the focus off the RFC field, so that its leave handler runs before the accounts are
    // asked for.
    Focus(w->Concepto());
    company.Answers().clear();
    company.Answers().answers = {false};
    w->Partidas()->SetCurrent(0, E::kCuentaPredial);
    w->capturaCtaPredial();
    ASSERT_EQ(company.Answers().records.size(), 1);
    EXPECT_TRUE(company.Answers().records.first().text.startsWith(
        "El cliente XAXX010101000 no tiene cuentas prediales asociadas"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCuentaPredial).toString(), "");

    company.Answers().clear();
    // Calls the generation directly instead of pressing the button. The refusal repeats the cell's
    // message with the line number in front and makes the account the current cell, so the user
    // lands on what is missing.
    w->GeneraXML_PDF();
    ASSERT_TRUE(w->LastResult());
    EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Refused);
    EXPECT_EQ(company.Answers().texts(), QStringList({"Partida 1: La cuenta predial es obligatoria."}));
    EXPECT_EQ(Focused(), "oBrwPartidas");
    EXPECT_EQ(w->Partidas()->CurrentColumn(), int(E::kCuentaPredial));
    EXPECT_EQ(NextFolio("R"), 1) << "the counter is as it was";
    EXPECT_EQ(StoredCount(), 0);
}

}  // namespace
