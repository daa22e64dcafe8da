// Every kind of document the application issues, built, sealed and stamped by the engine, then
// checked by the tax authority's published schemas and transforms.
#include "EngineTestKit.h"

#include <QRegularExpression>

using namespace enginetest;

namespace {

// Each case is a filler function that builds one kind of document through the C interface, plus a
// row of a table naming the filler, the certificate pair to sign with and the XML fragments to
// expect. The parameterised test writes the settings, has the filler's document processed into a
// temporary folder, and then checks the written file with the external tools and the handle's
// values against it. Fillers only describe a document: they neither create, process nor free the
// handle they are given. Their amounts are worked out by hand, so a line changed in a filler has
// to be carried through to its tax totals and header total.
enum class Pair { SatPublic, Fixture };

// One row of the table. The name serves twice, as the test's name suffix and as the document name
// passed to the processing step, so it has to be unique and made of letters, digits or
// underscores.
struct DocumentCase {
    const char* name;
    Pair pair;
    Filler fill;
    std::vector<QByteArray> xmlContains;  // fragments the written XML must hold
};

void invoiceWithIepsAndDiscount(int h)
{
    header(h, {"1500.00", "150.00", "1674.00"});
    parties(h);
    VirtualXML_AddConcepto_cfdi33(h, "50202306", "REF-1", "1.00", "H87", "Pieza", "Refresco de cola", "1000.00",
                                  "1000.00", "100.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "900.00", "002", "Tasa", "0.160000", "144.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "900.00", "003", "Tasa", "0.080000", "72.00");
    VirtualXML_AddConcepto_cfdi33(h, "50202306", "REF-2", "2.00", "H87", "Pieza", "Agua mineral", "250.00", "500.00",
                                  "50.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "450.00", "002", "Tasa", "0.160000", "72.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "450.00", "003", "Tasa", "0.080000", "36.00");
    // The document's taxes are the sums of the lines' by tax: 144.00 + 72.00 = 216.00 for 002 and
    // 72.00 + 36.00 = 108.00 for 003, together 324.00. Nothing is withheld, so the second total is
    // null.
    VirtualXML_SetImpuestosInfo_cfdi33(h, "324.00", nullptr);
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "216.00");
    VirtualXML_AddTraslado_cfdi33(h, "003", "Tasa", "0.080000", "108.00");
}

