/*
 * Reads the number and validity dates of an X.509 certificate and tells whether a private key
 * belongs to it, using OpenSSL. The path-based methods load whole files and pass the bytes to the
 * byte-based ones, which accept PEM or DER. A key check parses the certificate first, then opens
 * the key with the password, then compares public keys, and stops at the first step that fails
 * with a status for it. OpenSSL's error queue is cleared along the way so that a failure here is
 * not picked up by later code on the same thread.
 */
#include "issuer/CertificateFacts.h"

#include "platform/cfdi_engine/KeyEncryption.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;
using SigPtr = std::unique_ptr<X509_SIG, Deleter<X509_SIG, X509_SIG_free>>;
using P8Ptr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, Deleter<PKCS8_PRIV_KEY_INFO, PKCS8_PRIV_KEY_INFO_free>>;
using BnPtr = std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>>;

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    // An empty file still yields an empty array; nullopt means no path or a file that could not be
    // opened.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

BioPtr MemoryBio(const QByteArray& bytes)
{
    // The BIO reads the array in place without copying it, so `bytes` has to outlive the BIO.
    return BioPtr(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

bool LooksLikePem(const QByteArray& bytes)
{
    return bytes.trimmed().startsWith("-----BEGIN");
}

X509Ptr ParseCertificate(const QByteArray& bytes)
{
    BioPtr bio = MemoryBio(bytes);
    X509* cert = LooksLikePem(bytes) ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)
                                     : d2i_X509_bio(bio.get(), nullptr);
    ERR_clear_error();
    return X509Ptr(cert);
}

QDate LocalDate(const ASN1_TIME* time)
{
    struct tm parts {};
    if (!time || ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    // tm counts years from 1900 and months from 0. The time is UTC and the local day may differ:
    // 3:00 on 1 January is still 31 December at UTC-6.
    const QDateTime utc(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday),
                        QTime(parts.tm_hour, parts.tm_min, parts.tm_sec), QTimeZone::utc());
    return utc.toLocalTime().date();
}

// The tax authority writes the certificate number as ASCII digits in the serial's bytes; any
// other serial is given in hexadecimal so that it is still shown faithfully.
QString CertificateNumber(const ASN1_INTEGER* serial)
{
    BnPtr bn(ASN1_INTEGER_to_BN(serial, nullptr));
    if (!bn)
        return {};
    QByteArray bytes(BN_num_bytes(bn.get()), '\0');
    BN_bn2bin(bn.get(), reinterpret_cast<unsigned char*>(bytes.data()));
    // Serial bytes 0x31 0x32 give "12"; bytes 0x0A 0x1B give "0A1B". A serial of zero has no bytes
    // and gives an empty text, which FromBytes rejects.
    const bool digits =
        !bytes.isEmpty() && std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? QString::fromLatin1(bytes) : QString::fromLatin1(bytes.toHex().toUpper());
}

// OpenSSL takes the length from the return value, so no terminator is written; a password longer
// than the buffer is cut.
int PasswordCallback(char* buffer, int size, int, void* userData)
{
    const QByteArray* password = static_cast<const QByteArray*>(userData);
    const int n = std::min<int>(size, int(password->size()));
    std::copy_n(password->constData(), n, buffer);
    return n;
}

struct OpenedKey {
    KeyPtr key;
    // Means something only while `key` is null; CheckKeyPairBytes ignores it otherwise.
    KeyPairStatus failure = KeyPairStatus::NotAKey;
};

OpenedKey OpenPemKey(const QByteArray& bytes, const QByteArray& password)
{
    {
        // The encryption of the key is examined before any decryption is tried. Reading consumes
        // the BIO, so the key itself is read from a new one.
        BioPtr encrypted = MemoryBio(bytes);
        SigPtr sig(PEM_read_bio_PKCS8(encrypted.get(), nullptr, nullptr, nullptr));
        ERR_clear_error();
        if (sig && !cfdi::keyEncryptionProblem(sig.get()).empty())
            return {nullptr, KeyPairStatus::KeyEncryptionRefused};
    }
    BioPtr bio = MemoryBio(bytes);
    QByteArray pass = password;
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, PasswordCallback, &pass));
    ERR_clear_error();
    if (key)
        return {std::move(key), KeyPairStatus::Matches};
    // The word stands in the header lines of encrypted PEM keys, so a failure with it present is
    // put down to the password.
    const bool encrypted = bytes.contains("ENCRYPTED");
    return {nullptr, encrypted ? KeyPairStatus::WrongPassword : KeyPairStatus::NotAKey};
}

