// A seal certificate (.cer, DER X.509) with its private key (.key, encrypted PKCS#8 DER), checked
// to belong together, and the RSA-SHA256 signatures made with them.
#pragma once

#include "Refusal.h"

#include <memory>
#include <optional>
#include <string>

struct x509_st;
struct evp_pkey_st;
struct evp_md_ctx_st;
struct evp_md_st;

namespace cfdi {

class Credentials {
public:
    // Reads and opens both files. On failure gives nothing and fills refusal; owner names whose
    // files they are in the explanation ("del emisor", "del proveedor"). A pair already opened
    // with the same files and password is reused while both files keep their stamp (size,
    // modification time, file number: a file replaced by another of the same size and time too).
    static std::shared_ptr<const Credentials> open(const std::string& cerPath, const std::string& keyPath,
                                                   const std::string& password, const char* owner, Refusal& refusal);

    // NoCertificado: the serial number's digits as the tax authority encodes them.
    const std::string& number() const { return m_number; }
    // The RFC of the certificate's holder (the first RFC of the subject's x500UniqueIdentifier);
    // empty when the certificate names none.
    const std::string& rfc() const { return m_rfc; }
    // Certificado: base64 of the DER certificate.
    const std::string& certificateBase64() const { return m_base64; }
    // Whether a local date "yyyy-mm-ddThh:mm:ss" lies inside the validity, in the time zone the
    // process read last.
    bool validAt(const std::string& dateTime) const;
    std::string validityText() const;

    // Base64 of the RSA signature with SHA-256 over data; empty when signing failed.
    std::string sign(const std::string& data) const;

    ~Credentials();
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;

private:
    Credentials() = default;
    x509_st* m_certificate = nullptr;
    evp_pkey_st* m_key = nullptr;
    // A signing context set up once with the key and SHA-256; each signature starts from a copy.
    evp_md_ctx_st* m_signing = nullptr;
    std::string m_number;
    std::string m_rfc;
    std::string m_base64;
    long long m_notBefore = 0;  // yyyymmddhhmmss (UTC), for messages
    long long m_notAfter = 0;
    long long m_notBeforeTime = 0;  // the same, in seconds since 1970
    long long m_notAfterTime = 0;
};

// The RFC of the holder of the certificate in cerPath, as Credentials::rfc() reads it (empty when
// it names none); nothing when the file cannot be read or is not a certificate. The answer for a
// path is kept while the file keeps its stamp, so an unchanged file is read and parsed once.
std::optional<std::string> certificateHolderRfc(const std::string& cerPath);

// Base64 without line breaks.
std::string base64(const unsigned char* data, std::size_t size);

// SHA-256 as the default provider implements it, looked up once (every implicit lookup costs a
// search of the provider's algorithms).
const evp_md_st* sha256();

}  // namespace cfdi
