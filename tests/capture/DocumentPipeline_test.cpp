// The road of a document without a window, on a fresh company with the published test
// certificate: what is stored, written and printed for an invoice and a credit note, and what
// each failure leaves behind.
#include "documents/StampingCompanyTest.h"
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentPipeline.h"
#include "foundation/ImporteConLetra.h"
#include "platform/cfdi_engine/VirtualXML.h"
#include "platform/kit/MessageService.h"
#include "support/ExternalTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs whole documents through a pipeline against the company the base class sets up, so each test
// can look at the result object, the database rows, the files and the messages together. Tests
// that change the company's settings or the environment build a pipeline of their own after the
// change instead of using the shared one.
class DocumentPipelineTest : public StampingCompanyTest<RoadCompany> {
protected:
    // Wraps the document in fresh steps tied to the company's environment and runs them on the
    // shared pipeline. A test that must press again with the same steps object, or run with
    // another environment, builds the steps itself.
    GenerationResult Generate(const CapturedDocument& doc)
    {
        InvoiceSteps steps(doc, company.Env());
        // The callback reaches into the fixture, so the count survives the steps object, which
        // lives only for this call.
        steps.onReset = [this] { ++resets; };
        return pipeline.Generate(steps);
    }

    // Built once per test from the environment of the base class's company, which is ready because
    // base members are constructed first. The object outlives each Generate call, which matters
    // when a failed store has to be picked up by the next one.
    DocumentPipeline pipeline{company.Env()};
    // Counts how often the steps ask the window to clear itself. It goes up by one for a stored
    // document and stays put when the document is refused or could not be stored.
    int resets = 0;
};

