// The payment window on a fresh company, driven through its controls: an invoice payable in
// parts stamped, then paid in two parts (1000.00 - 400.00 - 600.00), each receipt checked as the
// authority publishes it, stored column by column and printed; a related CFDI goes with the
// receipt it was chosen for only.
#include "PaymentWindowTest.h"

#include "documents/TFSeleccion.h"
#include "payments/TFDocRelacionado.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "support/ExternalTools.h"

#include "support/ModalDriver.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

using PagoTest = PaymentWindowTest;

// A column name cannot be bound as a parameter, so it is put into the text of the query, while the
// UUID is bound. Pass column names written in the test, as the tables below do.
QVariant Column(RoadCompany& company, const QString& uuid, const char* column)
{
    return company.Company().Value(
        QStringLiteral("select %1 from controlfacturas where UUID = ?").arg(QLatin1String(column)), {uuid});
}

// Leaving a typed amount that was not generated asks first, the close box as "Salir"; an empty
// window closes at once.
TEST_F(PagoTest, LeavingATypedAmountAsksFirst)
{
    Open();
    // The amount is typed and the field then left, so the window has taken it in before it is
    // asked to close.
    ui.TypeInto(w->ImportePago(), QStringLiteral("100.00"));
    ui.Focus(w->NumOperacion());
    {
        // Answers the question with a no. Each block has its own answerer, so the count of one
        // question belongs to that way of leaving and not to both together.
        ScriptedAnswerer stay({false});
        w->Salir();
        QApplication::processEvents();
        ASSERT_EQ(stay.records.size(), 1);
        EXPECT_TRUE(stay.records[0].text.startsWith(QStringLiteral("Hay datos capturados")));
        // Checked before the pointer is used: had the window closed in spite of the answer, it
        // could already be gone.
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->IsClosed());
    }
    {
        ScriptedAnswerer stay({false});
        // Closes the MDI subwindow around the form, a different way in from Salir, which must ask
        // the same question once and respect the same answer.
        w->SubWindow()->close();  // the close box
        QApplication::processEvents();
        EXPECT_EQ(stay.records.size(), 1);
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->IsClosed());
    }
    w->ImportePago()->clear();
    w->Salir();
    QApplication::processEvents();
    // Either state means closed: the window may have been destroyed by now, which leaves w null,
    // or may be closed and waiting for its deletion.
    EXPECT_TRUE(!w || w->IsClosed());
}

