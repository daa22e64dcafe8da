// The bindings as the capture windows use them, against the engine and against a library that is
// missing or incomplete.
#include "cfdi_library/VirtualXmlBindings.h"
#include "support/TestCertificates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. Checks that a text
// is contained then fail, but checks that a text is absent would pass.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives a path beside the test program, whatever the current folder is.
QString inAppFolder(const char* name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

// Certificates and settings are made once for the suite and shared by its tests. The library's
// state is reset before each test, so the tests do not depend on their order.
class Bindings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_provider = TestCertificates::MakeProvider(s_dir->filePath(QStringLiteral("p")));
        s_issuer = TestCertificates::MakeIssuer(s_dir->filePath(QStringLiteral("e")));
        QFile settings(s_dir->filePath(QStringLiteral("settings.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            TestCertificates::StampingSettings(s_provider, s_dir->filePath(QStringLiteral("count.txt"))).toUtf8());
        // Closing writes out the buffered text, so the file is complete on disk by the time its
        // path is published.
        settings.close();
        // The variable holds for the whole process and is set before the first test of the suite,
        // so it is in place when a test loads the library.
        qputenv("TALMIRA_SETTINGS", settings.fileName().toUtf8());
    }
    // Deleting the QTemporaryDir also removes the folder with the certificates and the settings.
    static void TearDownTestSuite() { delete s_dir; }
    // The reset also restarts the count of load attempts, which lets each test expect exactly 1. A
    // test that needs other library paths resets again with its own list.
    void SetUp() override { VirtualXmlLibrary::resetForTesting({}); }

    // A payment-free invoice of 100.00 + IVA, as the invoice window hands it over.
    static int buildInvoice(const QString& logPath)
    {
        // One hour back, so the document's date is recent but never ahead of the clock at
        // stamping.
        const QString fecha =
            QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        // The handle ties the calls below to one document. The caller receives it and has to
        // release it with VIRTUALXML_FREE.
        const int h = VIRTUALXML_NEW("3.3");
        VIRTUALXML_SETVIRTUALPACINFO(h, QStringLiteral("PRUEBAS"), QStringLiteral("Timbre$Prueba"));
        // A number given for a text (the folio) reaches the library as no value.
        VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(h, QStringLiteral("A"), 17, fecha, QStringLiteral("03"), QString(),
                                             QStringLiteral("100.00"), QStringLiteral("0.00"), QStringLiteral("MXN"),
                                             QStringLiteral("1"), QStringLiteral("116.00"), QStringLiteral("I"),
                                             QStringLiteral("PUE"), QStringLiteral("06300"), QString());
        // Plain literals are passed here and QString values above: the bindings take both.
        VIRTUALXML_SETEMISORINFO_CFDI33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601");
        VIRTUALXML_SETRECEPTORINFO_CFDI33(h, QStringLiteral("XAXX010101000"), QStringLiteral("Público en general"),
                                          QString(), QString(), QStringLiteral("G03"));
        VIRTUALXML_ADDCONCEPTO_CFDI33(h, "84111506", "", "1.00", "E48", "Servicio", "Consultoría", "100.00", "100.00",
                                      "0.00");
        // The amounts must agree across the calls: 100.00 at 0.160000 is 16.00, and 100.00 + 16.00
        // is the total of 116.00 given at the start. The call names no concept, so it follows the
        // one it belongs to.
        VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(h, "100.00", "002", "Tasa", "0.160000", "16.00");
        // The withheld total left out, and an argument beyond those the function takes.
        VIRTUALXML_SETIMPUESTOSINFO_CFDI33(h, QStringLiteral("16.00"));
        VIRTUALXML_ADDTRASLADO_CFDI33(h, "002", "Tasa", "0.160000", "16.00", "ignorado");
        VIRTUALXML_SETLOGFILE(h, logPath);
        return h;
    }

    // Held by pointer because the folder is created in SetUpTestSuite and not when the program
    // starts.
    static QTemporaryDir* s_dir;
    static TestCertificates::CertificateFiles s_provider, s_issuer;
};
// Static members that are only declared in the class need this one definition outside it.
QTemporaryDir* Bindings::s_dir = nullptr;
TestCertificates::CertificateFiles Bindings::s_provider, Bindings::s_issuer;

TEST_F(Bindings, DocumentIsStampedThroughTheEngineLoadedOnce)
{
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("A17_CD.xml"));
    const int h = buildInvoice(dir.filePath(QStringLiteral("A17_CD.log")));
    VIRTUALXML_PROCESADOCUMENTO(h, s_issuer.cerPath, s_issuer.keyPath, s_issuer.password, xml);
    // An ASSERT, because the checks below mean nothing without a stamped document; on failure the
    // library's own error text is printed.
    ASSERT_TRUE(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STATUS).startsWith(QStringLiteral(VIRTUALXML_STATUS_OK)))
        << VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_ERROR).toStdString();
    EXPECT_EQ(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_CERTIFICATE_NUMBER), s_issuer.number);
    // A UUID in text form has 36 characters: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_UUID).size(), 36);
    EXPECT_EQ(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STAMP_COUNT), QStringLiteral("1"));
    EXPECT_TRUE(VIRTUALXML_GETVALUE(h, 11).isEmpty());
    // Everything read through the handle comes before this line. The written XML is a file on disk
    // and can be examined afterwards.
    VIRTUALXML_FREE(h);

    const QByteArray written = readAll(xml);
    EXPECT_TRUE(written.contains("Serie=\"A\""));
    // The folio was given as the number 17 and the withheld total was left out. Both count as no
    // value, so the attributes are missing altogether instead of being written empty.
    EXPECT_FALSE(written.contains("Folio="));
    EXPECT_FALSE(written.contains("TotalImpuestosRetenidos"));
    EXPECT_TRUE(QFile::exists(xml + QStringLiteral(".png")));
    // All the calls made for this document shared a single load of the library.
    EXPECT_EQ(VirtualXmlLibrary::instance().loadAttempts(), 1);
}

