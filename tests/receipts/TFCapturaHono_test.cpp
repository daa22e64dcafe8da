// The fee receipt window on a fresh company with the published test certificate, driven through
// its controls: a receipt with both withholdings and an "S/R" line, and a second one in dollars;
// the checks that send the focus back; the line handlers; the amounts typed over by hand.
#include "ReceiptWindowTest.h"

#include "platform/kit/IniFile.h"
#include "receipts/TFCapturaHono.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

namespace {

using E = TFCapturaHono;

// Fixture for the cases below. Window, frame, company and the typing helpers come from
// ReceiptWindowTest; what is added here is how a fee line and a whole valid receipt are typed.
// Cells are addressed through the column constants of the window itself, so a reordered grid needs
// no change here.
class CapturaHonoTest : public ReceiptWindowTest<TFCapturaHono> {
protected:
    // The row must already exist, so callers run AgregaPartida or click its button first. The
    // quantity is not typed: a new line already counts one, which is why a price of 1000 alone
    // gives a sum of 1,000.00.
    void TypeLine(int row, const QString& code, const QString& description, const QString& price,
                  const QString& exempt = QString())
    {
        // The cells are typed one by one, so the window's own handlers see each value. That is how
        // a description typed in small letters ends up in capitals, and how the amounts follow the
        // price.
        TypeCell(row, E::kCodigo, code);
        TypeCell(row, E::kDescripcion, description);
        TypeCell(row, E::kUnidad, QStringLiteral("servicio"));
        TypeCell(row, E::kPrecio, price);
        TypeCell(row, E::kCvePS, QStringLiteral("80101500"));
        TypeCell(row, E::kCveUni, QStringLiteral("E48"));
        // Without the argument the S/R cell is left as AgregaPartida made it, so an ordinary line
        // also exercises that starting value.
        if (!exempt.isEmpty())
            TypeCell(row, E::kSR, exempt);
    }