TEST_F(PagoTest, AnInvoiceInPartsIsPaidInTwoReceipts)
{
    const GenerationResult invoice = company.StampInvoice(1, QStringLiteral("862.07"));
    ASSERT_TRUE(invoice.stored()) << invoice.engineStatus.toStdString() << invoice.engineError.toStdString();
    const QString invoiceUuid = invoice.stamp.value(QStringLiteral("UUID"));
    Open();

    // part does double duty: it is the number of the part and also the folio of the receipt,
    // because series P starts at 1 and each payment here takes one folio.
    struct Payment {
        const char* amount;
        const char* form;
        int part;
        const char* before;
        const char* after;
        bool bank;     // the form carries bank data
        bool related;  // the receipt relates the first one
    };
    // The second line starts from what the first leaves: 1000 - 400 = 600, then 600 - 600 = 0. The
    // order of the lines matters for that reason. The forms differ so that the bank fields are
    // tested both present and absent.
    const Payment payments[] = {
        {"400", "03", 1, "1000.00", "600.00", true, false},
        {"600", "01", 2, "600.00", "0.00", false, true},
    };
    // Lives outside the loop because the second receipt relates the first by its UUID.
    QString firstReceipt;
    for (int i = 0; i < 2; ++i) {
        const Payment& p = payments[i];
        SCOPED_TRACE(p.part);
        company.Answers().clear();
        TypedPayment typed;
        typed.amount = QString::fromLatin1(p.amount);
        typed.form = QString::fromLatin1(p.form);
        // The paid document is named first and the payment typed later, so the checks in between
        // see what the look-up alone has put in the window.
        NamePaidDocument(typed);
        // What the look-up shows, read-only.
        EXPECT_EQ(w->UuidPDR()->text(), invoiceUuid);
        EXPECT_TRUE(w->UuidPDR()->isReadOnly());
        EXPECT_EQ(w->ImporteTotal()->Value(), Decimal(1000));
        EXPECT_TRUE(w->ImporteTotal()->isReadOnly());
        EXPECT_EQ(w->MetodoPDR()->Text(), "PPD Pago en parcialidades o diferido");
        EXPECT_FALSE(w->MetodoPDR()->isEnabled());
        EXPECT_EQ(w->Parcialidad()->text(), QString::number(p.part));
        EXPECT_EQ(w->SaldoAnterior()->Value(), Decimal::fromString(QString::fromLatin1(p.before)));
        TypePayment(typed);
        // The balance left follows the typed amount: 1000.00 - 400 = 600.00 on the first pass,
        // 600.00 - 600 = 0.00 on the second.
        EXPECT_EQ(w->SaldoInsoluto()->Value(), Decimal::fromString(QString::fromLatin1(p.after)));
        EXPECT_EQ(w->Banco().payerAccount->isEnabled(), p.bank);
        EXPECT_EQ(w->Folio()->text(), QString::number(p.part));
        if (p.related) {
            // The related-document dialog picks the first receipt: UUID, series and folio together.
            WhenShown<TFDocRelacionado>([this](TFDocRelacionado* d) {
                EXPECT_EQ(d->TipoRelacion()->Text(), kPaymentRelationType);
                // Nested inside the first handler because the picker opens from the dialog, in the
                // BsucaUUID call below. The handler has to be waiting by then.
                WhenShown<TFSeleccion>([](TFSeleccion* picker) {
                    // Row 1 is the second row of the list; that it is the first receipt is
                    // confirmed by the UUID checked after the dialog closes.
                    picker->Grid()->SetCurrentRow(1);
                    picker->EligeRenglon();
                });
                d->BsucaUUID();
                d->findChild<QPushButton*>(QStringLiteral("oBtnBmp2"))->click();
            });
            w->DatosDR();
            EXPECT_EQ(w->cCFDI.value("UUIDDR"), firstReceipt);
            EXPECT_EQ(w->cCFDI.value("DRSERIE"), "P");
            EXPECT_EQ(w->cCFDI.value("DRCONSEC"), "1");
        }

        const GenerationResult& r = Stamp();
        ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
            << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
            << company.Answers().texts().join("|").toStdString();
        const QString uuid = r.stamp.value(QStringLiteral("UUID"));
        // Kept after the fatal check above, so the UUID is that of a receipt really stored.
        if (i == 0)
            firstReceipt = uuid;
        const QString name = QStringLiteral("Pagos/P%1_CD").arg(p.part);
        // Canonical paths make the comparison independent of links and relative parts.
        // canonicalFilePath gives an empty text for a file that does not exist, so the existence
        // checks that follow are needed for this equality to mean something.
        EXPECT_EQ(QFileInfo(r.files.xml).canonicalFilePath(),
                  QFileInfo(company.Company().Path(name + QStringLiteral(".xml"))).canonicalFilePath());
        for (const char* suffix : {".xml", ".log", ".xml.png", ".pdf"})
            EXPECT_TRUE(QFileInfo::exists(company.Company().Path(name + QString::fromLatin1(suffix)))) << suffix;

        // The XML: a zero-value CFDI of type P in XXX, one payment for one document.
        const QString xml = ReadText(r.files.xml);
        ExpectPublishedChecksPass(r.files.xml);
        const QPair<const char*, const char*> comprobante[] = {
            {"TipoDeComprobante", "P"}, {"SubTotal", "0"},        {"Total", "0"},
            {"Moneda", "XXX"},          {"Serie", "P"},           {"FormaPago", "<none>"},
            {"MetodoPago", "<none>"},   {"TipoCambio", "<none>"},
        };
        for (const auto& [attribute, value] : comprobante)
            EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", attribute), QString::fromLatin1(value)) << attribute;
        EXPECT_EQ(XmlAttribute(xml, "cfdi:Comprobante", "Folio"), QString::number(p.part));
        EXPECT_EQ(XmlAttribute(xml, "cfdi:Receptor", "UsoCFDI"), "P01");
        EXPECT_EQ(XmlAttribute(xml, "cfdi:Concepto", "ClaveProdServ"), "84111506");
        EXPECT_EQ(XmlCount(xml, "pago10:Pago"), 1);
        EXPECT_EQ(XmlCount(xml, "pago10:DoctoRelacionado"), 1);
        // The XML writes two decimals, so the typed "400" is compared as "400.00".
        const QString monto = Decimal::fromString(QString::fromLatin1(p.amount)).toString(2);
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "FechaPago"),
                  QDate::currentDate().toString("yyyy-MM-dd") + QStringLiteral("T10:30:00"));
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "FormaDePagoP"), QString::fromLatin1(p.form));
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "MonedaP"), "MXN");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "TipoCambioP"), "<none>");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "Monto"), monto);
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "NumOperacion"), "OP-1");
        // Bank data only where the form allows them.
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "CtaOrdenante"), p.bank ? "012180001234567891" : "<none>");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "RfcEmisorCtaOrd"), p.bank ? "BBA830831LJ2" : "<none>");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "CtaBeneficiario"), p.bank ? "1234567890" : "<none>");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "RfcEmisorCtaBen"), p.bank ? "BDE010101AA1" : "<none>");
        EXPECT_EQ(XmlAttribute(xml, "pago10:Pago", "TipoCadPago"), "<none>");
        // The balances are those of the table of payments, so the XML, the window and the stored
        // row are held to the same figures. Invoice and payment are both in pesos, hence no
        // TipoCambioDR.
        const QPair<const char*, QString> paid[] = {
            {"IdDocumento", invoiceUuid},
            {"Serie", QStringLiteral("A")},
            {"Folio", QStringLiteral("1")},
            {"MonedaDR", QStringLiteral("MXN")},
            {"TipoCambioDR", QStringLiteral("<none>")},
            {"MetodoDePagoDR", QStringLiteral("PPD")},
            {"NumParcialidad", QString::number(p.part)},
            {"ImpSaldoAnt", QString::fromLatin1(p.before)},
            {"ImpPagado", monto},
            {"ImpSaldoInsoluto", QString::fromLatin1(p.after)},
        };
        for (const auto& [attribute, value] : paid)
            EXPECT_EQ(XmlAttribute(xml, "pago10:DoctoRelacionado", attribute), value) << attribute;
        // The XML carries the two-character code while the window and the row hold the whole text.
        // The first receipt has a relation type proposed in the window but no related UUID, and
        // then the node is left out altogether.
        EXPECT_EQ(XmlAttribute(xml, "cfdi:CfdiRelacionados", "TipoRelacion"), p.related ? "04" : "<none>");
        EXPECT_EQ(XmlAttribute(xml, "cfdi:CfdiRelacionado", "UUID"),
                  p.related ? firstReceipt : QStringLiteral("<none>"));

        // The stored row holds what the receipt carries.
        const QPair<const char*, QVariant> stored[] = {
            {"TIPODOCUMENTO", "PAG"},
            {"ORIGEN", "CD"},
            {"ORISERIE", "P"},
            {"ORICONSEC", p.part},
            {"CLIENTE_NOMBRE", "PUBLICO EN GENERAL"},
            {"CLIENTE_RFC", "XAXX010101000"},
            {"STATUS", "P"},
            {"STATUS_DOCUMENTO", "VIGENTE"},
            {"FORMATO_PDF", "Pago.fr3"},
            {"MONEDA", "MXN"},
            {"FORPAG", p.bank ? "03 Transferencia electrónica de fondos" : "01 Efectivo"},
            {"METPAG", "PPD Pago en parcialidades o diferido"},
            {"USOCFDI", "P01 Por definir"},
            {"TIPREL", p.related ? kPaymentRelationType : QString()},
            {"UUIDREL", ""},
            {"NUMPAG", p.part},
            {"PDRSERIE", "A"},
            {"PDRCONSEC", 1},
            {"DRSERIE", p.related ? QVariant("P") : QVariant()},
            {"DRCONSEC", p.related ? QVariant(1) : QVariant()},
        };
        // Compared as text, so a number matches however the database returns it, and a null column
        // matches an expected value that is not set, as DRSERIE does for the first receipt.
        for (const auto& [column, value] : stored)
            EXPECT_EQ(Column(company, uuid, column).toString(), value.toString()) << column;
        // For a payment these columns hold other things than their names say: SUMA the invoice's
        // total, DESCUENTO the balance before, SUBTOTAL the balance after and IMPORTE the amount
        // paid. The first receipt stores 1000, 1000, 600 and 400; the second 1000, 600, 0 and 600.
        const QPair<const char*, const char*> amounts[] = {
            {"SUMA", "1000"},     {"DESCUENTO", p.before}, {"SUBTOTAL", p.after}, {"IMPORTE", p.amount},
            {"TIPO_CAMBIO", "1"}, {"IM_IVATR", "0"},       {"IM_ISRRE", "0"},
        };
        for (const auto& [column, value] : amounts)
            EXPECT_EQ(Decimal::fromVariant(Column(company, uuid, column)),
                      Decimal::fromString(QString::fromLatin1(value)))
                << column;
        // The row keeps the same text as the file on disk, character for character.
        EXPECT_EQ(Column(company, uuid, "XML_TIMBRADO_CFDI").toString(), xml);
        EXPECT_EQ(NextFolio("P"), p.part + 1);

        // The PDF holds the payment.
        ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
        const ToolOutput pdf = PdfText(r.files.pdf);
        // The text comes from an outside tool. Where that tool does not run these checks are
        // passed over, though the PDF must still have been written.
        if (pdf.ran) {
            // Line breaks and runs of blanks from the page layout become single blanks, so a
            // phrase printed over two lines is still found.
            const QString text = pdf.text.simplified();
            for (const QString& part :
                 {QStringLiteral("RECIBO ELECTRÓNICO DE PAGO"), invoiceUuid.toUpper(), uuid.toUpper(),
                  QStringLiteral("1,000.00"), Decimal::fromString(QString::fromLatin1(p.after)).toString(2),
                  QStringLiteral("Serie y folio P-") + QString::number(p.part)})
                EXPECT_TRUE(text.contains(part, Qt::CaseInsensitive)) << part.toStdString() << "\n"
                                                                      << text.toStdString();
        }

        // Cleared for the next payment: the paid document, the amounts and the related CFDI go;
        // the folio proposed is the next one.
        EXPECT_TRUE(w->FolioPDR()->text().isEmpty());
        EXPECT_TRUE(w->UuidPDR()->text().isEmpty());
        EXPECT_EQ(w->Folio()->text(), QString::number(p.part + 1));
        // After the first payment this shows a real reset, since that one was made with form 03.
        EXPECT_EQ(w->FormaPago()->Text(), "01 Efectivo");
        // The relation type goes back to its proposed value instead of being emptied; the related
        // document beside it is what disappears, so the next receipt relates nothing unless one is
        // chosen again.
        EXPECT_EQ(w->cCFDI.value("TIPREL"), kPaymentRelationType);
        EXPECT_TRUE(w->cCFDI.value("UUIDDR").isEmpty());
        EXPECT_TRUE(w->cCFDI.value("DRSERIE").isEmpty());
        // What the receipt set of the working record stays.
        const QPair<const char*, QString> record[] = {
            {"FECHAPAG", QDate::currentDate().toString("yyyy-MM-dd") + QStringLiteral("T10:30:00")},
            {"MONEDAPAGO", "XXX"},
            {"USO", "P01 Por definir"},
            {"TIPCOM", "PAGO"},
            {"CLVSAT", "84111506"},
            {"CANT", "1"},
            {"UNISAT", "ACT"},
            {"DESCR", "Pago"},
            {"PREUNI", "0"},
            {"IMPPAR", "0"},
        };
        // These entries outlast the clearing because they describe the receipt itself and not the
        // document it paid.
        for (const auto& [entry, value] : record)
            EXPECT_EQ(w->cCFDI.value(QString::fromLatin1(entry)), value) << entry;
    }

    // Paid off: the look-up shows no balance and the road refuses a third payment.
    TypedPayment third;
    third.amount = QStringLiteral("1");
    // The look-up accepts an invoice already paid off: it shows 0 and the next part, 3, with no
    // refusal at this point. That comes when generating.
    NamePaidDocument(third);
    EXPECT_EQ(w->SaldoAnterior()->Value(), Decimal(0));
    EXPECT_EQ(w->Parcialidad()->text(), "3");
    TypePayment(third);
    company.Answers().clear();
    const GenerationResult& refused = Stamp();
    EXPECT_EQ(refused.outcome, GenerationResult::Outcome::Refused);
    ASSERT_FALSE(company.Answers().records.isEmpty());
    EXPECT_TRUE(company.Answers().records.first().text.contains("no tiene saldo por pagar"))
        << company.Answers().texts().join("|").toStdString();
    // The refused attempt used no folio: two receipts were issued and the next one is 3.
    EXPECT_EQ(NextFolio("P"), 3);
    // One invoice and two receipts.
    EXPECT_EQ(StoredCount(), 3);
}

}  // namespace

