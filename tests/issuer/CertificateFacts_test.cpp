// Certificate facts and key checks against the tax authority's public test pair, and keys made
// here that do not belong to it.
#include "issuer/CertificateFacts.h"

#include "support/CraftedKeys.h"
#include "support/TestCertificates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

// Runs CertificateReader over the authority's test pair, over broken or foreign files, and over
// pairs generated on the spot. The fixture loads the shared pair into memory, and its temporary
// folder receives the variants that the tests derive from it: PEM copies, halves, crafted keys.
// The helpers build those variants with OpenSSL and hand back plain byte arrays, so no OpenSSL
// object outlives a helper. The fixture tests are skipped where the shared pair is absent, while
// the generated-pair test needs no shared files.
const QString kCsd = QStringLiteral(TALMIRA_SHARED_DIR "/sat/csd/EKU9003173C9");

// A file that cannot be opened gives an empty array, the same as an empty file, so callers that
// must tell them apart check for existence first.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray BioBytes(BIO* bio)
{
    // BIO_get_mem_data lends a pointer into the BIO's own buffer. The returned array is a deep
    // copy, which is what lets the callers free the BIO right afterwards.
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(n));
}

// A fresh RSA key: encrypted PKCS#8 DER as the authority issues keys, or plain PEM.
QByteArray OtherKey(const QByteArray& password)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    BIO* bio = BIO_new(BIO_s_mem());
    // An empty password selects the unencrypted PEM form; any other gives PKCS#8 DER encrypted
    // with AES-256-CBC. KeyPairChecks uses both forms, so the reader meets foreign keys with and
    // without a password.
    if (password.isEmpty())
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    else
        i2d_PKCS8PrivateKey_bio(bio, key, EVP_aes_256_cbc(), const_cast<char*>(password.constData()),
                                int(password.size()), nullptr, nullptr);
    const QByteArray bytes = BioBytes(bio);
    BIO_free(bio);
    EVP_PKEY_free(key);
    return bytes;
}

QByteArray CertificateAsPem(const QByteArray& der)
{
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets this local
    // copy and not the array's own pointer.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, long(der.size()));
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    const QByteArray pem = BioBytes(bio);
    BIO_free(bio);
    X509_free(cert);
    return pem;
}

// Validity is stored in UTC but compared as a local date, so the expected day depends on the
// machine's zone. For 2023-05-18 11:43:51 UTC, a machine at UTC-6 expects 18 May and one at UTC+13
// expects 19 May (00:43:51).
QDate LocalDateOf(const QDateTime& utc)
{
    return utc.toLocalTime().date();
}

class CertificateFactsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so no test goes on with empty
        // cer and key arrays.
        if (!QFile::exists(kCsd + ".cer"))
            GTEST_SKIP() << "the tax authority's test certificate is not in " TALMIRA_SHARED_DIR;
        ASSERT_TRUE(dir.isValid());
        cer = ReadFile(kCsd + ".cer");
        key = ReadFile(kCsd + ".key");
        // Trimming drops a line end after the password in its file, which would otherwise count as
        // part of the password.
        password = ReadFile(kCsd + ".password").trimmed();
    }
    // Returns the path so that a call can stand directly in a case table. The check is an EXPECT
    // because ASSERT returns without a value and does not compile in a function that returns one.
    // The file closes when f goes out of scope, so the bytes are on disk before a reader opens the
    // path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    QByteArray cer, key, password;
};

TEST_F(CertificateFactsTest, ReadsNumberAndValidityFromDerAndPem)
{
    const QDate from = LocalDateOf(QDateTime(QDate(2023, 5, 18), QTime(11, 43, 51), QTimeZone::utc()));
    const QDate to = LocalDateOf(QDateTime(QDate(2027, 5, 18), QTime(11, 43, 51), QTimeZone::utc()));
    // The same certificate goes through as DER and as PEM and must give identical facts, whatever
    // the encoding.
    for (const QString& path : {kCsd + ".cer", Write("pem.cer", CertificateAsPem(cer))}) {
        const auto facts = CertificateReader::Read(path);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(facts.has_value()) << path.toStdString();
        EXPECT_EQ(facts->number, "30001000000500003416");
        EXPECT_EQ(facts->validFrom, from);
        EXPECT_EQ(facts->validTo, to);
    }
}

TEST_F(CertificateFactsTest, RefusesWhatIsNoCertificate)
{
    EXPECT_FALSE(CertificateReader::Read(dir.filePath("missing.cer")));
    EXPECT_FALSE(CertificateReader::Read(QString()));
    EXPECT_FALSE(CertificateReader::Read(kCsd + ".key"));
    EXPECT_FALSE(CertificateReader::Read(Write("text.cer", "not a certificate")));
    // Half of a real certificate starts like a valid one but ends early, so a plausible beginning
    // must not be enough.
    EXPECT_FALSE(CertificateReader::Read(Write("cut.cer", cer.left(cer.size() / 2))));
}