    // A valid fee receipt of one line to customer ARR, with both withholdings.
    void FillValidReceipt()
    {
        // Document, customer and withholdings come before the line on purpose: the first line
        // fixes both withholding boxes. The receipt adds up to 1000 + 160 IVA = 1160, less 106.67
        // and 100 withheld = 953.33, the figures the hand-typed amounts test relies on.
        FillDocument(QStringLiteral("H"), QStringLiteral("Honorarios.fr3"));
        PickCustomer(QStringLiteral("INMOBILIARIA"));
        w->RetieneIVA()->setChecked(true);
        w->RetieneISR()->setChecked(true);
        w->AgregaPartida();
        TypeLine(0, QStringLiteral("CONS"), QStringLiteral("HONORARIOS"), QStringLiteral("1000"));
        // Ends with the focus on the memo, outside the grid, so a test starts from a known control
        // and no cell is still being typed.
        Focus(w->Concepto());
    }
};

// The order matters: Stored gives its values back in this order and the test compares them by
// position with a literal list of the same length. A column added or moved here needs the same
// change there. SUBTOTAL is the amount with IVA before withholdings, IMPORTE the final total.
const QStringList kColumns{
    "TIPODOCUMENTO", "ORISERIE",   "ORICONSEC",       "CLIENTE_NOMBRE", "CLIENTE_RFC", "FORMATO_PDF", "MONEDA",
    "TIPO_CAMBIO",   "FORPAG",     "METPAG",          "USOCFDI",        "TIPREL",      "UUIDREL",     "SUMA",
    "DESCUENTO",     "SUBTOTAL",   "IMPORTE",         "IM_IVATR",       "TA_IVATR",    "IM_IEPSTR",   "TA_IEPSTR",
    "IM_LOCALTR",    "TA_LOCALTR", "IM_LOCALRE",      "TA_LOCALRE",     "IM_IVARE",    "TA_IVARE",    "IM_ISRRE",
    "TA_ISRRE",      "STATUS",     "STATUS_DOCUMENTO"};

// Two receipts run through one window without reopening it, because much of what is checked is
// what the first leaves behind for the second: which fields are emptied, which stay, and that the
// folio moves from 1 to 2.
TEST_F(CapturaHonoTest, FeeReceiptsCapturedThroughTheControlsAreStoredAndTheWindowCleared)
{
    Open();
    // The menu option is off for as long as the window is open; the end of the test checks that
    // leaving turns it on again.
    EXPECT_FALSE(frame->IsOptionEnabled(TFCapturaHono::kOption)) << "one window at a time";
    EXPECT_EQ(w->Tipo()->Text(), "Honorarios");
    EXPECT_EQ(w->Fecha()->Date(), QDate::currentDate());
    EXPECT_EQ(w->Leyenda("IVA")->text(), "I.V.A. 16.00 %");
    EXPECT_FALSE(w->CambioManual()->isVisible()) << "without CambioImporteImpuesto the amounts are never typed";
    // The generate button follows the lines: off on an empty receipt, on once there are lines, and
    // off again after the reset.
    EXPECT_FALSE(w->Boton("docfiscaldigital")->isEnabled());

    FillDocument(QStringLiteral("H"), QStringLiteral("Honorarios.fr3"));
    // A fresh company has used no folio of series H, so the first one proposed is 1.
    EXPECT_EQ(w->Folio()->text(), "1");
    EXPECT_EQ(w->Formato()->Items(), QStringList({"Honorarios.fr3"}));
    PickCustomer(QStringLiteral("INMOBILIARIA"));
    EXPECT_EQ(w->Rfc()->text(), "AAA010101AAA");
    // Picking by name also fills in the RFC and the customer key; the key is kept in the window,
    // not in a visible control, and the reset must empty it too.
    EXPECT_EQ(w->cClaveCli, "ARR");
    Click(w->RetieneIVA());
    Click(w->RetieneISR());

    Click(w->Boton("agregar"));
    // The boxes were ticked just above, while there was no line. From the first line on they
    // cannot be changed, so the withholdings cannot switch halfway through a receipt.
    EXPECT_FALSE(w->RetieneIVA()->isEnabled()) << "the withholdings are fixed once the receipt has a line";
    EXPECT_FALSE(w->RetieneISR()->isEnabled());
    EXPECT_EQ(w->Leyenda("RetIVA")->text(), "Ret. I.V.A. 10.666667 %");
    EXPECT_EQ(w->Leyenda("RetISR")->text(), "Ret. I.S.R. 10.00 %");
    TypeLine(0, QStringLiteral("CONS"), QStringLiteral("honorarios por asesoria fiscal"), QStringLiteral("1000"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kDescripcion).toString(), "HONORARIOS POR ASESORIA FISCAL");
    // In order: sum, IVA, subtotal, IVA withheld, ISR withheld, total. 16 % of 1000 is 160,
    // 10.666667 % is 106.67 after rounding and 10 % is 100, so 1160 - 106.67 - 100 = 953.33.
    EXPECT_EQ(Amounts(), QStringList({"1,000.00", "160.00", "1,160.00", "106.67", "100.00", "953.33"}));
    w->AgregaPartida();
    TypeLine(1, QStringLiteral("VIAT"), QStringLiteral("gastos de viaje"), QStringLiteral("500"), QStringLiteral("SI"));
    // The 500 of the S/R line raises the sum to 1500, the IVA to 240 and the ISR withheld to 150,
    // but the IVA withheld stays at the 106.67 of the first line: 1740 - 106.67 - 150 = 1483.33.
    EXPECT_EQ(Amounts(), QStringList({"1,500.00", "240.00", "1,740.00", "106.67", "150.00", "1,483.33"}))
        << "the S/R line keeps its IVA and its ISR withholding";
    EXPECT_TRUE(w->Boton("docfiscaldigital")->isEnabled());

    // A related document given to this receipt is not carried into the next one.
    w->satData.relationType = QStringLiteral("04 Sustitución de los CFDI previos");
    // Set straight on satData, not through a control. Both values must reach the stored row and
    // the XML of this receipt, and both must be empty after the reset.
    w->satData.relatedUuid = QStringLiteral("6F1D3E2A-0B5C-4D6E-8F70-A1B2C3D4E5F6");
    // Generate returns a reference, so this result is read completely before the second receipt is
    // generated further down.
    const GenerationResult& r = Generate();
    // An assertion, since everything after it reads the row and the files of a stored receipt. On
    // failure it prints the engine's status and error and the texts of the boxes shown.
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join('|').toStdString();
    EXPECT_EQ(Stored(kColumns), QStringList({"RHO",
                                             "H",
                                             "1",
                                             "INMOBILIARIA DEL NORTE SA DE CV",
                                             "AAA010101AAA",
                                             "Honorarios.fr3",
                                             "MXN",
                                             "1",
                                             "03 Transferencia electrónica de fondos",
                                             "PUE Pago en una sola exhibición",
                                             "G03 Gastos en general",
                                             "04 Sustitución de los CFDI previos",
                                             "6F1D3E2A-0B5C-4D6E-8F70-A1B2C3D4E5F6",
                                             "1500",
                                             "0",
                                             "1740",
                                             "1483.33",
                                             "240",
                                             "16",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "0",
                                             "106.67",
                                             "10.666667",
                                             "150",
                                             "10",
                                             "P",
                                             "VIGENTE"}));
    // Storing is what spends the folio; the refused receipts of the other tests leave this at 1.
    EXPECT_EQ(NextFolio("H"), 2);
    const QString xml = ReadText(r.files.xml);
    // The withheld total is 106.67 + 150 = 256.67. The relation is looked for by its code alone:
    // the XML carries 04, while the database keeps the code with its description.
    for (const char* part : {"TotalImpuestosRetenidos=\"256.67\"", "TipoRelacion=\"04\"", "Total=\"1483.33\""})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;
    ExpectPublishedChecksPass(r.files.xml);
    ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    const ToolOutput pdf = PdfText(r.files.pdf);
    // The text of the PDF is checked only if the extraction tool ran; that the PDF was written is
    // asserted in either case.
    if (pdf.ran) {
        // simplified() turns each run of blanks and line breaks into one space, so the layout of
        // the extracted text does not matter. Withheld amounts are printed with a minus sign,
        // though they are stored positive.
        for (const char* part : {"IVA retenido 10.666667%", "-106.67", "ISR retenido 10%", "-150.00", "1,483.33"})
            EXPECT_TRUE(pdf.text.simplified().contains(QString::fromLatin1(part))) << part;
    }

    // Cleared for the next receipt; type, series, date, template, currency, the ticks, the
    // payment form and the use stay.
    EXPECT_EQ(w->Folio()->text(), "");
    EXPECT_EQ(w->Rfc()->text(), "");
    EXPECT_EQ(w->Nombre()->text(), "");
    EXPECT_EQ(w->cClaveCli, "");
    EXPECT_EQ(w->Partidas()->RowCount(), 0);
    EXPECT_EQ(w->Concepto()->toPlainText(), "");
    // A cleared amount is an empty text, not 0.00; zeros show only on a receipt that has lines, as
    // the dollar receipt below does for its withholdings.
    EXPECT_EQ(Amounts(), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(w->satData.relationType, "");
    EXPECT_EQ(w->satData.relatedUuid, "");
    // The reset is selective within satData: the relation belongs to one receipt and goes, the
    // payment form is a habit of the user and stays.
    EXPECT_EQ(w->satData.paymentForm, "03 Transferencia electrónica de fondos");
    EXPECT_EQ(w->Tipo()->Text(), "Honorarios");
    EXPECT_EQ(w->Serie()->Text(), "H");
    EXPECT_EQ(w->Formato()->Text(), "Honorarios.fr3");
    // Ticks are kept but the boxes are open again, because the new receipt has no line yet to fix
    // them.
    EXPECT_TRUE(w->RetieneIVA()->isChecked() && w->RetieneIVA()->isEnabled());
    EXPECT_TRUE(w->RetieneISR()->isChecked() && w->RetieneISR()->isEnabled());
    EXPECT_FALSE(w->Boton("docfiscaldigital")->isEnabled());
    EXPECT_EQ(Focused(), "oCbxTipo");

    // The next one in dollars at 19.875, without withholdings.
    Click(w->RetieneIVA());
    // The ticks survived the reset, so a click on each box takes them off. It has to happen before
    // AgregaPartida, while the boxes are still enabled.
    Click(w->RetieneISR());
    // The last argument chooses the currency by its position in the list; the stored MONEDA below
    // confirms that it gave USD.
    FillDocument(QStringLiteral("H"), QStringLiteral("Honorarios.fr3"), 1);
    TypeInto(w->TipoCambio(), QStringLiteral("19.875"));
    PickCustomer(QStringLiteral("INMOBILIARIA"));
    w->AgregaPartida();
    EXPECT_EQ(w->Leyenda("RetIVA")->text(), "Ret. I.V.A.") << "the rate shows only for a ticked box";
    EXPECT_EQ(w->Leyenda("RetISR")->text(), "Ret. I.S.R.");
    TypeLine(0, QStringLiteral("CONS"), QStringLiteral("ASESORIA"), QStringLiteral("200"));
    // 16 % of 200 is 32. With both boxes unticked the withholdings are 0.00 and the total equals
    // the subtotal, 232. The amounts stay in dollars; the exchange rate does not enter into them.
    EXPECT_EQ(Amounts(), QStringList({"200.00", "32.00", "232.00", "0.00", "0.00", "232.00"}));
    const GenerationResult& usd = Generate();
    ASSERT_EQ(usd.outcome, GenerationResult::Outcome::Stored) << company.Answers().texts().join('|').toStdString();
    // Two receipts are stored by now, so the filter on the folio picks the second. Empty TIPREL
    // and UUIDREL prove that the relation of the first was not carried over, and an unticked box
    // stores a rate of 0.
    EXPECT_EQ(Stored({"ORICONSEC", "MONEDA", "TIPO_CAMBIO", "TIPREL", "UUIDREL", "IMPORTE", "TA_IVARE", "TA_ISRRE"},
                     QStringLiteral("ORICONSEC = 2")),
              QStringList({"2", "USD", "19.875", "", "", "232", "0", "0"}));
    const QString usdXml = ReadText(usd.files.xml);
    for (const char* part : {"Moneda=\"USD\"", "TipoCambio=\"19.875\"", "Total=\"232.00\""})
        EXPECT_TRUE(usdXml.contains(QString::fromLatin1(part))) << part;
    // With nothing related and nothing withheld these elements must be absent altogether, not
    // present with zero values.
    EXPECT_FALSE(usdXml.contains(QStringLiteral("CfdiRelacionados")));
    EXPECT_FALSE(usdXml.contains(QStringLiteral("Retencion")));
    ExpectPublishedChecksPass(usd.files.xml);

    // The second receipt was stored and the window cleared, so leaving finds no typed lines.
    // Events are processed before the option is looked at, to let the closing finish.
    w->Salir();
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsOptionEnabled(TFCapturaHono::kOption));
}

// Leaving a receipt with lines not generated asks first (default No keeps it open).
TEST_F(CapturaHonoTest, LeavingTypedLinesAsksFirst)
{
    // One line with only a description is enough to trigger the question; the receipt need not be
    // complete or valid.
    Open();
    w->AgregaPartida();
    TypeCell(0, E::kDescripcion, QStringLiteral("CONSULTA"));
    {
        // This answerer says No and lives only inside the block, so the one that says Yes below
        // starts with its own empty records.
        ScriptedAnswerer stay({false});
        w->Salir();
        QApplication::processEvents();
        ASSERT_EQ(stay.records.size(), 1);
        EXPECT_EQ(stay.records[0].kind, MsgKind::Question);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->IsClosed());
    }
    ScriptedAnswerer leave({true});
    w->Salir();
    QApplication::processEvents();
    EXPECT_EQ(leave.records.size(), 1);
    // Closing may already have destroyed the window. The pointer is therefore tested before
    // IsClosed is called, and either state counts as closed.
    EXPECT_TRUE(!w || w->IsClosed());
}