void creditNote(int h)
{
    header(h, {"100.00", "0.00", "116.00", "E"});
    // The relation type is given once, before the UUID it applies to; the table expects the UUID
    // in a CfdiRelacionado element of its own.
    VirtualXML_SetCfdiRelacionados_cfdi33(h, "01");
    VirtualXML_AddCfdiRelacionado_cfdi33(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF");
    parties(h);
    ivaLine(h, "100.00", "16.00", "Devolución de mercancía");
    ivaTotals(h, "16.00");
}

void customsNumbers(int h)
{
    header(h, {"300.00", "0.00", "348.00"});
    parties(h);
    ivaLine(h, "200.00", "32.00", "Motor importado");
    // The call names no line, so its place right after the first line matters: moved below the
    // next ivaLine, it would follow the domestic part instead. The double spaces belong to the
    // number and are expected unchanged in the XML.
    VirtualXML_AddConceptoInformacionAduanera_cfdi33(h, "21  47  3807  8003832");
    ivaLine(h, "100.00", "16.00", "Refacción nacional");
    ivaTotals(h, "48.00");
}

void localTaxes(int h)
{
    header(h, {"1000.00", "0.00", "1175.00"});
    parties(h);
    ivaLine(h, "1000.00", "160.00");
    ivaTotals(h, "160.00");
    // Withheld total first, transferred total second, matching the two entries below. Both count
    // in the header: 1000.00 + 160.00 + 25.00 - 10.00 = 1175.00.
    VirtualXML_SetImpuestosLocalesInfo(h, "10.00", "25.00");
    VirtualXML_AddImpuestoLocalTrasladado(h, "ISH", "2.50", "25.00");
    VirtualXML_AddImpuestoLocalRetenido(h, "Cedular", "1.00", "10.00");
}

void feeReceipt(int h)
{
    // Withholdings lower the total: 1000.00 + 160.00 - 106.67 - 100.00 = 953.33.
    header(h, {"1000.00", "0.00", "953.33"});
    parties(h, "PERSONA MORAL CLIENTE SA DE CV", "G03");
    VirtualXML_AddConcepto_cfdi33(h, "80101500", "HON", "1.00", "E48", "Servicio", "Honorarios por asesoría", "1000.00",
                                  "1000.00", "0.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "1000.00", "002", "Tasa", "0.160000", "160.00");
    // A rate with six decimals whose product needs rounding: 1000.00 x 0.106667 = 106.667, written
    // as 106.67.
    VirtualXML_AddConceptoRetencion_cfdi33(h, "1000.00", "002", "Tasa", "0.106667", "106.67");
    VirtualXML_AddConceptoRetencion_cfdi33(h, "1000.00", "001", "Tasa", "0.100000", "100.00");
    VirtualXML_SetImpuestosInfo_cfdi33(h, "160.00", "206.67");
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "160.00");
    VirtualXML_AddRetencion_cfdi33(h, "002", "106.67");
    VirtualXML_AddRetencion_cfdi33(h, "001", "100.00");
}

// Two lines, each with its own taxes and property account, the arrays being read in step by index.
// The header total is 15000.00 + 2400.00 - 1500.00 = 15900.00, where 2400.00 and 1500.00 are the
// sums of the two lines' taxes.
void leaseReceipt(int h)
{
    header(h, {"15000.00", "0.00", "15900.00"});
    parties(h);
    const char* accounts[] = {"001123456", "002987654"};
    const char* amounts[] = {"10000.00", "5000.00"};
    const char* ivas[] = {"1600.00", "800.00"};
    const char* isr[] = {"1000.00", "500.00"};
    for (int i = 0; i < 2; ++i) {
        VirtualXML_AddConcepto_cfdi33(h, "80131500", "", "1.00", "E48", "Mes", "Renta de local", amounts[i], amounts[i],
                                      "0.00");
        VirtualXML_AddConceptoTraslado_cfdi33(h, amounts[i], "002", "Tasa", "0.160000", ivas[i]);
        VirtualXML_AddConceptoRetencion_cfdi33(h, amounts[i], "001", "Tasa", "0.100000", isr[i]);
        // Called inside the loop, straight after its line, so that each account goes with its own
        // line; the table looks for both accounts.
        VirtualXML_AddConceptoCuentaPredial_cfdi33(h, accounts[i]);
    }
    VirtualXML_SetImpuestosInfo_cfdi33(h, "2400.00", "1500.00");
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", "2400.00");
    VirtualXML_AddRetencion_cfdi33(h, "001", "1500.00");
}

// The fixed part of a payment receipt: its header, parties and one concept.
void paymentReceiptHeader(int h, const QByteArray& fecha)
{
    // The many empty texts are deliberate input: the test later rejects any empty attribute in the
    // XML, so each has to be left out rather than written as empty.
    VirtualXML_SetComprobanteInfo_cfdi33(h, "P", "7", fecha.constData(), "", "", "0", "", "XXX", "", "0", "P", "",
                                         "06300", "");
    parties(h, "CLIENTE DE PRUEBA SA DE CV", "P01");
    VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "ACT", "", "Pago", "0", "0", "");
}

// A lease line whose property-tax account is empty carries no account element.
void paymentReceipt(int h)
{
    // The time is taken once and used for both the receipt and the payment, so the two cannot
    // differ by a second.
    const QByteArray fecha = now();
    paymentReceiptHeader(h, fecha);
    VirtualXML_Pagos10SetPago(h, fecha.constData(), "03", "MXN", "", "1234.50", "OP-778899", "BNM840515VB1", "BANAMEX",
                              "002180700123456789", "BBA830831LJ2", "012180001234567890", "01", "MIIBZ29vZCBjZXJ0",
                              "||1|20261221|cadena de pago||", "c2VsbG8gZGUgcGFnbw==");
    // The balances have to agree with the amount paid: 2000.00 - 1234.50 = 765.50, which is also
    // the fragment the table expects.
    VirtualXML_Pagos10AddPagoDoctoRelacionado(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF", "A", "100", "MXN", "", "PPD",
                                              "1", "2000.00", "1234.50", "765.50");
}

