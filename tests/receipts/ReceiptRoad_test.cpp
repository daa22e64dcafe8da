// Fee and lease receipts on the document road without a window, on a fresh company with the
// published test certificate: what is stamped, stored and printed, the variants of their taxes
// each passing the published checks, and the refusals that leave the folio counter as it was.
#include "support/RoadCompany.h"

#include "documents/CargaFormatosFR3.h"
#include "documents/StampingCompanyTest.h"
#include "receipts/ReceiptSteps.h"
#include "support/ExternalTools.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

// Stamps fee and lease receipts through ReceiptSteps and DocumentPipeline without a window, then
// examines the XML, the stored row, the PDF text and the folio counter. A test takes a ready
// receipt from the company, changes what its case is about and passes it to Generate, which builds
// the steps and the pipeline anew from the company's environment. The cases inside one test share
// the database and the parameters, so the loops reset rows and counters themselves or put their
// cases in a deliberate order.
class ReceiptRoadTest : public StampingCompanyTest<RoadCompany> {
protected:
    // On a road of its own, which sees the parameters as they are now.
    GenerationResult Generate(const CapturedFeeLease& receipt)
    {
        // The steps and the pipeline live for this one call. The reset callback has to be set
        // before the pipeline runs, and it counts in the fixture, so resets adds up over the calls
        // of a test.
        ReceiptSteps steps(receipt, company.Env());
        steps.onReset = [this] { ++resets; };
        DocumentPipeline pipeline(company.Env());
        return pipeline.Generate(steps);
    }

    int resets = 0;
};

// Read in this order by Stored and compared by position, so a column added or moved here needs the
// same change in the expected lists of both the fee and the lease test.
const QStringList kAmountColumns{
    "TIPODOCUMENTO", "ORISERIE", "ORICONSEC", "CLIENTE_RFC", "FORMATO_PDF", "MONEDA",
    "TIPO_CAMBIO",   "FORPAG",   "SUMA",      "DESCUENTO",   "SUBTOTAL",    "IMPORTE",
    "IM_IVATR",      "TA_IVATR", "IM_IEPSTR", "TA_IEPSTR",   "IM_LOCALTR",  "IM_LOCALRE",
    "IM_IVARE",      "TA_IVARE", "IM_ISRRE",  "TA_ISRRE",    "STATUS",      "STATUS_DOCUMENTO"};

// The lines are 1,000.00 and 500.00, the second free of the IVA withholding. IVA is 1,500 x 16 % =
// 240.00, IVA withheld 1,000 x 0.106667 = 106.67 and ISR withheld 1,500 x 10 % = 150.00, so the
// total is 1,500 + 240 - 106.67 - 150 = 1,483.33.
TEST_F(ReceiptRoadTest, FeeReceiptIsStampedStoredAndPrintedWithItsWithholdings)
{
    const GenerationResult r = Generate(company.Fee());
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join('|').toStdString();
    EXPECT_EQ(resets, 1);
    // Amounts come back without trailing zeros, 1500 rather than 1500.00. SUBTOTAL is expected to
    // hold the 1,740 reached after adding IVA, unlike the lease row in the next test, where it
    // equals SUMA.
    EXPECT_EQ(Stored(kAmountColumns, "ORISERIE = 'H'"), QStringList({"RHO",
                                                                     "H",
                                                                     "1",
                                                                     "AAA010101AAA",
                                                                     "Honorarios.fr3",
                                                                     "MXN",
                                                                     "1",
                                                                     "03 Transferencia electrónica de fondos",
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
                                                                     "106.67",
                                                                     "10.666667",
                                                                     "150",
                                                                     "10",
                                                                     "P",
                                                                     "VIGENTE"}));
    EXPECT_EQ(company.Company().Rows("select ID_DOCUMENTO, ETIQUETA, VALOR from datosadicionales"),
              (QList<QVariantList>{{"CDH1", "Expediente", "EXP-12"}}))
        << "its additional data, trimmed, and no comments row";
    EXPECT_EQ(NextFolio("H"), 2);

    const QString xml = ReadText(r.files.xml);
    // The XML writes money with two decimals and rates as fractions with six, so 10.666667 %
    // becomes 0.106667. The withheld total is 150.00 for ISR, code 001, plus 106.67 for IVA, code
    // 002.
    for (const char* part :
         {"TipoDeComprobante=\"I\"", "SubTotal=\"1500.00\"", "Total=\"1483.33\"", "Cantidad=\"1.00\"",
          "TotalImpuestosTrasladados=\"240.00\"", "TotalImpuestosRetenidos=\"256.67\"", "TasaOCuota=\"0.106667\"",
          "Importe=\"106.67\"", "Impuesto=\"001\" Importe=\"150.00\"", "Impuesto=\"002\" Importe=\"106.67\""})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;
    // Counted because a plain search would also pass if both lines carried the rate. The
    // withholding in the document's summary gives tax and amount without a rate, so one withheld
    // line means one match.
    EXPECT_EQ(xml.count(QStringLiteral("TasaOCuota=\"0.106667\"")), 1) << "the S/R line bears no IVA withholding";
    ExpectPublishedChecksPass(r.files.xml);

    ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    // The text is checked when the extraction tool ran; otherwise the written PDF is all that is
    // required. Simplifying folds line breaks and runs of spaces into one space, so a caption, its
    // rate and its amount match as one phrase.
    const ToolOutput pdf = PdfText(r.files.pdf);
    if (pdf.ran) {
        const QString text = pdf.text.simplified();
        for (const char* part : {"HONORARIOS POR ASESORIA FISCAL", "GASTOS DE VIAJE", "IVA retenido 10.666667% -106.67",
                                 "ISR retenido 10% -150.00", "Total MXN 1,483.33"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(part))) << part << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(r.stamp.value("UUID"), Qt::CaseInsensitive));
    }
}

