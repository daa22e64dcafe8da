// A key encrypted the old way (PBES1, MD5 and single DES: ciphers OpenSSL 3 keeps in its legacy
// provider) still opens. Its own program, so that nothing loaded the legacy provider before.
#include "EngineTestKit.h"

using namespace enginetest;

namespace {

TEST(EngineLegacyKey, KeyWithAnOldCipherIsOpened)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl is not installed";
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    TestCertificates::CertificateFiles pair = TestCertificates::Make(dir.path(), QStringLiteral("viejo"));
    ASSERT_TRUE(pair.isValid());

    // Re-encrypt the same key with the old scheme.
    const QString plain = dir.filePath(QStringLiteral("plain.pem"));
    const QString legacy = dir.filePath(QStringLiteral("viejo-legacy.key"));
    const ToolRun decrypt =
        runTool(QStringLiteral("openssl"), {QStringLiteral("pkcs8"), QStringLiteral("-inform"), QStringLiteral("DER"),
                                            QStringLiteral("-in"), pair.keyPath, QStringLiteral("-passin"),
                                            QStringLiteral("pass:") + pair.password, QStringLiteral("-out"), plain});
    ASSERT_EQ(decrypt.exitCode, 0) << decrypt.output.toStdString();
    const ToolRun encrypt = runTool(
        QStringLiteral("openssl"),
        {QStringLiteral("pkcs8"), QStringLiteral("-topk8"), QStringLiteral("-v1"), QStringLiteral("PBE-MD5-DES"),
         QStringLiteral("-in"), plain, QStringLiteral("-outform"), QStringLiteral("DER"), QStringLiteral("-out"),
         legacy, QStringLiteral("-passout"), QStringLiteral("pass:") + pair.password, QStringLiteral("-provider"),
         QStringLiteral("legacy"), QStringLiteral("-provider"), QStringLiteral("default")});
    if (encrypt.exitCode != 0)
        GTEST_SKIP() << "this openssl cannot write legacy keys: " << encrypt.output.toStdString();
    QFile::remove(plain);
    pair.keyPath = legacy;

    const Outcome o = process(dir.path(), QStringLiteral("doc"), simpleInvoice, pair);
    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
    VirtualXML_Free(o.handle);
}

}  // namespace