void awkwardTexts(int h)
{
    // The shared parties helper is not used here, because the names themselves are what is under
    // test.
    header(h, {"100.00", "0.00", "116.00"});
    // The issuer's name arrives escaped by the caller, the receiver's as typed: both end up
    // escaped exactly once.
    VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER &amp; URGATE SA DE CV", "601");
    // Holds all five characters that XML escapes, along with letters outside ASCII, and an
    // ampersand in the RFC as well as in the name.
    VirtualXML_SetReceptorInfo_cfdi33(h, "AÑ&010101AB1", "Muñoz & Hijos \"La <Esquina>\" 'Ñandú'", "", "", "G03");
    // Runs of spaces and a tab in the description exercise whitespace handling: the engine's
    // original string is compared byte for byte with the published transform's, so a difference in
    // collapsing them would show.
    ivaLine(h, "100.00", "16.00", "Café   molido <1 kg> & azúcar\tmorena");
    ivaTotals(h, "16.00");
}

void sixDecimals(int h)
{
    header(h, {"150.19", "0.00", "174.22"});
    parties(h);
    // The amount is rounded from six decimals: 1.500000 x 100.123456 = 150.185184, written as
    // 150.19. Tax is taken on the rounded amount, 150.19 x 0.16 = 24.0304, so 24.03, and the total
    // is 174.22.
    VirtualXML_AddConcepto_cfdi33(h, "50161813", "CHO", "1.500000", "KGM", "Kilo", "Chocolate", "100.123456", "150.19",
                                  "0.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, "150.19", "002", "Tasa", "0.160000", "24.03");
    ivaTotals(h, "24.03");
}

void dollars(int h)
{
    header(h, {"500.00", "0.00", "580.00", "I", "USD", "17.50"});
    parties(h);
    ivaLine(h, "500.00", "80.00", "Licencia anual");
    ivaTotals(h, "80.00");
}

// Rates and factors written with leading zeros are written in their plain form.
void ratesWithLeadingZeros(int h)
{
    // The table expects this rate as TipoCambio="17.50".
    header(h, {"500.00", "0.00", "580.00", "I", "USD", "0017.50"});
    parties(h);
    ivaLine(h, "500.00", "80.00", "Licencia anual");
    // The totals are written out here instead of through ivaTotals so that the rate can carry its
    // extra zero; the XML has to show 0.160000.
    VirtualXML_SetImpuestosInfo_cfdi33(h, "80.00", nullptr);
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "00.160000", "80.00");
}

// A document in pesos paid in dollars, its rate "01" (the rule asks for the text "1").
void pesoDocumentPaidInDollars(int h)
{
    const QByteArray fecha = now();
    paymentReceiptHeader(h, fecha);
    // The payment's own rate carries a leading zero too, and is expected as TipoCambioP="17.50".
    VirtualXML_Pagos10SetPago(h, fecha.constData(), "03", "USD", "017.50", "100.00", "", "", "", "", "", "", "", "", "",
                              "");
    VirtualXML_Pagos10AddPagoDoctoRelacionado(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF", "A", "100", "MXN", "01", "PPD",
                                              "1", "500.00", "100.00", "400.00");
}

// Fragments are compared as raw bytes, so they depend on attribute order, spacing and escaping
// exactly as the engine writes them. Rows split between the two certificate pairs; those marked
// SatPublic are skipped where that certificate is absent.
const DocumentCase kDocuments[] = {
    {"InvoiceIvaIepsDiscount",
     Pair::SatPublic,
     invoiceWithIepsAndDiscount,
     {"Descuento=\"150.00\"", "Impuesto=\"003\""}},
    {"CreditNoteRelatedUuid",
     Pair::Fixture,
     creditNote,
     {"TipoDeComprobante=\"E\"", "<cfdi:CfdiRelacionado UUID=\"5FB2822E-396D-4725-8521-CDC4BDD20CCF\"/>"}},
    {"CustomsNumbers", Pair::SatPublic, customsNumbers, {"NumeroPedimento=\"21  47  3807  8003832\""}},
    {"LocalTaxes", Pair::Fixture, localTaxes, {"<implocal:TrasladosLocales ImpLocTrasladado=\"ISH\""}},
    {"FeeReceiptWithholdings",
     Pair::SatPublic,
     feeReceipt,
     {"TotalImpuestosRetenidos=\"206.67\"", "<cfdi:Retencion Impuesto=\"001\" Importe=\"100.00\"/>"}},
    {"LeaseReceiptPropertyAccounts",
     Pair::Fixture,
     leaseReceipt,
     {"<cfdi:CuentaPredial Numero=\"001123456\"/>", "<cfdi:CuentaPredial Numero=\"002987654\"/>"}},
    {"PaymentReceiptSpei",
     Pair::SatPublic,
     paymentReceipt,
     {"<pago10:Pagos Version=\"1.0\">", "TipoCadPago=\"01\"", "ImpSaldoInsoluto=\"765.50\""}},
    {"AwkwardTexts",
     Pair::Fixture,
     awkwardTexts,
     {"Nombre=\"ESCUELA KEMPER &amp; URGATE SA DE CV\"",
      "Nombre=\"Muñoz &amp; Hijos &quot;La &lt;Esquina&gt;&quot; &apos;Ñandú&apos;\"", "Rfc=\"AÑ&amp;010101AB1\""}},
    {"SixDecimals", Pair::SatPublic, sixDecimals, {"Cantidad=\"1.500000\"", "ValorUnitario=\"100.123456\""}},
    {"DollarsWithExchangeRate", Pair::Fixture, dollars, {"Moneda=\"USD\"", "TipoCambio=\"17.50\""}},
    {"RatesWithLeadingZeros",
     Pair::Fixture,
     ratesWithLeadingZeros,
     {"TipoCambio=\"17.50\"",
      "<cfdi:Traslado Impuesto=\"002\" TipoFactor=\"Tasa\" TasaOCuota=\"0.160000\" Importe=\"80.00\"/>"}},
    {"PesoDocumentPaidInDollarsAtRateOne",
     Pair::Fixture,
     pesoDocumentPaidInDollars,
     {"TipoCambioP=\"17.50\"", "TipoCambioDR=\"1\""}},
};