// Each case spoils one thing in a receipt that is otherwise valid, so the box shown can only come
// from that check. The valid state is put back after each case; a new case that touches another
// control must also extend that restoring part.
TEST_F(CapturaHonoTest, FailedCheckShowsItsBoxAndFocusesItsControl)
{
    struct Case {
        const char* name;
        // Changes the open window directly, without typing, to reach states such as an empty
        // template list or a line of price zero.
        std::function<void(TFCapturaHono*)> breakIt;
        const char* text;
        // Object name of the control expected to hold the focus after the refusal.
        const char* focused;
    };
    const QList<Case> cases = {
        {"no series", [](TFCapturaHono* w) { w->Serie()->setCurrentIndex(-1); }, "Seleccione la Serie", "oCbxSerie"},
        {"no folio", [](TFCapturaHono* w) { w->Folio()->clear(); }, "Ingrese el Folio", "oEdtFolio"},
        {"no template", [](TFCapturaHono* w) { w->Formato()->SetItems({}); }, "Seleccione la Plantilla", "oCbxFormato"},
        {"no RFC", [](TFCapturaHono* w) { w->Rfc()->clear(); }, "Proporcione el R.F.C. del cliente", "oEdtRfc"},
        {"short RFC", [](TFCapturaHono* w) { w->Rfc()->setText("AAA0101010"); },
         "Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' ", "oEdtRfc"},
        {"a line without price",
         [](TFCapturaHono* w) {
             // A copy of the good line with price and amount at zero goes in as the second row.
             // The first stays valid, so the message has to say Partida 2, which shows that rows
             // are counted from 1 for the user.
             QVariantList row = w->Partidas()->Array().first();
             row[E::kPrecio] = row[E::kImporte] = QVariant::fromValue(Decimal());
             w->Partidas()->AppendRow(row);
         },
         "Partida 2: El precio unitario debe ser mayor que 0.", "oBrwPartidas"},
        {"no lines", [](TFCapturaHono* w) { w->Partidas()->SetArray({}); }, "Registre Partidas", "oBtn_agregar"},
    };
    Open();
    FillValidReceipt();
    // Header and lines are copied before anything is spoiled, and each case is undone from these
    // copies. The lines are kept apart as raw grid rows, so SetArray can put them back as they
    // were.
    const CapturedFeeLease valid = w->Captura();
    const QList<QVariantList> lines = w->Partidas()->Array();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(w);
        // Emptied for each case, so the comparison below sees the box of this case alone and also
        // fails if a second one appears.
        company.Answers().clear();
        w->GeneraXML_PDF();
        ASSERT_TRUE(w->LastResult());
        EXPECT_EQ(w->LastResult()->outcome, GenerationResult::Outcome::Refused);
        EXPECT_EQ(company.Answers().texts(), QStringList{QString::fromUtf8(c.text)});
        EXPECT_EQ(Focused(), c.focused);
        // The checks come before the folio is taken: after a refusal the series still offers 1 and
        // no row exists.
        EXPECT_EQ(NextFolio("H"), 1) << "nothing changed";
        EXPECT_EQ(StoredCount(), 0);
        // Back to the valid receipt.
        w->Serie()->SetText(valid.series);
        w->Folio()->setText(valid.folioText);
        w->Formato()->SetItems({valid.templateFile});
        w->Rfc()->setText(valid.customer.rfc);
        // Replaces the whole grid, which undoes both the extra row of one case and the emptied
        // grid of another.
        w->Partidas()->SetArray(lines);
        // Moves the focus off the control just checked. Two cases in a row expect oEdtRfc, and the
        // second would prove nothing if the focus were still there from the first.
        Focus(w->Concepto());
    }
}

