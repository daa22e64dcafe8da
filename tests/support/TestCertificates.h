// Seal certificates for tests, made with OpenSSL as the tax authority issues them: an RSA-2048
// DER certificate (.cer) whose 20-digit serial number is stored as ASCII digits (NoCertificado),
// with the RFC in the subject's x500UniqueIdentifier, and its private key as encrypted PKCS#8
// DER (.key) opened by a password.
#pragma once

#include <QDateTime>
#include <QString>

namespace TestCertificates {

struct CertificateFiles {
    QString cerPath;
    QString keyPath;
    QString password;
    QString rfc;
    QString number;  // NoCertificado
    bool isValid() const { return !cerPath.isEmpty(); }
};

struct CertificateSpec {
    QString rfc = QStringLiteral("EKU9003173C9");
    QString name = QStringLiteral("ESCUELA KEMPER URGATE SA DE CV");
    QString number = QStringLiteral("30001000000500000001");
    QDateTime notBefore = QDateTime::currentDateTimeUtc().addDays(-365);
    QDateTime notAfter = QDateTime::currentDateTimeUtc().addDays(3 * 365);
    QString password = QStringLiteral("Prueba&Clave1");
};

// Writes <folder>/<stem>.cer and <folder>/<stem>.key; empty paths when OpenSSL failed.
CertificateFiles Make(const QString& folder, const QString& stem, const CertificateSpec& spec = {});

// An issuer's pair valid today (RFC EKU9003173C9).
CertificateFiles MakeIssuer(const QString& folder);
// The local test provider's pair (RFC SPR190613I52), valid today.
CertificateFiles MakeProvider(const QString& folder);
// An issuer's pair whose validity ended yesterday.
CertificateFiles MakeExpired(const QString& folder);
// An issuer's certificate with the key of another pair (same password).
CertificateFiles MakeMismatched(const QString& folder);

// The tax authority's public test certificate in ../shared/sat/csd; invalid when absent.
CertificateFiles SatTestCertificate();

// Lines of the installation settings the CFDI engine needs to stamp with the local test provider:
// provider_cer, provider_key, provider_key_password, provider_rfc, provider_name, stamp_test_user,
// stamp_test_password (the two given), stamp_count_file and sat_qr_url.
QString StampingSettings(const CertificateFiles& provider, const QString& countFile,
                         const QString& testUser = QStringLiteral("PRUEBAS"),
                         const QString& testPassword = QStringLiteral("Timbre$Prueba"));

}  // namespace TestCertificates