class EngineDocuments : public ::testing::TestWithParam<DocumentCase> {};

// Runs one row from filling to release. The status is asserted first, since every later check
// reads the stamped file or the handle's values.
TEST_P(EngineDocuments, StampedDocumentPassesThePublishedChecks)
{
    // Without the external checking tools the case is skipped, not failed, before anything is
    // written.
    const QString missing = toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const DocumentCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    TestCertificates::CertificateFiles pair = env.issuer();
    // The environment's issuer pair is the default; only SatPublic rows replace it.
    if (c.pair == Pair::SatPublic) {
        pair = TestCertificates::SatTestCertificate();
        if (!pair.isValid())
            GTEST_SKIP() << "the tax authority's public test certificate is absent";
    }
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QString::fromLatin1(c.name), c.fill, pair);
    ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();

    // The stamp comes from the test provider, so the checker is handed that provider's certificate
    // as well.
    const ToolRun check = runTool(satDir() + QStringLiteral("/check-cfdi"),
                                  {o.xmlPath, QStringLiteral("--provider-cert"), env.provider().cerPath});
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();

    // The engine's own original string is the published transform's, byte for byte.
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_ORIGINAL_STRING).toUtf8(), publishedOriginalString(o.xmlPath));

    const QByteArray xml = readAll(o.xmlPath);
    for (const QByteArray& fragment : c.xmlContains)
        EXPECT_TRUE(xml.contains(fragment)) << "missing " << fragment.constData();
    // A plain search is enough: quotes inside texts are written as &quot;, so this sequence can
    // only come from an attribute without a value.
    EXPECT_FALSE(xml.contains("=\"\"")) << "an empty attribute was written";

    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_CERTIFICATE_NUMBER), pair.number);
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER), env.provider().number);
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_PROVIDER_RFC), env.provider().rfc);
    // Upper-case hexadecimal with the version digit 4 and a variant digit of 8, 9, A or B, the
    // form of a random UUID.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"))
            .match(value(o.handle, VIRTUALXML_VALUE_UUID))
            .hasMatch());
    // Ties the stamp to the document: its original string has to open with version 1.1 and the
    // same UUID the handle reports.
    EXPECT_TRUE(value(o.handle, VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING)
                    .startsWith(QStringLiteral("||1.1|") + value(o.handle, VIRTUALXML_VALUE_UUID) + QLatin1Char('|')));
    EXPECT_TRUE(xml.contains(value(o.handle, VIRTUALXML_VALUE_SEAL).toUtf8()));
    // The image's name is the whole XML path with .png added, not the XML's extension replaced.
    EXPECT_TRUE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    EXPECT_TRUE(QFile::exists(o.logPath));
    // Released last, because the values above are read through the handle.
    VirtualXML_Free(o.handle);
}

// Names each case after its row, so a failure shows the kind of document instead of an index.
INSTANTIATE_TEST_SUITE_P(Table, EngineDocuments, ::testing::ValuesIn(kDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