TEST_F(ReceiptRoadTest, LeaseReceiptCarriesOneAccountPerLineInGridOrder)
{
    const GenerationResult r = Generate(company.Lease());
    ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
        << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
        << company.Answers().texts().join('|').toStdString();
    EXPECT_EQ(Stored(kAmountColumns, "ORISERIE = 'R'"), QStringList({"RAR",
                                                                     "R",
                                                                     "1",
                                                                     "AAA010101AAA",
                                                                     "Arrendamiento.fr3",
                                                                     "MXN",
                                                                     "1",
                                                                     "03 Transferencia electrónica de fondos",
                                                                     "13000",
                                                                     "0",
                                                                     "13000",
                                                                     "12393.33",
                                                                     "2080",
                                                                     "16",
                                                                     "0",
                                                                     "0",
                                                                     "0",
                                                                     "0",
                                                                     "1386.67",
                                                                     "10.666667",
                                                                     "1300",
                                                                     "10",
                                                                     "P",
                                                                     "VIGENTE"}));
    EXPECT_EQ(AdditionalCount(), 0) << "a lease receipt stores no additional data";

    const QString xml = ReadText(r.files.xml);
    // A missing text gives -1, so requiring the first position to be 0 or more and the second to
    // be greater proves both present and in order. The second line's description must also follow
    // the first account, which rules out accounts gathered after both lines.
    const qsizetype first = xml.indexOf(QStringLiteral("CuentaPredial Numero=\"0123456789\""));
    const qsizetype second = xml.indexOf(QStringLiteral("CuentaPredial Numero=\"9876543210\""));
    EXPECT_GE(first, 0) << xml.toStdString();
    EXPECT_GT(second, first);
    EXPECT_GT(xml.indexOf(QStringLiteral("RENTA DE LA BODEGA")), first) << "each account after its own line";
    for (const char* part : {"SubTotal=\"13000.00\"", "Importe=\"10000.00\"", "Cantidad=\"2.00\"",
                             "TotalImpuestosTrasladados=\"2080.00\"", "TotalImpuestosRetenidos=\"2686.67\""})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(part))) << part;
    ExpectPublishedChecksPass(r.files.xml);

    ASSERT_TRUE(r.pdf.written) << r.pdf.error.toStdString();
    const ToolOutput pdf = PdfText(r.files.pdf);
    if (pdf.ran) {
        for (const char* part :
             {"0123456789", "9876543210", "RENTA DEL LOCAL 1", "-1,386.67", "-1,300.00", "12,393.33"})
            EXPECT_TRUE(pdf.text.contains(QString::fromLatin1(part))) << part << "\n" << pdf.text.toStdString();
    }
}