// PagoTest is declared in the unnamed namespace closed above, whose names stay visible to the rest
// of the file.
TEST_F(PagoTest, TheSeriesAndItsFolioAreThereWhenTheWindowOpens)
{
    TFCapturaPago* window = Open();
    // Looked at straight after Open, with no focus moved and nothing typed, so series, folio and
    // template must come from the opening itself.
    EXPECT_GT(window->Serie()->count(), 0) << "the series list is filled at opening";
    EXPECT_FALSE(window->Serie()->currentText().isEmpty());
    EXPECT_FALSE(window->Folio()->text().trimmed().isEmpty()) << "its folio is proposed";
    EXPECT_EQ(window->Formato()->Text(), "Pago.fr3") << "the only template of payments is chosen";
}

// A folio that names no document: the box says so once, nothing of the document found before
// stays beside it, leaving the field again (or closing the window) does not bring the box back,
// and generating says why it cannot run.
TEST_F(PagoTest, APaidFolioThatIsNotFoundClearsTheEarlierLookUpAndTrapsNobody)
{
    const GenerationResult invoice = company.StampInvoice(1, QStringLiteral("862.07"));
    ASSERT_TRUE(invoice.stored()) << invoice.engineStatus.toStdString() << invoice.engineError.toStdString();
    Open();
    TypedPayment found;
    // An invoice that exists is looked up first; without it the fields would be empty from the
    // start and the checks for clearing would prove nothing.
    NamePaidDocument(found);
    ASSERT_FALSE(w->UuidPDR()->text().isEmpty());

    company.Answers().clear();
    TypedPayment missing;
    missing.paidFolio = QStringLiteral("99");
    NamePaidDocument(missing);
    // Fatal, as the next line reads the first record. One box, although naming the document passes
    // through more than one field.
    ASSERT_EQ(company.Answers().records.size(), 1) << company.Answers().texts().join("|").toStdString();
    EXPECT_EQ(company.Answers().records.first().text, "Documento NO localizado o cancelado...");
    EXPECT_TRUE(w->UuidPDR()->text().isEmpty());
    EXPECT_TRUE(w->ImporteTotal()->text().trimmed().isEmpty());
    EXPECT_TRUE(w->SaldoAnterior()->text().trimmed().isEmpty());
    EXPECT_TRUE(w->Parcialidad()->text().isEmpty());
    EXPECT_TRUE(w->MetodoPDR()->Text().isEmpty());
    // The customer's RFC is in the working record and not just on screen; left behind, it would go
    // with a document that was not found.
    EXPECT_TRUE(w->cCFDI.value("RFCCLI").isEmpty());

    // Back into the field and out again, twice: no second box.
    for (int i = 0; i < 2; ++i) {
        // The folio is not retyped between entering and leaving, and the same 99 must not set off
        // a second message. Otherwise the user could not get out of the field without answering
        // the box again.
        ui.Focus(w->FolioPDR());
        ui.Focus(w->HoraPago());
    }
    EXPECT_EQ(company.Answers().records.size(), 1) << company.Answers().texts().join("|").toStdString();

    // The rest of the payment is typed as usual, so the attempt to generate reaches the road with
    // the document still unknown.
    TypePayment(missing);
    company.Answers().clear();
    const GenerationResult& refused = Stamp();
    EXPECT_EQ(refused.outcome, GenerationResult::Outcome::Refused);
    EXPECT_FALSE(company.Answers().records.isEmpty()) << "the generate button says why it cannot run";
    // Just the invoice is stored, and the counter of series P has not moved.
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(NextFolio("P"), 1);
}
