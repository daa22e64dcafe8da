/*
 * Makes throwaway certificate and key pairs on disk for tests, plus the settings text that points
 * at them. Make does the work: it generates an RSA key, builds and signs a certificate from the
 * spec, and writes both as DER files. The named variants only change the spec or recombine
 * results. Failure is reported through an empty CertificateFiles, so callers check isValid()
 * before using the paths.
 */
#include "TestCertificates.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace TestCertificates {

namespace {

bool writeBytes(const QString& path, const unsigned char* data, int size)
{
    QFile file(path);
    // OpenSSL encoders report failure with a size of zero or less, so that check stops a failed
    // encoding before a file is created. A short write counts as failure too.
    return size > 0 && file.open(QIODevice::WriteOnly) && file.write(reinterpret_cast<const char*>(data), size) == size;
}

bool addEntry(X509_NAME* name, const char* field, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // The -1 and 0 append each entry as a component of its own, so the order of calls is the order
    // in the name.
    return X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size(), -1,
                                      0) == 1;
}

bool setTime(ASN1_TIME* target, const QDateTime& when)
{
    return ASN1_TIME_set(target, static_cast<time_t>(when.toSecsSinceEpoch())) != nullptr;
}

X509* makeCertificate(EVP_PKEY* key, const CertificateSpec& spec)
{
    X509* cert = X509_new();
    bool ok = cert && X509_set_version(cert, 2) == 1;
    // The serial's bytes are the ASCII codes of its digits.
    const QByteArray digits = spec.number.toLatin1();
    // The digits are not read as a number: "30" becomes the bytes 0x33 0x30. A twenty-digit number
    // thus fills twenty bytes, the most X.509 allows for a serial.
    BIGNUM* serial = BN_bin2bn(reinterpret_cast<const unsigned char*>(digits.constData()), digits.size(), nullptr);
    ok = ok && serial && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert));
    BN_free(serial);
    ok = ok && setTime(X509_getm_notBefore(cert), spec.notBefore) && setTime(X509_getm_notAfter(cert), spec.notAfter);
    X509_NAME* subject = X509_get_subject_name(cert);
    ok = ok && addEntry(subject, "CN", spec.name) && addEntry(subject, "name", spec.name) &&
         addEntry(subject, "O", spec.name) && addEntry(subject, "x500UniqueIdentifier", spec.rfc) &&
         addEntry(subject, "serialNumber", QStringLiteral(" / ")) && addEntry(subject, "OU", QStringLiteral("Pruebas"));
    X509_NAME* issuer = X509_get_issuer_name(cert);
    ok = ok && addEntry(issuer, "CN", QStringLiteral("AC DE PRUEBAS TALMIRA")) &&
         addEntry(issuer, "O", QStringLiteral("PRUEBAS"));
    // Signing comes last because the signature covers every field set above; a later change would
    // break it. The certificate is signed with its own key although it names another issuer, so it
    // does not chain to a real authority.
    ok = ok && X509_set_pubkey(cert, key) == 1 && X509_sign(cert, key, EVP_sha256()) > 0;
    if (!ok) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

bool writeCertificate(const QString& path, X509* cert)
{
    // Starting from null makes i2d_X509 allocate the buffer, which is why it is released with
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int size = i2d_X509(cert, &der);
    const bool ok = writeBytes(path, der, size);
    OPENSSL_free(der);
    return ok;
}

bool writeKey(const QString& path, EVP_PKEY* key, const QString& password)
{
    const QByteArray pass = password.toUtf8();
    BIO* bio = BIO_new(BIO_s_mem());
    bool ok = i2d_PKCS8PrivateKey_bio(bio, key, EVP_des_ede3_cbc(), const_cast<char*>(pass.constData()), pass.size(),
                                      nullptr, nullptr) == 1;
    char* data = nullptr;
    // `data` points into memory the BIO owns, so the file is written before BIO_free.
    const long size = BIO_get_mem_data(bio, &data);
    ok = ok && writeBytes(path, reinterpret_cast<const unsigned char*>(data), static_cast<int>(size));
    BIO_free(bio);
    return ok;
}

}  // namespace