// Follows one invoice through every place it leaves a trace: the row, the additional data, the
// folio counter, the XML, the QR image and the PDF. The amounts agree throughout: 150 less 15
// discount is 135, 16% IVA on that is 21.60, 8% IEPS is 10.80, and the total is 167.40.
TEST_F(DocumentPipelineTest, InvoiceIsStampedStoredAndPrinted)
{
    const CapturedDocument doc = company.Invoice();
    const GenerationResult r = Generate(doc);
    // Stops the test here on any other outcome, since everything below reads the stamp and the
    // files. The engine's status, its error and the messages shown are printed to tell why it
    // failed.
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(resets, 1);
    const QString uuid = r.stamp.value(QStringLiteral("UUID"));
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens. The value is used below to
    // match the row, the stamp's original string, the QR address and the PDF.
    ASSERT_EQ(uuid.size(), 36);

    // The stored row, column by column.
    const QStringList columns{
        "TIPODOCUMENTO", "ORIGEN",     "ORISERIE",    "ORICONSEC",        "ORIFECHA",   "CLIENTE_NOMBRE",
        "CLIENTE_RFC",   "STATUS",     "UUID",        "ARCHIVO_XML_FULL", "CBB",        "STATUS_DOCUMENTO",
        "FORMATO_PDF",   "MONEDA",     "TIPO_CAMBIO", "FORPAG",           "METPAG",     "USOCFDI",
        "TIPREL",        "UUIDREL",    "SUMA",        "DESCUENTO",        "SUBTOTAL",   "IMPORTE",
        "IM_IVATR",      "TA_IVATR",   "IM_IEPSTR",   "TA_IEPSTR",        "IM_LOCALTR", "TA_LOCALTR",
        "IM_LOCALRE",    "TA_LOCALRE", "IM_IVARE",    "TA_IVARE",         "IM_ISRRE",   "TA_ISRRE",
        "NUMPAG",        "PDRSERIE",   "PDRCONSEC",   "DRSERIE",          "DRCONSEC",   "CANFECHA",
        "CANHORA"};
    const QList<QVariantList> rows = company.Company().Rows(QStringLiteral("select ") + columns.join(QLatin1Char(',')) +
                                                            QStringLiteral(" from controlfacturas"));
    // Exactly one row must exist before the first is taken; first() on an empty list is undefined.
    ASSERT_EQ(rows.size(), 1);
    const QVariantList& row = rows.first();
    // Pairs with the column list by position, so a column added to or removed from one list needs
    // the same change here. A default QVariant means the column must be null; an empty string or a
    // zero is an ordinary value to compare.
    const QVariantList expected{"FAC",
                                "CD",
                                "A",
                                1,
                                qint64(QDate(1899, 12, 30).daysTo(doc.date)),
                                "PUBLICO EN GENERAL",
                                "XAXX010101000",
                                "P",
                                uuid,
                                r.files.xml,
                                r.files.xml + ".png",
                                "VIGENTE",
                                "Factura.fr3",
                                "MXN",
                                1,
                                "01 Efectivo",
                                "PUE Pago en una sola exhibición",
                                "G03 Gastos en general",
                                "",
                                "",
                                150,
                                15,
                                135,
                                167.4,
                                21.6,
                                16,
                                10.8,
                                8,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                QVariant(),
                                QVariant(),
                                QVariant(),
                                QVariant(),
                                QVariant(),
                                QVariant(),
                                QVariant()};
    // Compares each column by the type of the expected value, so the type written in the list
    // decides how strict the check is.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QVariant& got = row.value(i);
        const QVariant& want = expected.value(i);
        // Null is tested first because a null column also converts to 0 and to an empty string, so
        // the numeric and text branches could not tell it apart from those.
        if (want.isNull())
            EXPECT_TRUE(got.isNull()) << columns[i].toStdString() << " = " << got.toString().toStdString();
        else if (want.typeId() == QMetaType::Double || want.typeId() == QMetaType::Int)
            EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << columns[i].toStdString();
        else
            EXPECT_EQ(got.toString(), want.toString()) << columns[i].toStdString();
    }
    // These columns change with every run, so they are checked for form or against the stamp the
    // engine returned, not against fixed values. If no row came back, value(0) gives an empty list
    // and the checks fail instead of reading out of bounds.
    const QVariantList stamp =
        company.Company()
            .Rows(QStringLiteral("select ORIHORA, PROFECHA, PROHORA, SELLO_CFDI, SELLO_SAT, "
                                 "CADENA_ORI_TIMBRADO, PAC, RFCPAC, XML_TIMBRADO_CFDI from controlfacturas"))
            .value(0);
    EXPECT_TRUE(QTime::fromString(stamp.value(0).toString(), "hh:mm:ss").isValid());
    EXPECT_FALSE(stamp.value(1).isNull());
    // The stamp time is a date, a T and a time. Skipping 11 characters and taking 8 turns
    // 2020-01-02T10:20:30 into 10:20:30.
    EXPECT_EQ(stamp.value(2).toString(), r.stamp.value("FECHORTIM").mid(11, 8));
    EXPECT_EQ(stamp.value(3).toString(), r.stamp.value("SELLO"));
    EXPECT_EQ(stamp.value(4).toString(), r.stamp.value("SELLOSAT"));
    // The stamp's original string opens with its version and then the UUID, so a string kept from
    // another document would not match.
    EXPECT_TRUE(stamp.value(5).toString().startsWith("||1.1|" + uuid));
    EXPECT_FALSE(stamp.value(6).toString().isEmpty());
    EXPECT_FALSE(stamp.value(7).toString().isEmpty());
    // The database keeps the full text of the stamped XML, equal to the file on disk, so either
    // copy can stand for the other.
    EXPECT_EQ(stamp.value(8).toString(), ReadText(r.files.xml));

    // Additional data (trimmed) and the comments row, under CD + series + folio.
    const QList<QVariantList> extra = company.Company().Rows(
        QStringLiteral("select ID_DOCUMENTO, ETIQUETA, VALOR from datosadicionales order by rowid"));
    // Reading by rowid gives the rows in the order they were inserted, so this also fixes the
    // order: the captured data first, the comments last.
    ASSERT_EQ(extra.size(), 2);
    EXPECT_EQ(extra[0], (QVariantList{"CDA1", "Pedido", "PO-77"}));
    EXPECT_EQ(extra[1], (QVariantList{"CDA1", "Observaciones", "Entrega en almacén"}));
    // Folio 1 was used, so the counter of series A now offers 2.
    EXPECT_EQ(NextFolio("A"), 2);

    // The XML: the values handed over, escaped once, and the published checks.
    const QString xml = ReadText(r.files.xml);
    // The two transferred taxes are added into one figure, 21.60 + 10.80 = 32.40. The description
    // with quotes and angle brackets proves single escaping: escaped twice, the quote would read
    // &amp;quot; and this text would not be found.
    for (const char* part : {"SubTotal=\"150.00\"", "Descuento=\"15.00\"", "Total=\"167.40\"", "Cantidad=\"2.5\"",
                             "TotalImpuestosTrasladados=\"32.40\"", "Impuesto=\"003\"", "TasaOCuota=\"0.080000\"",
                             "HORAS DE ASESORIA &quot;ESPECIAL&quot; &lt;B&amp;C&gt;", "Serie=\"A\"", "Folio=\"1\""})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(part))) << part;
    ExpectPublishedChecksPass(r.files.xml);

    // The QR image decodes to the verification address of this document.
    const ToolOutput qr =
        RunTool(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), r.files.qr});
    // The image is decoded only where the external tool could run; elsewhere these checks are
    // passed over and the rest of the test still counts.
    if (qr.ran) {
        EXPECT_TRUE(qr.text.trimmed().startsWith(company.QrAddressBase() + "?id=" + uuid)) << qr.text.toStdString();
        // The address carries the total with six decimals, unlike the two decimals of the XML's
        // Total attribute.
        EXPECT_TRUE(qr.text.contains("&tt=167.400000")) << qr.text.toStdString();
    }

    // The PDF holds the folio fiscal, the total and the amount in words.
    ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(company.Company().Path("PDF/A1_CD.pdf")));
    const ToolOutput pdf =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), r.files.pdf, QStringLiteral("-")});
    if (pdf.ran) {
        // The letter case of the printed UUID is left free; only the digits have to agree.
        EXPECT_TRUE(pdf.text.contains(uuid, Qt::CaseInsensitive)) << pdf.text.toStdString();
        EXPECT_TRUE(pdf.text.contains("167.40"));
        // the customer has only a postal code and a country: no empty labels or separators
        EXPECT_TRUE(pdf.text.contains(QString::fromUtf8("C.P. 26015, MÉXICO"))) << pdf.text.toStdString();
        EXPECT_FALSE(pdf.text.contains("Col. ,") || pdf.text.contains(", ,")) << pdf.text.toStdString();
        // Layout mode pads and wraps the text, so runs of white space are reduced to single spaces
        // on both sides before comparing. The expected words come from the same conversion
        // function, applied to the total in pesos.
        EXPECT_TRUE(pdf.text.simplified().contains(IMPORTECONLETRA(Decimal::fromString(u"167.40"), "MXN").simplified()))
            << pdf.text.toStdString();
    }
}

