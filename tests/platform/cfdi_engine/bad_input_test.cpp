// Bad input of every kind ends as a clear status and explanation, a log, and no XML.
#include "EngineTestKit.h"

using namespace enginetest;
using TestCertificates::CertificateFiles;

namespace {

// The pairs the bad-input cases seal with, made once.
struct Pairs {
    CertificateFiles good, wrongPassword, mismatched, expired, missingCer, corruptCer, missingKey, corruptKey;
};

const Pairs &pairs()
{
    static const Pairs p = [] {
        auto &env = EngineEnvironment::get();
        const QString folder = env.folder() + QStringLiteral("/malos");
        QDir().mkpath(folder);
        Pairs p;
        p.good = env.issuer();
        p.wrongPassword = p.good;
        p.wrongPassword.password = QStringLiteral("otra-clave");
        p.mismatched = TestCertificates::MakeMismatched(folder);
        p.expired = TestCertificates::MakeExpired(folder);
        p.missingCer = p.good;
        p.missingCer.cerPath = folder + QStringLiteral("/no-existe.cer");
        p.corruptCer = p.good;
        p.corruptCer.cerPath = folder + QStringLiteral("/danado.cer");
        writeAll(p.corruptCer.cerPath, readAll(p.good.cerPath).left(300));
        p.missingKey = p.good;
        p.missingKey.keyPath = folder + QStringLiteral("/no-existe.key");
        p.corruptKey = p.good;
        p.corruptKey.keyPath = folder + QStringLiteral("/danada.key");
        writeAll(p.corruptKey.keyPath, QByteArray("esto no es una llave"));
        return p;
    }();
    return p;
}

struct BadCase {
    const char *name;
    CertificateFiles Pairs::*pair;
    Filler fill;
    const char *expectedCode;
    const char *account = "PRUEBAS";
};

void withoutPlace(int h)
{
    simpleInvoice(h);
    VirtualXML_SetComprobanteInfo_cfdi33(h, "A", "1", now().constData(), "03", "", "100.00", "0.00", "MXN", "1",
                                         "116.00", "I", "PUE", "", "");
}

void invoice(int h, const Header &v, const char *lineAmount, const char *lineIva, const char *totalIva)
{
    header(h, v);
    parties(h);
    ivaLine(h, lineAmount, lineIva);
    ivaTotals(h, totalIva);
}

const BadCase kCases[] = {
    {"WrongKeyPassword", &Pairs::wrongPassword, simpleInvoice, "CONTRASENA"},
    {"KeyOfAnotherCertificate", &Pairs::mismatched, simpleInvoice, "LLAVE"},
    {"CertificateExpiredAtDocumentDate", &Pairs::expired, simpleInvoice, "305"},
    {"MissingCer", &Pairs::missingCer, simpleInvoice, "CERTIFICADO"},
    {"CorruptCer", &Pairs::corruptCer, simpleInvoice, "CERTIFICADO"},
    {"MissingKey", &Pairs::missingKey, simpleInvoice, "LLAVE"},
    {"CorruptKey", &Pairs::corruptKey, simpleInvoice, "LLAVE"},
    {"MissingRequiredAttribute", &Pairs::good, withoutPlace, "301"},
    {"NoConcepts", &Pairs::good, [](int h) { header(h, {"0.00", "0.00", "0.00"}); parties(h); }, "301"},
    {"SubTotalIsNotTheSumOfConcepts",
     &Pairs::good, [](int h) { invoice(h, {"90.00", "0.00", "106.00"}, "100.00", "16.00", "16.00"); }, "CFDI33107"},
    {"TotalDoesNotAddUp",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "117.00"}, "100.00", "16.00", "16.00"); }, "CFDI33118"},
    {"DocumentTaxIsNotTheSumOfConcepts",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "117.00"}, "100.00", "16.00", "17.00"); }, "CFDI33192"},
    {"TooManyDecimalsForTheCurrency",
     &Pairs::good, [](int h) { invoice(h, {"100.001", "0.00", "116.00"}, "100.001", "16.00", "16.00"); }, "CFDI33106"},
    {"DiscountWithoutDocumentDiscount",
     &Pairs::good,
     [](int h) {
         header(h, {"100.00", "", "106.00"});
         parties(h);
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "E48", "", "Servicio", "100.00", "100.00", "10.00");
         VirtualXML_AddConceptoTraslado_cfdi33(h, "90.00", "002", "Tasa", "0.160000", "14.40");
         ivaTotals(h, "14.40");
     },
     "CFDI33110"},
    {"PesosWithExchangeRate",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "116.00", "I", "MXN", "17.50"}, "100.00", "16.00", "16.00"); },
     "CFDI33113"},
    {"DollarsWithoutExchangeRate",
     &Pairs::good, [](int h) { invoice(h, {"100.00", "0.00", "116.00", "I", "USD", ""}, "100.00", "16.00", "16.00"); },
     "CFDI33114"},
    {"PaymentReceiptWithAmounts",
     &Pairs::good,
     [](int h) {
         VirtualXML_SetComprobanteInfo_cfdi33(h, "", "", now().constData(), "", "", "100", "", "XXX", "", "0", "P", "",
                                              "06300", "");
         parties(h, "CLIENTE", "P01");
         VirtualXML_AddConcepto_cfdi33(h, "84111506", "", "1", "ACT", "", "Pago", "0", "0", "");
         VirtualXML_Pagos10SetPago(h, now().constData(), "03", "MXN", "", "100.00", "", "", "", "", "", "", "", "",
                                   "", "");
         VirtualXML_Pagos10AddPagoDoctoRelacionado(h, "5FB2822E-396D-4725-8521-CDC4BDD20CCF", "", "", "MXN", "",
                                                   "PPD", "1", "100.00", "100.00", "0.00");
     },
     "CRP102"},
    {"MalformedDate",
     &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         VirtualXML_SetComprobanteInfo_cfdi33(h, "", "", "21/12/2026 10:00", "03", "", "100.00", "0.00", "MXN", "1",
                                              "116.00", "I", "PUE", "06300", "");
     },
     "CFDI33101"},
    {"TaxBeforeAnyConcept",
     &Pairs::good,
     [](int h) {
         VirtualXML_AddConceptoTraslado_cfdi33(h, "100.00", "002", "Tasa", "0.160000", "16.00");
         simpleInvoice(h);
     },
     "301"},
    {"ControlCharacterInText",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "A\x01", "", "", "G03"); },
     "301"},
    {"InvalidUtf8",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "Mu\xF1oz", "", "", "G03"); },
     "301"},
    {"ReceiverRfcOutOfShape",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX-010101", "A", "", "", "G03"); },
     "301"},
    {"PropertyAccountWithDashes",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_AddConceptoCuentaPredial_cfdi33(h, "001-123"); }, "301"},
    {"CustomsNumberWithSingleBlanks",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_AddConceptoInformacionAduanera_cfdi33(h, "21 47 3807 8003832"); },
     "301"},
    {"RelatedUuidOutOfShape",
     &Pairs::good,
     [](int h) {
         simpleInvoice(h);
         VirtualXML_SetCfdiRelacionados_cfdi33(h, "01");
         VirtualXML_AddCfdiRelacionado_cfdi33(h, "5FB2822E396D47258521CDC4BDD20CCF");
     },
     "301"},
    {"UseOutsideTheCatalogue",
     &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "A", "", "", "G99"); },
     "301"},
    {"UnavailableFunction", &Pairs::good, [](int h) { simpleInvoice(h); VirtualXML_SetAddenda_cfdi33(h, "<a/>"); }, "301"},
    {"AccountOfARemoteProvider", &Pairs::good, simpleInvoice, "PAC", "CLIENTE-REAL"},
};

class EngineBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(EngineBadInput, RefusedWithStatusExplanationAndLogButNoXml)
{
    const BadCase &c = GetParam();
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    const CertificateFiles &pair = pairs().*(c.pair);
    ASSERT_FALSE(pair.cerPath.isEmpty());
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), c.fill, pair, QString::fromLatin1(c.account));

    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_ERROR " ") + QString::fromLatin1(c.expectedCode)) << o.error.toStdString();
    EXPECT_TRUE(o.error.startsWith(QString::fromLatin1(c.expectedCode) + QStringLiteral(": "))) << o.error.toStdString();
    EXPECT_GT(o.error.size(), 20);
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    const QByteArray log = readAll(o.logPath);
    EXPECT_TRUE(log.contains(o.error.toUtf8())) << log.constData();
    EXPECT_FALSE(log.contains(pair.password.toUtf8()));
    EXPECT_FALSE(log.contains(kTestPassword.toUtf8()));
    // Nothing of the stamp is handed out after a failure.
    for (int number : kStampValues)
        EXPECT_TRUE(value(o.handle, number).isEmpty()) << number;
    VirtualXML_Free(o.handle);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineBadInput, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EngineAccount, TestUserWithAnotherPasswordIsRefused)
{
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, env.issuer(), kTestUser,
                              QStringLiteral("adivinanza"));
    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_ERROR " CUENTA"));
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    EXPECT_FALSE(readAll(o.logPath).contains("adivinanza"));
    VirtualXML_Free(o.handle);
}

TEST(EngineAccount, ProviderWithoutItsSettingsIsRefused)
{
    auto &env = EngineEnvironment::get();
    writeAll(env.settingsPath(), "stamp_test_user = PRUEBAS\nstamp_test_password = Timbre$Prueba\n");
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, env.issuer());
    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_ERROR " PAC"));
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    VirtualXML_Free(o.handle);
    env.writeSettings();
}

}  // namespace