// Variants of the receipts' taxes, each stamped and checked against the published rules.
struct Variant {
    const char* name;
    bool lease;
    // Applied to a fresh receipt just before it is generated. The company is passed too, for cases
    // that need its currencies or change its parameters.
    std::function<void(CapturedFeeLease&, RoadCompany&)> change;
    QStringList present, absent;
    // Columns to read and the values expected in them, paired by position, so both lists need the
    // same length.
    QStringList storedColumns, stored;
};

TEST_F(ReceiptRoadTest, TaxVariantsAreStampedAsTheyAreComputed)
{
    // The fee cases start from 1,500.00 plus 240.00 of IVA: without withholdings that leaves
    // 1,740.00, with ISR alone 1,740 - 150 = 1,590.00. The case that changes a parameter stands
    // last because nothing puts the parameter back, and cases after it would lose series and folio
    // in their XML too.
    const QList<Variant> variants = {
        {"both boxes clear: no withholding at all",
         false,
         [](CapturedFeeLease& r, RoadCompany&) { r.withholdIva = r.withholdIsr = false; },
         {"Total=\"1740.00\""},
         {"Retencion", "TotalImpuestosRetenidos"},
         {"IMPORTE", "IM_IVARE", "TA_IVARE", "IM_ISRRE", "TA_ISRRE"},
         {"1740", "0", "0", "0", "0"}},
        {"IVA box ticked and every line exempt: no withheld total",
         false,
         [](CapturedFeeLease& r, RoadCompany&) {
             // The IVA box stays ticked, as Fee delivers it. With both lines exempt there is
             // nothing to withhold on, so the XML has no withholding at all, while the row keeps
             // the rate 10.666667 beside an amount of 0. Exempt concerns the withholding: the
             // 240.00 of IVA still enters the total.
             r.withholdIsr = false;
             for (ReceiptLine& line : r.lines)
                 line.exempt = true;
         },
         {"Total=\"1740.00\""},
         {"Retencion", "TotalImpuestosRetenidos"},
         {"IM_IVARE", "TA_IVARE"},
         {"0", "10.666667"}},
        {"ISR alone: one withholding, 001",
         false,
         [](CapturedFeeLease& r, RoadCompany&) { r.withholdIva = false; },
         {"TotalImpuestosRetenidos=\"150.00\"", "Impuesto=\"001\" Importe=\"150.00\""},
         {"Impuesto=\"002\" Importe=\"106.67\""},
         {"IMPORTE", "IM_IVARE", "IM_ISRRE"},
         {"1590", "0", "150"}},
        {"a credit note with withholdings is of type E",
         false,
         [](CapturedFeeLease& r, RoadCompany&) {
             r.typeName = QStringLiteral("Notas de Crédito");
             r.series = QStringLiteral("NC");
             r.templateFile = QStringLiteral("NotaCredito.fr3");
         },
         {"TipoDeComprobante=\"E\""},
         {},
         {"TIPODOCUMENTO", "ORISERIE"},
         {"NCD", "NC"}},
        {"dollars at 19.875 go with the rate typed",
         false,
         [](CapturedFeeLease& r, RoadCompany& c) {
             r.currencyItem = c.Dollars();
             r.exchangeRateText = QStringLiteral("19.875");
         },
         {"Moneda=\"USD\"", "TipoCambio=\"19.875\""},
         {},
         {"MONEDA", "TIPO_CAMBIO"},
         {"USD", "19.875"}},
        {"a lease at 8 %",
         true,
         [](CapturedFeeLease& r, RoadCompany&) { r.ivaPercent = Decimal(8); },
         {"TasaOCuota=\"0.080000\"", "TotalImpuestosTrasladados=\"1040.00\""},
         {"TasaOCuota=\"0.160000\""},
         {"TA_IVATR", "IM_IVATR", "IMPORTE"},
         {"8", "1040", "11353.33"}},
        {"amounts of ten million and more",
         true,
         [](CapturedFeeLease& r, RoadCompany&) {
             // One line of quantity 2 remains: 2 x 6,172,839.45 = 12,345,678.90. A sum this large
             // shows which rate is used: 0.106667 withholds 1,316,876.53 and gives the expected
             // 11,769,543.10, whereas 10.666667 % unrounded would withhold 1,316,872.46 and miss
             // the total by 4.07.
             r.lines.removeLast();
             r.lines.first().price = Decimal::fromString(u"6172839.45");
         },
         {"SubTotal=\"12345678.90\"", "Total=\"11769543.10\""},
         {},
         {"SUMA", "IMPORTE"},
         {"12345678.9", "11769543.1"}},
        {"without series and folio in the CFDI the files keep them",
         false,
         [](CapturedFeeLease&, RoadCompany& c) {
             // Written straight to the table, so Reload has to follow before the change takes part
             // in a generation. Series and folio leave the XML, yet the row must still hold H and
             // 1.
             c.Company().Exec(QStringLiteral("update parametrosconfiguracion set INC_SERFOL_FE = 0"));
             c.Reload();
         },
         {},
         {"Serie=", "Folio="},
         {"ORISERIE", "ORICONSEC"},
         {"H", "1"}},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        // Each variant starts with no stored documents and with the next folio at 1 for all
        // series, the update having no condition. The query below then finds this variant's row
        // alone, and the expected folio can be written as 1.
        ASSERT_TRUE(company.Company().Exec(QStringLiteral("delete from controlfacturas")));
        ASSERT_TRUE(company.Company().Exec(QStringLiteral("update seriesfolios set FOLIOSIGUIENTE = 1")));
        CapturedFeeLease receipt = v.lease ? company.Lease() : company.Fee();
        v.change(receipt, company);
        const GenerationResult r = Generate(receipt);
        ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
            << r.engineError.toStdString() << " " << company.Answers().texts().join('|').toStdString();
        const QString xml = ReadText(r.files.xml);
        QFile::remove(r.files.xml);  // the next variant stamps the same folio again
        for (const QString& part : v.present)
            EXPECT_TRUE(xml.contains(part)) << part.toStdString() << "\n" << xml.toStdString();
        for (const QString& part : v.absent)
            EXPECT_FALSE(xml.contains(part)) << part.toStdString();
        EXPECT_EQ(Stored(v.storedColumns, "ORISERIE = ?", {receipt.series.trimmed()}), v.stored);
        // The published checks take a file name, so the text kept in memory goes to a second file,
        // named apart from the one the next variant writes.
        QFile copy(r.files.xml + QStringLiteral(".check.xml"));
        if (copy.open(QIODevice::WriteOnly)) {
            copy.write(xml.toUtf8());
            copy.close();
            ExpectPublishedChecksPass(copy.fileName());
        }
    }
}