TEST_F(DocumentPipelineTest, CreditNoteRelatesTheInvoice)
{
    // The invoice has to be stamped first because the note refers to its UUID. Both go through the
    // shared pipeline, one after the other.
    const GenerationResult invoice = Generate(company.Invoice());
    ASSERT_EQ(invoice.outcome, GenerationResult::Outcome::Stored) << invoice.engineError.toStdString();
    // Starts from the same captured invoice and changes only what makes it a credit note, so
    // customer, dates and discount stay as they were.
    CapturedDocument note = company.Invoice();
    note.typeName = QStringLiteral("Notas de Crédito");
    note.series = QStringLiteral("NC");
    note.templateFile = QStringLiteral("NotaCredito.fr3");
    note.sat.relationType = QStringLiteral("01 Nota de crédito de los documentos relacionados");
    // The trailing space is deliberate: the XML check below expects the UUID directly followed by
    // the closing quote, which holds only if the value is trimmed on the way.
    note.sat.relatedUuid = invoice.stamp.value("UUID") + QStringLiteral(" ");
    // Dropping the second line leaves 100. With 10% off that is 90, and without IEPS only the 16%
    // IVA of 14.40 is added.
    note.lines.removeLast();
    note.iepsApplied = false;
    const GenerationResult r = Generate(note);
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored) << r.engineError.toStdString();
    // Two rows exist by now, so the series picks out the note.
    const QVariantList row =
        company.Company()
            .Rows(QStringLiteral("select TIPODOCUMENTO, ORISERIE, ORICONSEC, TIPREL, UUIDREL, IMPORTE "
                                 "from controlfacturas where ORISERIE = 'NC'"))
            .value(0);
    EXPECT_EQ(row.value(0).toString(), "NCD");
    EXPECT_EQ(row.value(3).toString(), note.sat.relationType);
    EXPECT_DOUBLE_EQ(row.value(5).toDouble(), 104.4);  // 100 - 10 + 14.40
    const QString xml = ReadText(r.files.xml);
    EXPECT_TRUE(xml.contains("TipoDeComprobante=\"E\""));
    // Only the code at the start of the captured relation goes into the XML, while the row keeps
    // the whole text with its description.
    EXPECT_TRUE(xml.contains("TipoRelacion=\"01\""));
    EXPECT_TRUE(xml.contains("UUID=\"" + invoice.stamp.value("UUID") + "\""));
    // Each series has its own counter, so the note moves NC on to 2 whatever the invoice did to A.
    EXPECT_EQ(NextFolio("NC"), 2);
}