// One line goes through good and bad values in turn, so each step depends on what the one before
// left in the row.
TEST_F(CapturaHonoTest, LineHandlersKeepEveryAmountItsQuantityTimesItsPrice)
{
    Open();
    w->AgregaPartida();
    TypeCell(0, E::kPrecio, QStringLiteral("250.50"));
    TypeCell(0, E::kCantidad, QStringLiteral("2"));
    // 2 x 250.50 = 501, recomputed when the quantity changes, although the price was typed first.
    EXPECT_EQ(w->Partidas()->Cell(0, E::kImporte).value<Decimal>(), Decimal(501));
    company.Answers().clear();
    TypeCell(0, E::kCantidad, QStringLiteral("0"));
    EXPECT_EQ(company.Answers().texts(), QStringList({"La cantidad debe ser mayor que 0."}));
    // A refused quantity is not stored: the cell goes back to 2, and the amount, never recomputed,
    // still matches it.
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCantidad).value<Decimal>(), Decimal(2)) << "the cell keeps its quantity";
    EXPECT_EQ(w->Partidas()->Cell(0, E::kImporte).value<Decimal>(), Decimal(501));
    TypeCell(0, E::kPrecio, QStringLiteral("6000000"));
    // 2 x 6,000,000 = 12,000,000, under the limit of 99,999,999.99 and wide enough to show whether
    // the field cuts long amounts.
    EXPECT_EQ(w->Importe("Suma")->text(), "12,000,000.00") << "amounts of ten million and more show as they are";
    EXPECT_EQ(w->Importe("Suma")->Value(), Decimal(12000000));
    company.Answers().clear();
    // 20 x 6,000,000 = 120,000,000 goes over the limit although quantity and price are each
    // acceptable, so the check has to be on the product. The quantity stays at 2, as with the
    // zero.
    TypeCell(0, E::kCantidad, QStringLiteral("20"));
    EXPECT_EQ(company.Answers().texts(),
              QStringList({"El importe (cantidad por precio unitario) excede el máximo que admite el documento "
                           "(99,999,999.99)."}));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kCantidad).value<Decimal>(), Decimal(2));

    TypeCell(0, E::kSR, QStringLiteral("SI"));
    EXPECT_EQ(w->Partidas()->Cell(0, E::kSR).toString(), "SI");
    TypeCell(0, E::kUnidad, QString());
    EXPECT_EQ(w->Partidas()->Cell(0, E::kUnidad).toString(), "-") << "an empty unit becomes '-'";

    // The memo shows the current line's description and edits it.
    TypeCell(0, E::kDescripcion, QStringLiteral("uno"));
    w->AgregaPartida();
    // Sent to whatever has the focus after the line is added, before TypeCell starts on the new
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    TypeCell(1, E::kDescripcion, QStringLiteral("dos"));
    // The memo follows the current row, so after this move it must show the text of row 0 and no
    // longer that of row 1.
    w->Partidas()->SetCurrent(0, E::kCodigo);
    QApplication::processEvents();
    EXPECT_EQ(w->Concepto()->toPlainText(), "UNO");
    Focus(w->Concepto());
    w->Concepto()->selectAll();
    QTest::keyClicks(w->Concepto(), QStringLiteral("primera linea"));
    // The cell is read after the focus has left the memo. The text must go to row 0, the current
    // one, in capitals, and leave row 1 alone.
    Focus(w->Rfc());
    EXPECT_EQ(w->Partidas()->Cell(0, E::kDescripcion).toString(), "PRIMERA LINEA");
    EXPECT_EQ(w->Partidas()->Cell(1, E::kDescripcion).toString(), "DOS");

    // Ctrl+Delete removes lines; the withholding boxes stay fixed with no line left.
    for (int i = 0; i < 2; ++i) {
        // Both passes delete row 0, because the second line moves up once the first is gone.
        // Window and grid get the focus again on each pass, so that the key reaches the grid.
        Activate();
        w->Partidas()->setFocus();
        w->Partidas()->SetCurrent(0, E::kCodigo);
        QTest::keyClick(w->Partidas(), Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(w->Partidas()->RowCount(), 0);
    EXPECT_FALSE(w->RetieneIVA()->isEnabled());
    EXPECT_FALSE(w->Boton("docfiscaldigital")->isEnabled());
}

TEST_F(CapturaHonoTest, AmountsTypedByHandAreTheReceiptsOnceTheyAddUp)
{
    // Only "True" exactly shows the box.
    IniFile ini(company.Company().IniPath());
    // Written before the window opens, since the setting takes effect at opening; that is also why
    // the window is closed and opened again for the second value.
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("DISENO"), QStringLiteral("CambioImporteImpuesto"), QStringLiteral("true")));
    Open();
    EXPECT_FALSE(w->CambioManual()->isVisible());
    w->Salir();
    QApplication::processEvents();
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("DISENO"), QStringLiteral("CambioImporteImpuesto"), QStringLiteral("True")));
    Open();
    ASSERT_TRUE(w->CambioManual()->isVisible());
    EXPECT_FALSE(w->CambioManual()->isChecked());
    // Three steps on purpose: enter the box, tick it, leave it. The tick alone is not what the
    // test relies on; the amounts are checked once the focus has moved to the memo.
    Focus(w->CambioManual());
    Click(w->CambioManual());
    Focus(w->Concepto());  // leaving the box opens the amounts
    ASSERT_TRUE(w->Importe("Total")->isEnabled());
    FillValidReceipt();
    // Nothing recomputes the amounts typed: one the engine would refuse is refused before the
    // folio, naming its field, and the field takes the focus.
    TypeInto(w->Importe("Total"), QStringLiteral("999"));
    Focus(w->Concepto());
    // Leaving the field formats the 999 typed as 999.00 but does not replace it with the computed
    // 953.33.
    EXPECT_EQ(w->Importe("Total")->text(), "999.00");
    const GenerationResult& refused = Generate();
    ASSERT_EQ(refused.outcome, GenerationResult::Outcome::Refused);
    // The text gives both figures, the typed one and 1160 - 106.67 - 100 = 953.33. Only its
    // beginning is compared, so what follows may change freely.
    EXPECT_TRUE(refused.refusal->text.startsWith(QStringLiteral("El importe «Total» (999.00) no es Subtotal menos las "
                                                                "retenciones (953.33)")))
        << refused.refusal->text.toStdString();
    EXPECT_EQ(w->Importe("Total")->text(), "999.00") << "the typed amount stays to be corrected";
    EXPECT_EQ(Focused(), "oMskTotal");
    EXPECT_EQ(NextFolio("H"), 1) << "no folio spent";
    TypeInto(w->Importe("Total"), QStringLiteral("953.33"));
    Focus(w->Concepto());
    const GenerationResult& r = Generate();
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored) << company.Answers().texts().join('|').toStdString();
    // The typed total now agrees with the other amounts, so the same receipt that was refused is
    // stored as it stands, without being filled in again.
    EXPECT_EQ(Stored({"SUMA", "SUBTOTAL", "IMPORTE", "IM_IVARE", "IM_ISRRE"}),
              QStringList({"1000", "1160", "953.33", "106.67", "100"}));
    EXPECT_TRUE(ReadText(r.files.xml).contains(QStringLiteral("Total=\"953.33\"")));
    EXPECT_FALSE(w->CambioManual()->isChecked()) << "the reset clears the manual change";
}

}  // namespace

TEST_F(CapturaHonoTest, TheSeriesAndItsFolioAreThereWhenTheWindowOpens)
{
    // Nothing is chosen or typed here: FillDocument is left out, so series and folio can only come
    // from the opening itself.
    Open();
    TFCapturaHono* window = w;
    EXPECT_GT(window->Serie()->count(), 0) << "the series list is filled at opening";
    EXPECT_FALSE(window->Folio()->text().trimmed().isEmpty()) << "its folio is proposed";
}

// The line buttons' tips read as they are written: the key to press on a line of its own.
TEST_F(CapturaHonoTest, LineButtonTipsBreakWhereTheirTextBreaks)
{
    Open();
    // The tips are rich text, where a plain newline would show as a space; each break has to
    // arrive as a tag, and the comparison is of the exact markup.
    EXPECT_EQ(w->Boton("agregar")->toolTip(), "<b>Información...</b><br>Agrega partida<br>(Ctrl + Insert)");
    EXPECT_EQ(w->Boton("emiminar")->toolTip(), "<b>Información</b><br>Elimina partida seleccionada<br>(Ctrl + Supr)");
}
