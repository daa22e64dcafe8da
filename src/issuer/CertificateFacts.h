#pragma once
// What the register needs to know about a signing certificate and its private key, read from
// the files themselves: the certificate number as the tax authority encodes it, the validity
// dates, and whether a key opens with a password and belongs to the certificate.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

struct CertificateFacts {
    QString number;   // "30001000000500003416": the serial's bytes, which are ASCII digits
    QDate validFrom;  // first day of validity (local date of notBefore)
    QDate validTo;    // last day of validity (local date of notAfter)
};

enum class KeyPairStatus {
    Matches,  // the key opens with the password and is the certificate's key
    KeyOfAnotherCertificate,
    WrongPassword,         // an encrypted key that the password does not open
    NotAKey,               // the file is not a private key this reader understands
    KeyEncryptionRefused,  // its encryption asks for more derivation rounds than seal keys use
    CertificateUnreadable,
    KeyUnreadable,  // the key file cannot be read
};

class CertificateReader {
public:
    // DER (as the tax authority issues it) or PEM. Empty when the file cannot be read or is
    // not an X.509 certificate.
    static std::optional<CertificateFacts> Read(const QString& certificatePath);
    static std::optional<CertificateFacts> FromBytes(const QByteArray& certificate);

    // Encrypted PKCS#8 (DER or PEM) or an unencrypted key. The password never leaves this call.
    static KeyPairStatus CheckKeyPair(const QString& certificatePath, const QString& keyPath,
                                      const QByteArray& password);
    static KeyPairStatus CheckKeyPairBytes(const QByteArray& certificate, const QByteArray& key,
                                           const QByteArray& password);
};