TEST_F(DocumentPipelineTest, MissingRegimeStopsAfterTheCounterAdvance)
{
    // Blanks the regime of one document type only, so the refusal must come from looking up the
    // regime by the document's type.
    ASSERT_TRUE(company.Company().Exec("update regimen set REGIMEN = '' where TIPODOCUMENTO = 'Notas de Cargo'"));
    CapturedDocument doc = company.Invoice();
    doc.typeName = QStringLiteral("Notas de Cargo");
    doc.series = QStringLiteral("ND");
    const GenerationResult r = Generate(doc);
    EXPECT_EQ(r.outcome, GenerationResult::Outcome::NoRegime);
    ASSERT_FALSE(company.Answers().records.isEmpty());
    EXPECT_EQ(company.Answers().records.last().text, QStringLiteral("Configure el Régimen Fiscal para Notas de Cargo"));
    EXPECT_EQ(company.Answers().records.last().title, QStringLiteral("Error..."));
    // This check comes after the folio has been taken: the counter stands at 2 although no row,
    // additional data or XML exists. Refusals raised earlier in the run leave it at 1.
    EXPECT_EQ(NextFolio("ND"), 2);
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(AdditionalCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(r.files.xml));
    // Nothing was stored, so the window must keep what the user typed for another try.
    EXPECT_EQ(resets, 0);
}

TEST_F(DocumentPipelineTest, WrongKeyPasswordShowsTheEngineStatusAndLog)
{
    // Changed before the pipeline and the steps are built, so that both receive the environment
    // with the wrong password.
    company.Env().keyPassword = QStringLiteral("no-es-la-clave");
    DocumentPipeline wrong(company.Env());
    const CapturedDocument doc = company.Invoice();
    InvoiceSteps own(doc, company.Env());
    const GenerationResult r = wrong.Generate(own);
    EXPECT_EQ(r.outcome, GenerationResult::Outcome::StampFailed);
    // The status must not begin with the engine's success code, which shows that the failure came
    // from stamping and not from an earlier check.
    EXPECT_FALSE(r.engineStatus.startsWith(VIRTUALXML_STATUS_OK));
    ASSERT_FALSE(company.Answers().records.isEmpty());
    const MsgRecord& box = company.Answers().records.last();
    EXPECT_EQ(box.title, QStringLiteral("Error en proceso..."));
    // Spanish first: what happened and what to do; the engine's code last, never in its place.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("El documento A-1 no se timbró:\r\n") + r.engineError))
        << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("vuelva a generarlo")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("Código: ") + r.engineStatus)) << box.text.toStdString();
    EXPECT_EQ(company.notices, QStringList{"No se timbró A-1; no se guardó nada."})
        << "the status bar no longer shows the last stored document as news";
    // Besides the message box, the engine's log is shown once as a file, titled with its path. It
    // must have content, and it must not reveal the key password.
    ASSERT_EQ(company.filesShown.size(), 1);
    EXPECT_EQ(company.filesShown[0].title, "Error - " + r.files.log + "!!!");
    EXPECT_FALSE(company.filesShown[0].text.isEmpty());
    EXPECT_FALSE(company.filesShown[0].text.contains("no-es-la-clave"));
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(AdditionalCount(), 0);
    // A failed stamp still leaves the counter advanced, while no row or additional data is
    // written.
    EXPECT_EQ(NextFolio("A"), 2);
    // Pressing again with the same data reuses the folio and sets the counter to the same value.
    EXPECT_EQ(wrong.Generate(own).outcome, GenerationResult::Outcome::StampFailed);
    EXPECT_EQ(NextFolio("A"), 2);
}

// The road shows nothing itself: a refusal and a stamp the engine refuses reach the user only
// through the environment's message view, which a batch or a test may take elsewhere.
TEST_F(DocumentPipelineTest, EveryMessageGoesThroughTheEnvironment)
{
    // Collects the messages in the order they are told: the refusal first, then the stamping
    // error. It is declared before the environment that holds the callback, because the callback
    // refers to it.
    QList<MsgRecord> told;
    // A copy, so replacing the message view here leaves the company's own view in place to prove
    // below that it received nothing.
    PipelineEnvironment env = company.Env();
    env.views.message = [&told](const MsgRecord& message) {
        told.append(message);
        return false;
    };
    // Clears earlier messages, so the check for an empty list at the end covers only these two
    // runs.
    company.Answers().clear();
    CapturedDocument unnamed = company.Invoice();
    // An empty series is refused before stamping, which gives the first of the two messages
    // without involving the engine.
    unnamed.series.clear();
    DocumentPipeline road(env);
    InvoiceSteps refused(unnamed, env);
    const GenerationResult r = road.Generate(refused);
    ASSERT_TRUE(r.refusal);
    // The second pipeline is built after this change, so it is the one that meets the wrong
    // password.
    env.keyPassword = QStringLiteral("no-es-la-clave");
    DocumentPipeline wrong(env);
    InvoiceSteps stamped(company.Invoice(), env);
    EXPECT_EQ(wrong.Generate(stamped).outcome, GenerationResult::Outcome::StampFailed);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].text, r.refusal->text);
    EXPECT_EQ(told[1].title, QStringLiteral("Error en proceso..."));
    EXPECT_TRUE(company.Answers().records.isEmpty()) << company.Answers().texts().join("|").toStdString();
}