// Every kind a receipt window issues prints with the template the catalogue gives that kind.
TEST_F(ReceiptRoadTest, EveryKindPrintsWithTheTemplateOfItsCatalogue)
{
    struct Kind {
        const char* typeName;
        bool lease;
        const char* series;
        const char* voucher;  // "T. Comprobante" as printed
    };
    // Each kind has a series of its own, whose counter is still at 1, so the printed number ends
    // in -1 without a reset between passes. The first three are built from the fee receipt, the
    // last from the lease.
    const Kind kinds[] = {
        {"Honorarios", false, "H", "INGRESO"},
        {"Facturas", false, "FH", "INGRESO"},
        {"Notas de Crédito", false, "NH", "EGRESO"},
        {"Arrendamiento", true, "R", "INGRESO"},
    };
    QStringList waitTitles;
    // Puts a recorder in place of the wait display before the first generation. Calls with on
    // false, which take the display away, are not recorded, so the list gets one title each time
    // it goes up. The lambda refers to the local list, which must outlive the generations.
    company.Env().views.wait = [&waitTitles](bool on, const QString& title) {
        if (on)
            waitTitles << title;
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.typeName);
        CapturedFeeLease receipt = k.lease ? company.Lease() : company.Fee();
        receipt.typeName = QString::fromUtf8(k.typeName);
        receipt.series = QString::fromLatin1(k.series);
        // Takes the first template listed for the kind. An empty list gives an empty string, and
        // the check after it stops the test there, before the road can refuse the receipt for
        // having no template.
        receipt.templateFile = CARGAFORMATOSFR3(*company.Env().db, receipt.typeName).value(0);
        ASSERT_FALSE(receipt.templateFile.isEmpty());
        const GenerationResult r = Generate(receipt);
        ASSERT_EQ(r.outcome, GenerationResult::Outcome::Stored)
            << r.engineError.toStdString() << " " << company.Answers().texts().join('|').toStdString();
        ASSERT_TRUE(r.pdf.written) << receipt.templateFile.toStdString() << ": " << r.pdf.error.toStdString();
        const ToolOutput pdf = PdfText(r.files.pdf);
        if (!pdf.ran)
            continue;
        const QString text = pdf.text.simplified();
        const QString total = k.lease ? QStringLiteral("12,393.33") : QStringLiteral("1,483.33");
        for (const QString& part : {receipt.series + QStringLiteral("-1"), QString::fromLatin1(k.voucher), total,
                                    receipt.lines.first().description, r.stamp.value("UUID").toUpper()})
            EXPECT_TRUE(text.contains(part, Qt::CaseInsensitive)) << part.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(waitTitles, QStringList(4, QStringLiteral("Procesando Documento")));
}