TEST_F(CertificateFactsTest, KeyPairChecks)
{
    const QString cerPath = kCsd + ".cer";
    const QString keyPath = kCsd + ".key";
    const QString otherEncrypted = Write("other.key", OtherKey("otra-clave"));
    const QString otherPlain = Write("other.pem", OtherKey({}));
    const QString missing = dir.filePath("missing.key");
    // Two billion derivation rounds: refused before any is run.
    const QByteArray crafted = CraftedKeys::WithIterations(key, 2147483647);
    // An empty array here would turn both crafted cases into tests of an empty file, so the test
    // stops at once.
    ASSERT_FALSE(crafted.isEmpty());
    const QString craftedDer = Write("crafted.key", crafted);
    const QString craftedPem = Write("crafted.pem", CraftedKeys::AsPem(crafted));
    struct Case {
        const char* what;
        QString cer, key;
        QByteArray password;
        KeyPairStatus expected;
    };
    // Where two things are wrong, the table fixes which is reported. The foreign encrypted key
    // with this pair's password gives WrongPassword, since an unopened key cannot be compared;
    // with its own password it gives KeyOfAnotherCertificate. The key file given in both places
    // gives CertificateUnreadable, although the key itself is good.
    const Case cases[] = {
        {"own key, right password", cerPath, keyPath, password, KeyPairStatus::Matches},
        {"own key, wrong password", cerPath, keyPath, "wrong", KeyPairStatus::WrongPassword},
        {"own key, empty password", cerPath, keyPath, "", KeyPairStatus::WrongPassword},
        {"key of another certificate", cerPath, otherEncrypted, "otra-clave", KeyPairStatus::KeyOfAnotherCertificate},
        {"another key, wrong password", cerPath, otherEncrypted, password, KeyPairStatus::WrongPassword},
        {"another unencrypted key", cerPath, otherPlain, "", KeyPairStatus::KeyOfAnotherCertificate},
        {"certificate given as key", cerPath, cerPath, password, KeyPairStatus::NotAKey},
        {"missing key file", cerPath, missing, password, KeyPairStatus::KeyUnreadable},
        {"missing certificate", dir.filePath("x.cer"), keyPath, password, KeyPairStatus::CertificateUnreadable},
        {"key given as certificate", keyPath, keyPath, password, KeyPairStatus::CertificateUnreadable},
        {"key asking for 2^31 rounds, DER", cerPath, craftedDer, password, KeyPairStatus::KeyEncryptionRefused},
        {"key asking for 2^31 rounds, PEM", cerPath, craftedPem, password, KeyPairStatus::KeyEncryptionRefused},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CertificateReader::CheckKeyPair(c.cer, c.key, c.password), c.expected) << c.what;
}

TEST(CertificateFactsGenerated, PairsMadeAsTheAuthorityIssuesThem)
{
    QTemporaryDir dir;
    TestCertificates::CertificateSpec spec;
    spec.number = QStringLiteral("00001000000712345678");
    // The times are given in UTC, and the expectations below convert them to local dates in the
    // same way as LocalDateOf.
    spec.notBefore = QDateTime(QDate(2025, 1, 2), QTime(18, 0), QTimeZone::utc());
    spec.notAfter = QDateTime(QDate(2029, 1, 2), QTime(18, 0), QTimeZone::utc());
    const auto issuer = TestCertificates::Make(dir.path(), "emisor", spec);
    ASSERT_TRUE(issuer.isValid());
    const auto facts = CertificateReader::Read(issuer.cerPath);
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->number, "00001000000712345678") << "leading zeros are digits of the number";
    EXPECT_EQ(facts->validFrom, spec.notBefore.toLocalTime().date());
    EXPECT_EQ(facts->validTo, spec.notAfter.toLocalTime().date());

    const QByteArray password = issuer.password.toUtf8();
    EXPECT_EQ(CertificateReader::CheckKeyPair(issuer.cerPath, issuer.keyPath, password), KeyPairStatus::Matches);
    const auto mismatched = TestCertificates::MakeMismatched(dir.path());
    ASSERT_TRUE(mismatched.isValid());
    EXPECT_EQ(CertificateReader::CheckKeyPair(mismatched.cerPath, mismatched.keyPath, mismatched.password.toUtf8()),
              KeyPairStatus::KeyOfAnotherCertificate);
    const auto expired = TestCertificates::MakeExpired(dir.path());
    ASSERT_TRUE(expired.isValid());
    const auto old = CertificateReader::Read(expired.cerPath);
    ASSERT_TRUE(old);
    // Compared with the real clock, so the generated expired certificate must end before the day
    // of the run.
    EXPECT_LT(old->validTo, QDate::currentDate());
}

}  // namespace