TEST_F(DocumentPipelineTest, UsedFolioOrMarkerFileIsRefused)
{
    // The first run takes A-1; the second captures the very same document, so its folio already
    // belongs to a row.
    ASSERT_EQ(Generate(company.Invoice()).outcome, GenerationResult::Outcome::Stored);
    // Without this, the exact comparison of the message list below would also include whatever the
    // first run showed.
    company.Answers().clear();
    const GenerationResult again = Generate(company.Invoice());
    EXPECT_EQ(again.outcome, GenerationResult::Outcome::FolioTaken);
    ASSERT_TRUE(again.refusal.has_value());
    EXPECT_EQ(again.refusal->text, "Documento A-1 ya registrado,\r\nRevise Series y Folios por asignar");
    EXPECT_EQ(again.refusal->title, "Error...");
    EXPECT_EQ(again.refusal->focus, CaptureFocus::Folio);
    // The refusal comes with the next free folio, so the window can offer 2 in place of the taken
    // 1.
    EXPECT_EQ(again.proposedFolio, 2);
    EXPECT_EQ(company.Answers().texts(), QStringList{again.refusal->text});

    // A marker file refuses a folio no row uses; the counter stays.
    QFile marker(company.Company().Path("TMP/A2_CD.tmp"));
    // Opening for writing creates the file and closing it leaves it empty, so its mere existence
    // is what blocks the folio.
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    CapturedDocument second = company.Invoice();
    second.folioText = QStringLiteral("2");
    const GenerationResult marked = Generate(second);
    EXPECT_EQ(marked.outcome, GenerationResult::Outcome::FolioTaken);
    EXPECT_EQ(marked.proposedFolio, 3);  // past the marked folio, never the refused one again
    EXPECT_EQ(NextFolio("A"), 2);
    EXPECT_EQ(StoredCount(), 1);
}

// An issuer the engine would refuse is refused before the counter moves.
TEST_F(DocumentPipelineTest, IssuerTheEngineWouldRefuseSpendsNoFolio)
{
    // The current regime and RFC are read before anything is changed, because the undo statements
    // are built from them.
    const QString regime = company.Company()
                               .Value(QStringLiteral("select REGIMEN from regimen where TIPODOCUMENTO = 'Facturas'"))
                               .toString();
    const QString rfc = company.Company().Value(QStringLiteral("select EMISORRFC from datosfiscales")).toString();
    // One way to spoil the issuer's data: the SQL that does it, the SQL that puts it back, and the
    // beginning of the refusal it must cause.
    struct Case {
        const char* name;
        QString change;
        QString undo;
        const char* text;
    };
    const Case cases[] = {
        {"another RFC than the certificate's", "update datosfiscales set EMISORRFC = 'AAA010101AAA'",
         "update datosfiscales set EMISORRFC = '" + rfc + "'",
         "Emisor: El RFC del emisor (AAA010101AAA) no es el RFC del certificado de sello (EKU9003173C9)."},
        {"a person's regime for a company",
         QString::fromUtf8("update regimen set REGIMEN = '612 Personas Físicas con Actividades Empresariales y "
                           "Profesionales' where TIPODOCUMENTO = 'Facturas'"),
         "update regimen set REGIMEN = '" + regime + "' where TIPODOCUMENTO = 'Facturas'",
         "Emisor: La clave del campo RegimenFiscal (612) no corresponde al tipo de persona del emisor"},
    };
    // Reloads the company after the SQL change and only then builds a new pipeline and steps, so
    // that none of them works with the issuer's earlier data.
    const auto generate = [this] {
        company.Reload();
        DocumentPipeline road(company.Env());
        InvoiceSteps steps(company.Invoice(), company.Env());
        return road.Generate(steps);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(company.Company().Exec(c.change));
        company.Answers().clear();
        const GenerationResult r = generate();
        EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused) << r.engineError.toStdString();
        ASSERT_TRUE(r.refusal.has_value());
        // Only the beginning is compared, so the text may go on after it.
        EXPECT_TRUE(r.refusal->text.startsWith(QString::fromUtf8(c.text))) << r.refusal->text.toStdString();
        EXPECT_EQ(company.Answers().texts(), QStringList{r.refusal->text});
        // The counter still at 1 is the point of the test: the issuer is checked before a folio is
        // taken, unlike the blank regime, which is noticed only after.
        EXPECT_EQ(NextFolio("A"), 1);
        EXPECT_EQ(StoredCount(), 0);
        // Both cases share one database, so each is undone before the next; otherwise the second
        // would be refused for the RFC and never reach its own check.
        ASSERT_TRUE(company.Company().Exec(c.undo));
    }
    // With the data restored the same invoice goes through, which shows that the refusals came
    // from the changes alone and left nothing behind to block folio 1.
    const GenerationResult good = generate();
    EXPECT_EQ(good.outcome, GenerationResult::Outcome::Stored) << good.engineError.toStdString();
}

