// The document's date is the issuer's local time; the certificate's validity is in UTC. A document
// dated "now" in a zone west of Greenwich is inside a certificate issued a minute ago.
#include "EngineTestKit.h"

using namespace enginetest;

namespace {

struct ValidityCase {
    const char* name;
    qint64 notBeforeSeconds;  // from now
    qint64 notAfterSeconds;
    const char* zone;
    const char* expectedStatus;
};

// The offsets are added to the current UTC time. With Mexico City six hours behind, a document
// made at 18:00 UTC says 12:00. Read as UTC that would fall before a notBefore of 17:59 and give
// 305, so the first two rows pass only if the zone is applied.
const ValidityCase kCases[] = {
    {"IssuedAMinuteAgoInMexicoCity", -60, 365 * 86400, "America/Mexico_City", VIRTUALXML_STATUS_OK},
    {"IssuedAMinuteAgoInTijuana", -60, 365 * 86400, "America/Tijuana", VIRTUALXML_STATUS_OK},
    {"NotValidYet", 86400, 365 * 86400, "America/Mexico_City", VIRTUALXML_STATUS_ERROR " 305"},
    {"ExpiredAnHourAgo", -365 * 86400, -3600, "UTC", VIRTUALXML_STATUS_ERROR " 305"},
};

class EngineCertificateValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(EngineCertificateValidity, DocumentDateIsComparedInTheMachinesZone)
{
    const ValidityCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    TestCertificates::CertificateSpec spec;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    spec.notBefore = now.addSecs(c.notBeforeSeconds);
    spec.notAfter = now.addSecs(c.notAfterSeconds);
    const auto pair = TestCertificates::Make(dir.path(), QStringLiteral("cert"), spec);
    // This check comes before TZ is changed, so leaving the test here cannot leak the zone into
    // later tests.
    ASSERT_TRUE(pair.isValid());

    const QByteArray previousZone = qgetenv("TZ");
    qputenv("TZ", c.zone);
    // The conversion names the zone itself, so the text is right whichever zone currentDateTime()
    // reports in.
    const QByteArray localNow = QDateTime::currentDateTime()
                                    .toTimeZone(QTimeZone(c.zone))
                                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                                    .toUtf8();
    const Outcome o = process(
        dir.path(), QStringLiteral("doc"),
        [&](int h) {
            simpleInvoice(h);
            // Set after simpleInvoice so that the header carries this case's local date.
            VirtualXML_SetComprobanteInfo_cfdi33(h, "A", "1", localNow.constData(), "03", "", "100.00", "0.00", "MXN",
                                                 "1", "116.00", "I", "PUE", "06300", "");
        },
        pair);
    // TZ belongs to the whole process. A null array means it was unset, and it is removed again
    // because an empty TZ is not the same as none.
    if (previousZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previousZone);
    EXPECT_EQ(o.status, QString::fromLatin1(c.expectedStatus)) << o.error.toStdString();
    VirtualXML_Free(o.handle);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineCertificateValidity, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