// A case is a valid receipt or company with something spoilt, plus the refusal it must bring: the
// beginning of the message, the control to focus and the grid column, which is -1 when no line is
// at fault.
struct Refusal {
    const char* name;
    bool lease;
    std::function<void(CapturedFeeLease&, RoadCompany&)> breakIt;
    const char* text;
    CaptureFocus focus;
    int column = -1;
};

TEST_F(ReceiptRoadTest, RefusedReceiptLeavesTheCounterAsItWas)
{
    // Builds a function that leaves the receipt alone and writes to the parameters instead. The
    // inner lambda keeps the pointer and not a copy of the text, which holds for the string
    // literals passed below because they last for the whole run.
    auto setParameter = [](const char* assignment) {
        return [assignment](CapturedFeeLease&, RoadCompany& c) {
            c.Company().Exec(QStringLiteral("update parametrosconfiguracion set ") + QString::fromLatin1(assignment));
            c.Reload();
        };
    };
    // Messages count lines from 1, so lines[1] is Partida 2. Columns depend on the kind: 2 is the
    // account on a lease line but the unit on a fee line. The price of 50,000,000 passes the limit
    // through the quantity of 2, giving 100,000,000.00. The last case also sets the IVA rate back
    // to 10.666667, since the 20 left by the case before it could otherwise be refused instead of
    // the ISR rate.
    const QList<Refusal> refusals = {
        {"no series", false, [](CapturedFeeLease& r, RoadCompany&) { r.series.clear(); }, "Seleccione la Serie",
         CaptureFocus::Series},
        {"no folio", true, [](CapturedFeeLease& r, RoadCompany&) { r.folioText.clear(); }, "Ingrese el Folio",
         CaptureFocus::Folio},
        {"no template", false, [](CapturedFeeLease& r, RoadCompany&) { r.templateFile.clear(); },
         "Seleccione la Plantilla", CaptureFocus::Template},
        {"no date", false, [](CapturedFeeLease& r, RoadCompany&) { r.date = {}; },
         "Proporcione una fecha para el documento", CaptureFocus::Date},
        {"no RFC", false, [](CapturedFeeLease& r, RoadCompany&) { r.customer.rfc.clear(); },
         "Proporcione el R.F.C. del cliente", CaptureFocus::Rfc},
        {"short RFC", true, [](CapturedFeeLease& r, RoadCompany&) { r.customer.rfc = QStringLiteral("AAA0101"); },
         "Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' ", CaptureFocus::Rfc},
        {"no lines", false, [](CapturedFeeLease& r, RoadCompany&) { r.lines.clear(); }, "Registre Partidas",
         CaptureFocus::AddLine},
        {"dollars without a rate", false,
         [](CapturedFeeLease& r, RoadCompany& c) {
             // The rate text is not empty, so the refusal rests on its value: with dollars chosen,
             // 0 counts as no rate given.
             r.currencyItem = c.Dollars();
             r.exchangeRateText = QStringLiteral("0");
         },
         "Proporcione el Tipo de Cambio de la Moneda", CaptureFocus::ExchangeRate},
        {"a quantity of 0", false, [](CapturedFeeLease& r, RoadCompany&) { r.lines[1].quantity = Decimal(); },
         "Partida 2: La cantidad debe ser mayor que 0.", CaptureFocus::Line, 3},
        {"a negative price", true, [](CapturedFeeLease& r, RoadCompany&) { r.lines[0].price = Decimal(-5); },
         "Partida 1: El precio unitario debe ser mayor que 0.", CaptureFocus::Line, 5},
        {"a lease line without its account", true, [](CapturedFeeLease& r, RoadCompany&) { r.lines[1].account = " "; },
         "Partida 2: La cuenta predial es obligatoria.", CaptureFocus::Line, 2},
        {"an account that is not digits", true,
         [](CapturedFeeLease& r, RoadCompany&) { r.lines[0].account = QStringLiteral("12-AB"); },
         "Partida 1: ", CaptureFocus::Line, 2},
        {"a unit of 28 characters", false,
         [](CapturedFeeLease& r, RoadCompany&) { r.lines[0].unit = QStringLiteral("SERVICIO PROFESIONAL EXTERNO"); },
         "Partida 1: Unidad", CaptureFocus::Line, 2},
        {"an amount of a hundred million", true,
         [](CapturedFeeLease& r, RoadCompany&) { r.lines[0].price = Decimal(50000000); },
         "Partida 1: El importe (cantidad por precio unitario) excede el máximo que admite el documento "
         "(99,999,999.99).",
         CaptureFocus::Line, 4},
        {"a product key the company's catalogue does not hold", false,
         [](CapturedFeeLease& r, RoadCompany&) { r.lines[0].productKey = QStringLiteral("50202306 Refrescos"); },
         "Partida 1: La clave producto servicio del SAT \"50202306\" no está en el catálogo de la empresa",
         CaptureFocus::Line, 6},
        {"a unit key the company's catalogue does not hold", true,
         [](CapturedFeeLease& r, RoadCompany&) { r.lines[1].unitKey = QStringLiteral("LBR Libra"); },
         "Partida 2: La clave unidad del SAT \"LBR\" no está en el catálogo de la empresa", CaptureFocus::Line, 8},
        {"a lease rate out of the catalogue", true,
         [](CapturedFeeLease& r, RoadCompany&) { r.ivaPercent = Decimal(15); },
         "El porcentaje de I.V.A. (15.00 %) no es válido: ", CaptureFocus::IvaRate},
        {"a related UUID without its relation type", false,
         [](CapturedFeeLease& r, RoadCompany&) {
             r.sat.relatedUuid = QStringLiteral("6F1D3E2A-0B5C-4D6E-8F70-A1B2C3D4E5F6");
         },
         "Datos del SAT: Indique el tipo de relación del UUID relacionado.", CaptureFocus::SatData},
        // The parameters' rates last: each case leaves its change behind.
        {"IVA withheld above 16 %", false, setParameter("CAP_RET_IVA = 20"),
         "El porcentaje de retención de I.V.A. (20.00 %) no es válido: ", CaptureFocus::None},
        {"ISR withheld above 35 %", true, setParameter("CAP_RET_IVA = 10.666667, CAP_RET_ISR = 40"),
         "El porcentaje de retención de I.S.R. (40.00 %) no es válido: ", CaptureFocus::None},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        // A new receipt for each case keeps one fault from reaching the next. The answers are
        // cleared after the change and before the generation, so the comparison below can ask for
        // exactly one box, holding the refusal's full text.
        CapturedFeeLease receipt = c.lease ? company.Lease() : company.Fee();
        c.breakIt(receipt, company);
        company.Answers().clear();
        const GenerationResult r = Generate(receipt);
        EXPECT_EQ(r.outcome, GenerationResult::Outcome::Refused);
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_TRUE(r.refusal->text.startsWith(QString::fromUtf8(c.text))) << r.refusal->text.toStdString();
        EXPECT_EQ(r.refusal->focus, c.focus);
        EXPECT_EQ(r.refusal->column, c.column);
        EXPECT_EQ(company.Answers().texts(), QStringList{r.refusal->text}) << "one box";
        // Both counters are checked whichever kind was refused. No case is meant to succeed, so 1,
        // 1 and 0 must hold through the whole loop without a reset.
        EXPECT_EQ(NextFolio("H"), 1);
        EXPECT_EQ(NextFolio("R"), 1);
        EXPECT_EQ(StoredCount(), 0);
    }
    // The last case put the IVA rate back itself, which leaves the ISR rate to restore in the
    // table.
    company.Company().Exec(QStringLiteral("update parametrosconfiguracion set CAP_RET_ISR = 10"));
}

}  // namespace