TEST_F(DocumentPipelineTest, RefusedCheckChangesNothing)
{
    CapturedDocument doc = company.Invoice();
    // A currency outside the catalogue fails one of the checks made before the folio is taken, and
    // the refusal names the field to return to.
    doc.currencyItem = QStringLiteral("XXX Moneda inventada");
    const GenerationResult r = Generate(doc);
    EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused);
    ASSERT_TRUE(r.refusal.has_value());
    EXPECT_EQ(r.refusal->focus, CaptureFocus::Currency);
    EXPECT_EQ(company.Answers().texts(), QStringList{r.refusal->text});
    EXPECT_EQ(NextFolio("A"), 1);
}

TEST_F(DocumentPipelineTest, FailedStoreKeepsTheXmlAndIsRetriedWithoutStampingAgain)
{
    // Makes the database reject the additional data, so the store fails halfway, after the
    // document has been stamped and its XML written.
    ASSERT_TRUE(company.Company().Exec(
        "create trigger refuse_data before insert on datosadicionales begin select raise(abort, 'disco lleno'); end"));
    const CapturedDocument doc = company.Invoice();
    InvoiceSteps steps(doc, company.Env());
    steps.onReset = [this] { ++resets; };
    // The shared pipeline is used for both attempts because it is the object that remembers the
    // stamped document still to be stored.
    const GenerationResult failed = pipeline.Generate(steps);
    ASSERT_EQ(failed.outcome, GenerationResult::Outcome::StoreFailed) << failed.engineError.toStdString();
    EXPECT_TRUE(pipeline.HasPendingStore());
    EXPECT_TRUE(QFileInfo::exists(failed.files.xml));
    EXPECT_EQ(StoredCount(), 0);  // the row went back with its additional data
    EXPECT_EQ(AdditionalCount(), 0);
    EXPECT_EQ(resets, 0);  // the window keeps its values
    ASSERT_TRUE(failed.refusal.has_value());
    // The message names the XML path and the UUID, since the stamp already exists even though the
    // database knows nothing of it.
    EXPECT_TRUE(failed.refusal->text.contains(failed.files.xml));
    EXPECT_TRUE(failed.refusal->text.contains(failed.stamp.value("UUID")));
    EXPECT_EQ(company.Answers().records.last().text, failed.refusal->text);
    EXPECT_FALSE(QFileInfo::exists(failed.files.pdf));

    ASSERT_TRUE(company.Company().Exec("drop trigger refuse_data"));
    // Read before the retry, to be compared afterwards: a second stamping would rewrite the file.
    const QString stampedXml = ReadText(failed.files.xml);
    // The same series and folio pressed again, even with a changed customer name, stores what
    // was stamped.
    CapturedDocument edited = doc;
    edited.customer.name = QStringLiteral("OTRO CLIENTE");
    InvoiceSteps again(edited, company.Env());
    again.onReset = [this] { ++resets; };
    const GenerationResult retried = pipeline.Generate(again);
    ASSERT_EQ(retried.outcome, GenerationResult::Outcome::Stored);
    EXPECT_FALSE(pipeline.HasPendingStore());
    // Every stamping yields a new UUID, so the same one here shows that the retry went straight to
    // the store.
    EXPECT_EQ(retried.stamp.value("UUID"), failed.stamp.value("UUID"));
    EXPECT_EQ(ReadText(failed.files.xml), stampedXml);  // not stamped again
    EXPECT_EQ(StoredCount(), 1);
    EXPECT_EQ(AdditionalCount(), 2);
    EXPECT_TRUE(retried.pdf.written);
    // Both steps objects raise the same counter, so 1 means the failed attempt did not clear the
    // window and the retry cleared it once.
    EXPECT_EQ(resets, 1);
    // The row and the PDF keep the name that was stamped; with the edited name they would
    // contradict the XML.
    EXPECT_EQ(company.Company().Value("select CLIENTE_NOMBRE from controlfacturas").toString(),
              QStringLiteral("PUBLICO EN GENERAL"));
    const ToolOutput pdf = RunTool(QStringLiteral("pdftotext"), {retried.files.pdf, QStringLiteral("-")});
    if (pdf.ran) {
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("PUBLICO EN GENERAL")));
        EXPECT_FALSE(pdf.text.contains(QStringLiteral("OTRO CLIENTE")));
    }
}