CertificateFiles Make(const QString& folder, const QString& stem, const CertificateSpec& spec)
{
    QDir().mkpath(folder);
    CertificateFiles files;
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = key ? makeCertificate(key, spec) : nullptr;
    const QString cerPath = QDir(folder).filePath(stem + QStringLiteral(".cer"));
    const QString keyPath = QDir(folder).filePath(stem + QStringLiteral(".key"));
    // The result is filled only when both files were written; otherwise it stays empty, though a
    // .cer may already be on disk. Reusing a stem in the same folder overwrites the earlier pair.
    if (cert && writeCertificate(cerPath, cert) && writeKey(keyPath, key, spec.password))
        files = {cerPath, keyPath, spec.password, spec.rfc, spec.number};
    X509_free(cert);
    EVP_PKEY_free(key);
    return files;
}

CertificateFiles MakeIssuer(const QString& folder)
{
    return Make(folder, QStringLiteral("emisor"));
}

CertificateFiles MakeProvider(const QString& folder)
{
    CertificateSpec spec;
    spec.rfc = QStringLiteral("SPR190613I52");
    spec.name = QStringLiteral("PROVEEDOR DE PRUEBAS SA DE CV");
    spec.number = QStringLiteral("30001000000500000099");
    spec.password = QStringLiteral("Proveedor#1");
    return Make(folder, QStringLiteral("proveedor"), spec);
}

CertificateFiles MakeExpired(const QString& folder)
{
    CertificateSpec spec;
    spec.number = QStringLiteral("30001000000500000002");
    // The validity runs from 1460 days ago until yesterday, so the dates are well ordered and only
    // the end has passed.
    spec.notBefore = QDateTime::currentDateTimeUtc().addDays(-4 * 365);
    spec.notAfter = QDateTime::currentDateTimeUtc().addDays(-1);
    return Make(folder, QStringLiteral("vencido"), spec);
}

CertificateFiles MakeMismatched(const QString& folder)
{
    CertificateFiles first = Make(folder, QStringLiteral("par_a"));
    CertificateSpec other;
    other.number = QStringLiteral("30001000000500000003");
    const CertificateFiles second = Make(folder, QStringLiteral("par_b"), other);
    if (!first.isValid() || !second.isValid())
        return {};
    // Both pairs use the spec's default password, so the second key still opens with the password
    // in `first`; only the match between key and certificate is broken.
    first.keyPath = second.keyPath;
    return first;
}

CertificateFiles SatTestCertificate()
{
    const QDir csd(QStringLiteral(TALMIRA_SHARED_DIR "/sat/csd"));
    QFile password(csd.filePath(QStringLiteral("EKU9003173C9.password")));
    if (!csd.exists(QStringLiteral("EKU9003173C9.cer")) || !password.open(QIODevice::ReadOnly))
        return {};
    // Trimmed because a line end in the password file would otherwise become part of the password.
    return {csd.filePath(QStringLiteral("EKU9003173C9.cer")), csd.filePath(QStringLiteral("EKU9003173C9.key")),
            QString::fromUtf8(password.readAll()).trimmed(), QStringLiteral("EKU9003173C9"),
            QStringLiteral("30001000000500003416")};
}

QString StampingSettings(const CertificateFiles& provider, const QString& countFile, const QString& testUser,
                         const QString& testPassword)
{
    // The seven values are replaced in a single arg call, so a "%1" inside a password is left
    // alone; chained calls would substitute it. The provider name is fixed text equal to the one
    // in MakeProvider, since CertificateFiles is not given a name.
    return QStringLiteral("provider_cer = %1\nprovider_key = %2\nprovider_key_password = %3\n"
                          "provider_rfc = %4\nprovider_name = PROVEEDOR DE PRUEBAS SA DE CV\n"
                          "stamp_test_user = %5\nstamp_test_password = %6\nstamp_count_file = %7\n"
                          "sat_qr_url = https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx\n")
        .arg(provider.cerPath, provider.keyPath, provider.password, provider.rfc, testUser, testPassword, countFile);
}

}  // namespace TestCertificates