TEST_F(Bindings, TypedValueIsCheckedWithoutADocument)
{
    // The text has 28 characters against a maximum of 20. The answer is the message to show, and
    // an empty answer means the value is accepted.
    EXPECT_EQ(VIRTUALXML_CHECKVALUE("Concepto", "Unidad", QStringLiteral("SERVICIO PROFESIONAL EXTERNO")),
              QStringLiteral("Unidad: máximo 20 caracteres"));
    EXPECT_TRUE(VIRTUALXML_CHECKVALUE("Concepto", "Unidad", QStringLiteral("Pieza")).isEmpty());
    // The payment exceeds the amount it is compared with by 0.01, which is enough to get the
    // rule's code back.
    EXPECT_EQ(VIRTUALXML_CHECKPAYMENTRULE("DoctoRelacionado", "ImpPagado", QStringLiteral("300.01"),
                                          QStringLiteral("300.00")),
              QStringLiteral("CRP226"));
    EXPECT_TRUE(VIRTUALXML_CHECKPAYMENTRULE("Pago", "FormaDePagoP", QStringLiteral("03")).isEmpty());
    EXPECT_EQ(VirtualXmlLibrary::instance().loadAttempts(), 1);
}

TEST_F(Bindings, MissingLibraryGivesAFailureStatusAndALog)
{
    // Replaces the paths set by SetUp with one that does not exist, so loading must fail.
    VirtualXmlLibrary::resetForTesting({QStringLiteral("/no/existe/VirtualXML")});
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("A1_CD.log"));
    const QString xml = dir.filePath(QStringLiteral("A1_CD.xml"));
    // Building the invoice goes through even without a library: none of these calls stops the
    // caller, and the failure is read from the status afterwards.
    const int h = buildInvoice(log);
    VIRTUALXML_PROCESADOCUMENTO(h, s_issuer.cerPath, s_issuer.keyPath, s_issuer.password, xml);
    EXPECT_EQ(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STATUS), QStringLiteral(VIRTUALXML_STATUS_NO_LIBRARY));
    EXPECT_TRUE(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_ERROR).startsWith(QStringLiteral("BIBLIOTECA: ")));
    EXPECT_TRUE(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_UUID).isEmpty());
    EXPECT_TRUE(readAll(log).contains("No se encontró la biblioteca"));
    EXPECT_FALSE(QFile::exists(xml));
    VIRTUALXML_FREE(h);
    // The failed load is remembered. Every later call would otherwise search again, and the count
    // would be above 1.
    EXPECT_EQ(VirtualXmlLibrary::instance().loadAttempts(), 1);
}

TEST_F(Bindings, MissingFunctionStopsTheDocumentBeforeProcessing)
{
    // Both spellings are given because the file name of a shared library has the "lib" prefix on
    // some platforms and not on others.
    VirtualXmlLibrary::resetForTesting({inAppFolder("PartialVirtualXML"), inAppFolder("libPartialVirtualXML")});
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("A2_CD.log"));
    const int h = buildInvoice(log);
    // The fixed handle 41 shows that the partial library was found and its function for new
    // documents was called.
    ASSERT_EQ(h, 41);
    VIRTUALXML_PROCESADOCUMENTO(h, s_issuer.cerPath, s_issuer.keyPath, s_issuer.password,
                                dir.filePath(QStringLiteral("A2_CD.xml")));
    // Setting the PAC information is the first call buildInvoice() makes after obtaining the
    // handle, so that is the function named in the error and the log.
    EXPECT_EQ(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STATUS), QStringLiteral(VIRTUALXML_STATUS_NO_FUNCTION));
    // The first function the document missed is named.
    EXPECT_TRUE(
        VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_ERROR).contains(QStringLiteral("VirtualXML_SetVirtualPACInfo")));
    EXPECT_TRUE(readAll(log).contains("VirtualXML_SetVirtualPACInfo"));
    VIRTUALXML_FREE(h);
    // Once freed, the handle has no status any more: the answer is empty, not the earlier failure.
    EXPECT_TRUE(VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STATUS).isEmpty());
}

}  // namespace