TEST_F(DocumentPipelineTest, ForeignCurrencyAndLocalTaxesAddUp)
{
    // Switches local taxes on with 2% transferred and 1% withheld. The reload and the new pipeline
    // below follow this change so that it takes effect.
    ASSERT_TRUE(
        company.Company().Exec("update parametrosconfiguracion set INC_IMP_LOCAL = 1, SIG_IL_TRASLADADO = 'ISH', "
                               "POR_IL_TRASLADADO = 2, SIG_IL_RETENIDO = '5 AL MILLAR', POR_IL_RETENIDO = 1"));
    company.Reload();
    DocumentPipeline local(company.Env());
    CapturedDocument doc = company.Invoice();
    doc.currencyItem = company.Dollars();
    doc.exchangeRateText = QStringLiteral("17.123456");
    doc.localTransferredPercent = Decimal(2);
    doc.localWithheldPercent = Decimal(1);
    // At 20 a unit, 1.333333 gives 26.66666, rounded to 26.67, and the lines add up to 126.67. The
    // local taxes are taken on that sum before the discount: 2% is 2.53 and 1% is 1.27. On the
    // discounted 114.00 they would be 2.28 and 1.14.
    doc.lines[1].quantityText = QStringLiteral("1.333333");  // 26.67
    InvoiceSteps steps(doc, company.Env());
    const GenerationResult r = local.Generate(steps);
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored) << r.engineError.toStdString();
    const QString xml = ReadText(r.files.xml);
    for (const char* part : {"TipoCambio=\"17.123456\"", "Moneda=\"USD\"", "Cantidad=\"1.333333\"", "Importe=\"26.67\"",
                             "implocal:ImpuestosLocales", "TotaldeTraslados=\"2.53\"", "TotaldeRetenciones=\"1.27\""})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;
    const QVariantList row =
        company.Company()
            .Rows("select TIPO_CAMBIO, IM_LOCALTR, TA_LOCALTR, IM_LOCALRE, TA_LOCALRE, IMPORTE from controlfacturas")
            .value(0);
    // The rate keeps all six decimals in the row, as in the XML; rounding it to cents would fail
    // here.
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 17.123456);
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 2.53);
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 2);
    EXPECT_DOUBLE_EQ(row.value(3).toDouble(), 1.27);
    EXPECT_DOUBLE_EQ(row.value(4).toDouble(), 1);
    ExpectPublishedChecksPass(r.files.xml);
}

TEST_F(DocumentPipelineTest, CommentsRowAlwaysAndCustomsNumbersPerLine)
{
    // With additional data switched off, the captured Pedido entry is left out, but the comments
    // row is still written.
    ASSERT_TRUE(company.Company().Exec("update parametrosconfiguracion set DATOS_ADICIONALES = 0"));
    company.Reload();
    DocumentPipeline plain(company.Env());
    CapturedDocument doc = company.Invoice();
    doc.comments.clear();
    doc.templateFile = QStringLiteral("FacturaPedimento.fr3");
    // The number is grouped by double spaces, and the check below expects them unchanged in the
    // XML.
    doc.lines[1].customsNumber = QStringLiteral("21  47  3807  8003832");
    InvoiceSteps steps(doc, company.Env());
    const GenerationResult r = plain.Generate(steps);
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored) << r.engineError.toStdString();
    const QList<QVariantList> extra =
        company.Company().Rows(QStringLiteral("select ID_DOCUMENTO, ETIQUETA, VALOR from datosadicionales"));
    ASSERT_EQ(extra.size(), 1);
    EXPECT_EQ(extra[0].value(1).toString(), QStringLiteral("Observaciones"));
    // Checked apart from the text because a null would also read as an empty string: cleared
    // comments must be stored as empty, not as null.
    EXPECT_FALSE(extra[0].value(2).isNull());
    EXPECT_EQ(extra[0].value(2).toString(), QString());
    const QString xml = ReadText(r.files.xml);
    // Only the second line carries a number, so the attribute must not appear for the first.
    EXPECT_EQ(xml.count(QStringLiteral("NumeroPedimento=")), 1);
    EXPECT_TRUE(xml.contains(QStringLiteral("NumeroPedimento=\"21  47  3807  8003832\"")));
    EXPECT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
}