OpenedKey OpenDerKey(const QByteArray& bytes, const QByteArray& password)
{
    {
        BioPtr bio = MemoryBio(bytes);
        SigPtr sig(d2i_PKCS8_bio(bio.get(), nullptr));
        // Set only for an encrypted PKCS#8 structure; an unencrypted key leaves `sig` null and is
        // read below without the password.
        if (sig) {
            if (!cfdi::keyEncryptionProblem(sig.get()).empty())
                return {nullptr, KeyPairStatus::KeyEncryptionRefused};
            P8Ptr info(PKCS8_decrypt(sig.get(), password.constData(), int(password.size())));
            ERR_clear_error();
            if (!info)
                return {nullptr, KeyPairStatus::WrongPassword};
            KeyPtr key(EVP_PKCS82PKEY(info.get()));
            ERR_clear_error();
            return {std::move(key), KeyPairStatus::NotAKey};
        }
    }
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    KeyPtr key(d2i_AutoPrivateKey(nullptr, &p, long(bytes.size())));
    ERR_clear_error();
    return {std::move(key), KeyPairStatus::NotAKey};
}

}  // namespace

std::optional<CertificateFacts> CertificateReader::FromBytes(const QByteArray& certificate)
{
    X509Ptr cert = ParseCertificate(certificate);
    if (!cert)
        return std::nullopt;
    CertificateFacts facts;
    facts.number = CertificateNumber(X509_get0_serialNumber(cert.get()));
    facts.validFrom = LocalDate(X509_get0_notBefore(cert.get()));
    facts.validTo = LocalDate(X509_get0_notAfter(cert.get()));
    // Facts are given complete or not at all.
    if (facts.number.isEmpty() || !facts.validFrom.isValid() || !facts.validTo.isValid())
        return std::nullopt;
    return facts;
}

std::optional<CertificateFacts> CertificateReader::Read(const QString& certificatePath)
{
    const auto bytes = ReadWholeFile(certificatePath);
    return bytes ? FromBytes(*bytes) : std::nullopt;
}

KeyPairStatus CertificateReader::CheckKeyPairBytes(const QByteArray& certificate, const QByteArray& key,
                                                   const QByteArray& password)
{
    X509Ptr cert = ParseCertificate(certificate);
    if (!cert)
        return KeyPairStatus::CertificateUnreadable;
    OpenedKey opened = LooksLikePem(key) ? OpenPemKey(key, password) : OpenDerKey(key, password);
    if (!opened.key)
        return opened.failure;
    const EVP_PKEY* certificateKey = X509_get0_pubkey(cert.get());
    // EVP_PKEY_eq returns 0 or a negative value for different or incomparable keys, so only 1
    // counts as a match.
    const bool same = certificateKey && EVP_PKEY_eq(certificateKey, opened.key.get()) == 1;
    ERR_clear_error();
    return same ? KeyPairStatus::Matches : KeyPairStatus::KeyOfAnotherCertificate;
}

KeyPairStatus CertificateReader::CheckKeyPair(const QString& certificatePath, const QString& keyPath,
                                              const QByteArray& password)
{
    // When both files are missing, the certificate is the one reported.
    const auto certificate = ReadWholeFile(certificatePath);
    if (!certificate)
        return KeyPairStatus::CertificateUnreadable;
    const auto key = ReadWholeFile(keyPath);
    if (!key)
        return KeyPairStatus::KeyUnreadable;
    return CheckKeyPairBytes(*certificate, *key, password);
}