// Each kind of document the invoice window makes is stamped and passes the published checks: the
// generic and the foreign RFC, a person's deduction, customs numbers, IEPS with local taxes, and a
// credit note related to a stamped invoice.
TEST_F(DocumentPipelineTest, EveryKindOfCapturedDocumentPassesThePublishedChecks)
{
    // The macro has to be a string literal, because it is joined with the rest of the path at
    // compile time.
    const QString checker = QStringLiteral(TALMIRA_SHARED_DIR "/sat/check-cfdi");
    if (!QFileInfo(checker).isExecutable())
        GTEST_SKIP() << "the published checks (../shared/sat/check-cfdi) are not here";
    ASSERT_TRUE(
        company.Company().Exec("update parametrosconfiguracion set INC_IMP_LOCAL = 1, SIG_IL_TRASLADADO = 'ISH', "
                               "POR_IL_TRASLADADO = 2, SIG_IL_RETENIDO = '5 AL MILLAR', POR_IL_RETENIDO = 1"));
    company.Reload();
    DocumentPipeline road(company.Env());
    const auto stamp = [&](const CapturedDocument& doc) {
        InvoiceSteps steps(doc, company.Env());
        return road.Generate(steps);
    };
    // Takes folio 1 and provides the UUID that the credit note at the end of the list refers to.
    const GenerationResult invoice = stamp(company.Invoice());
    ASSERT_EQ(invoice.outcome, GenerationResult::Outcome::Stored) << invoice.engineError.toStdString();

    // A variation on the standard invoice: a function that edits the captured document in place,
    // and a piece of XML that proves the edit reached the stamped file.
    struct Kind {
        const char* name;
        std::function<void(CapturedDocument&)> shape;
        const char* inXml;
    };
    const QString related = invoice.stamp.value("UUID");
    const QList<Kind> kinds{
        {"generic RFC, no IEPS",
         [](CapturedDocument& d) {
             d.iepsApplied = false;
             d.sat.use = "P01 Por definir";
         },
         "Rfc=\"XAXX010101000\""},
        {"foreign customer in dollars",
         [this](CapturedDocument& d) {
             d.customer.rfc = "XEXX010101000";
             d.customer.name = "ACME TRADING LLC";
             d.customer.country = "ESTADOS UNIDOS";
             d.currencyItem = company.Dollars();
             d.exchangeRateText = "19.501234";
             d.iepsApplied = false;
         },
         "Rfc=\"XEXX010101000\""},
        {"a person's medical expenses",
         [](CapturedDocument& d) {
             d.customer.rfc = "CACX7605101P8";
             d.customer.name = "XOCHILT CASAS CHAVEZ";
             d.sat.use = "D01 Honorarios médicos, dentales y gastos hospitalarios";
             d.iepsApplied = false;
         },
         "UsoCFDI=\"D01\""},
        {"customs numbers on every line",
         [](CapturedDocument& d) {
             d.lines[0].customsNumber = "21  47  3807  8003832";
             d.lines[1].customsNumber = "21  24  3577  1000105";
         },
         "NumeroPedimento=\"21  24  3577  1000105\""},
        {"IEPS, local taxes, no discount",
         [](CapturedDocument& d) {
             d.discountPercent = Decimal();
             d.localTransferredPercent = Decimal(2);
             d.localWithheldPercent = Decimal(1);
         },
         "implocal:ImpuestosLocales"},
        {"credit note of the invoice",
         [related](CapturedDocument& d) {
             d.typeName = "Notas de Crédito";
             d.series = "NC";
             d.templateFile = "NotaCredito.fr3";
             d.sat.relationType = "01 Nota de crédito de los documentos relacionados";
             d.sat.relatedUuid = related;
             d.sat.paymentForm = "15 Condonación";
         },
         "TipoRelacion=\"01\""},
    };
    // The invoice used folio 1, and the increment comes before use, so the six kinds get 2 to 7.
    // Giving each its own folio keeps them from being refused as taken.
    int folio = 1;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        CapturedDocument doc = company.Invoice();
        doc.folioText = QString::number(++folio);
        kind.shape(doc);
        const GenerationResult r = stamp(doc);
        ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored) << r.engineError.toStdString();
        EXPECT_TRUE(ReadText(r.files.xml).contains(QString::fromUtf8(kind.inXml))) << kind.inXml;
        // The checker must both start and exit with 0; its output is printed when it does not,
        // under the name of the kind being tried.
        const ToolOutput check = RunTool(checker, {r.files.xml});
        EXPECT_TRUE(check.ran && check.exitCode == 0) << check.text.toStdString();
    }
}

}  // namespace
