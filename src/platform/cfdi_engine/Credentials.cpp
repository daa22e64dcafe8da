/*
 * Opens a seal certificate with its encrypted key, proves that the two belong together and signs
 * with them. Credentials::open looks in a cache first; otherwise it reads both files, parses the
 * certificate, decrypts the key, compares the public halves and makes a trial signature, and
 * stores the pair once all of that has passed. certificateHolderRfc is a shorter path that needs
 * no key and keeps its own cache. Validity is held as UTC stamps for messages and as seconds for
 * comparing in local time.
 */
#include "Credentials.h"

#include "EngineFiles.h"
#include "KeyEncryption.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace cfdi {

namespace {

// Keys written by older tools use ciphers that OpenSSL 3 keeps in its legacy provider.
void loadLegacyProvider()
{
    // Loading a provider explicitly turns off OpenSSL's automatic loading of the default one, so
    // default is loaded by name along with legacy. The handles are not kept: both stay loaded for
    // the life of the process.
    static std::once_flag once;
    std::call_once(once, [] {
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

// Packs the fields into one decimal number, so 2024-03-05 14:07:09 becomes 20240305140709 and
// comparing two stamps of the same zone compares their dates. tm counts years from 1900 and months
// from zero.
long long stamp(const struct tm& t)
{
    return (t.tm_year + 1900LL) * 10000000000LL + (t.tm_mon + 1LL) * 100000000LL + t.tm_mday * 1000000LL +
           t.tm_hour * 10000LL + t.tm_min * 100LL + t.tm_sec;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is made to start in March, so a leap day falls at its end; January and February
    // count with the year before.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February month 11; the -3 wraps in unsigned arithmetic and the sum
    // still comes out right. For 1 January the month is 10 and doy is 1532 / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 era is 4, yoe 369 and doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// An ASN.1 time as its stamp yyyymmddhhmmss (UTC) and as seconds since 1970.
bool asnTimeStamp(const ASN1_TIME* time, long long& out, long long& seconds)
{
    struct tm t = {};
    // ASN1_TIME_to_tm takes a null time as the current moment, so null has to be refused first.
    if (!time || ASN1_TIME_to_tm(time, &t) != 1)
        return false;
    out = stamp(t);
    seconds = daysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday)) *
                  86400 +
              t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
    return true;
}

// The local time of a moment as its stamp yyyymmddhhmmss.
bool localStamp(long long seconds, long long& out)
{
    const std::time_t moment = static_cast<std::time_t>(seconds);
    struct tm t = {};
#if defined(_WIN32)
    if (localtime_s(&t, &moment) != 0)
        return false;
#else
    if (!localtime_r(&moment, &t))
        return false;
#endif
    out = stamp(t);
    return true;
}

std::string stampText(long long s)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", s / 10000000000LL,
                  s / 100000000LL % 100, s / 1000000LL % 100, s / 10000LL % 100, s / 100LL % 100, s % 100);
    return buffer;
}

// Opened pairs by their files and password (a digest of it, never the password itself); an entry
// serves while both files keep their stamp (size, modification time, file number).
std::string cacheKey(const std::string& cerPath, const std::string& keyPath, const std::string& password)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    unsigned int length = 0;
    EVP_Digest(password.data(), password.size(), digest, &length, sha256(), nullptr);
    std::string key = cerPath;
    // The zero byte keeps the parts apart: without it the paths "a" and "bc" would share a key
    // with "ab" and "c".
    key += '\0';
    key += keyPath;
    key += '\0';
    key.append(reinterpret_cast<const char*>(digest), length);
    return key;
}

struct CacheEntry {
    FileStamp cer, key;
    std::shared_ptr<const Credentials> credentials;
};

X509* readCertificate(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (X509* der = d2i_X509(nullptr, &p, static_cast<long>(bytes.size())))
        return der;
    // The bytes are not DER, so they are tried as PEM from their start. The BIO reads them in
    // place, without a copy, and is freed while they still exist. The caller owns the certificate
    // returned.
    BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    X509* pem = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return pem;
}

// The serial number of a seal certificate is twenty digits stored as their ASCII codes.
std::string serialDigits(X509* certificate)
{
    BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(certificate), nullptr);
    if (!bn)
        return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, bytes.data());
    BN_free(bn);
    std::string digits;
    for (unsigned char b : bytes) {
        // The bytes 0x33 0x30 give "30". A byte that is no digit empties the whole result, which
        // open() then refuses for not having twenty digits.
        if (b < '0' || b > '9')
            return {};
        digits += static_cast<char>(b);
    }
    return digits;
}

// x500UniqueIdentifier of a seal certificate: "RFC" or "RFC / RFC of the legal representative".
std::string holderRfc(X509* certificate)
{
    const X509_NAME* subject = X509_get_subject_name(certificate);
    const int index = X509_NAME_get_index_by_NID(subject, NID_x500UniqueIdentifier, -1);
    if (index < 0)
        return {};
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index));
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0)
        return {};
    std::string text(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    // With "A / B" the cut leaves "A " and the trim below leaves "A"; a value of spaces alone
    // gives an empty text.
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        text.resize(slash);
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Null has three readings for open(): parameterProblem filled, wrongPassword set, or neither, when
// the bytes are no encrypted PKCS#8 or hold a key that OpenSSL cannot load. On success the caller
// owns the key.
EVP_PKEY* decryptKey(const std::string& bytes, const std::string& password, bool& wrongPassword,
                     std::string& parameterProblem)
{
    wrongPassword = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    X509_SIG* encrypted = d2i_X509_SIG(nullptr, &p, static_cast<long>(bytes.size()));
    if (!encrypted)
        return nullptr;
    parameterProblem = keyEncryptionProblem(encrypted);
    if (!parameterProblem.empty()) {
        X509_SIG_free(encrypted);
        return nullptr;
    }
    PKCS8_PRIV_KEY_INFO* info = PKCS8_decrypt(encrypted, password.data(), static_cast<int>(password.size()));
    // The legacy provider is loaded after a first failure, so a key in a current cipher opens
    // without it; a wrong password costs a second attempt.
    if (!info) {
        loadLegacyProvider();
        info = PKCS8_decrypt(encrypted, password.data(), static_cast<int>(password.size()));
    }
    X509_SIG_free(encrypted);
    if (!info) {
        wrongPassword = true;
        return nullptr;
    }
    EVP_PKEY* key = EVP_PKCS82PKEY(info);
    PKCS8_PRIV_KEY_INFO_free(info);
    return key;
}

// Guards g_cache and g_holders, and is not held while files are read or keys decrypted. Two
// threads may therefore miss at once and both do the work; the later store replaces the earlier.
std::mutex g_cacheMutex;
std::map<std::string, CacheEntry> g_cache;

// The holder's RFC of a certificate file by its path, while the file keeps its stamp: the issuer
// check asks it before every document. Nothing secret is kept: only the RFC, or that the file is
// no certificate.
struct HolderEntry {
    FileStamp stamp;
    std::optional<std::string> rfc;
};
std::map<std::string, HolderEntry> g_holders;

}  // namespace

const EVP_MD* sha256()
{
    // Fetched once and kept for the life of the process, so it is not freed; if the fetch fails,
    // EVP_sha256 serves instead.
    static const EVP_MD* const md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
        return fetched ? fetched : EVP_sha256();
    }();
    return md;
}

std::string base64(const unsigned char* data, std::size_t size)
{
    // Four characters for each started group of three bytes, plus one for the zero byte
    // EVP_EncodeBlock appends: 5 bytes need 8 + 1, and the resize drops that last one.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return out;
}

std::optional<std::string> certificateHolderRfc(const std::string& cerPath)
{
    // The stamp is taken before the file is read: a file changed meanwhile shows another stamp
    // at the next question and is read again.
    const FileStamp stamp = cerPath.empty() ? FileStamp{} : fileStamp(cerPath);
    if (!stamp.valid())
        return std::nullopt;
    {
        std::lock_guard lock(g_cacheMutex);
        if (auto found = g_holders.find(cerPath); found != g_holders.end() && found->second.stamp == stamp)
            return found->second.rfc;
    }
    std::string bytes;
    if (!readFile(cerPath, bytes))
        return std::nullopt;
    std::optional<std::string> rfc;
    if (X509* certificate = readCertificate(bytes)) {
        rfc = holderRfc(certificate);
        X509_free(certificate);
    }
    std::lock_guard lock(g_cacheMutex);
    // At most eight paths are kept; with eight stored, the next store empties the map first, even
    // for a path already in it.
    if (g_holders.size() >= 8)
        g_holders.clear();
    g_holders[cerPath] = {stamp, rfc};
    return rfc;
}

// Members may still be null when open() gives up halfway; the three free functions accept null.
Credentials::~Credentials()
{
    EVP_MD_CTX_free(m_signing);
    X509_free(m_certificate);
    EVP_PKEY_free(m_key);
}

std::shared_ptr<const Credentials> Credentials::open(const std::string& cerPath, const std::string& keyPath,
                                                     const std::string& password, const char* owner, Refusal& refusal)
{
    const std::string who = owner;
    const std::string key = cacheKey(cerPath, keyPath, password);
    // Taken before the reads, for the same reason as in certificateHolderRfc. A stamp that is not
    // valid rules out a hit below.
    const FileStamp cerStamp = fileStamp(cerPath), keyStamp = fileStamp(keyPath);
    {
        std::lock_guard lock(g_cacheMutex);
        if (auto found = g_cache.find(key); found != g_cache.end() && cerStamp.valid() && keyStamp.valid() &&
                                            found->second.cer == cerStamp && found->second.key == keyStamp)
            return found->second.credentials;
    }
    std::string cerBytes, keyBytes;
    if (cerPath.empty() || !readFile(cerPath, cerBytes)) {
        refusal = {"CERTIFICADO", "No se pudo leer el archivo del certificado " + who + " (" + cerPath + ")."};
        return nullptr;
    }
    if (keyPath.empty() || !readFile(keyPath, keyBytes)) {
        refusal = {"LLAVE", "No se pudo leer el archivo de la llave privada " + who + " (" + keyPath + ")."};
        return nullptr;
    }

    // The private constructor rules out make_shared. From here on each early return releases what
    // was opened so far through the destructor.
    std::shared_ptr<Credentials> c(new Credentials);
    c->m_certificate = readCertificate(cerBytes);
    if (!c->m_certificate) {
        refusal = {"CERTIFICADO", "El archivo " + cerPath + " no es un certificado X.509 válido (" + who + ")."};
        return nullptr;
    }
    c->m_number = serialDigits(c->m_certificate);
    c->m_rfc = holderRfc(c->m_certificate);
    if (c->m_number.size() != 20) {
        refusal = {"CERTIFICADO", "El número de serie del certificado " + who +
                                      " no es el de un certificado de sello digital (veinte dígitos)."};
        return nullptr;
    }
    if (!asnTimeStamp(X509_get0_notBefore(c->m_certificate), c->m_notBefore, c->m_notBeforeTime) ||
        !asnTimeStamp(X509_get0_notAfter(c->m_certificate), c->m_notAfter, c->m_notAfterTime)) {
        refusal = {"CERTIFICADO", "No se pudo leer la vigencia del certificado " + who + "."};
        return nullptr;
    }
    unsigned char* der = nullptr;
    // With der null i2d_X509 allocates the buffer, to be released with OPENSSL_free. Encoding
    // again means that a PEM file also yields the base64 of its DER.
    const int derLength = i2d_X509(c->m_certificate, &der);
    if (derLength <= 0) {
        refusal = {"CERTIFICADO", "No se pudo codificar el certificado " + who + "."};
        return nullptr;
    }
    c->m_base64 = base64(der, static_cast<std::size_t>(derLength));
    OPENSSL_free(der);

    bool wrongPassword = false;
    std::string parameterProblem;
    c->m_key = decryptKey(keyBytes, password, wrongPassword, parameterProblem);
    // Looked at first: wrongPassword is still false in this case, and the next block would report
    // a file that is no encrypted key.
    if (!c->m_key && !parameterProblem.empty()) {
        refusal = {"LLAVE", "La llave privada " + who + " (" + keyPath + ") no se abrió: " + parameterProblem + "."};
        return nullptr;
    }
    if (!c->m_key) {
        refusal =
            wrongPassword
                ? Refusal{"CONTRASENA",
                          "La contraseña de la llave privada " + who + " no es correcta, o la llave está dañada."}
                : Refusal{"LLAVE", "El archivo " + keyPath + " no es una llave privada PKCS#8 cifrada (" + who + ")."};
        return nullptr;
    }
    if (EVP_PKEY_get_base_id(c->m_key) != EVP_PKEY_RSA) {
        refusal = {"LLAVE", "La llave privada " + who + " no es una llave RSA."};
        return nullptr;
    }
    if (EVP_PKEY_eq(X509_get0_pubkey(c->m_certificate), c->m_key) != 1) {
        refusal = {"LLAVE", "La llave privada " + who + " no corresponde al certificado " + c->m_number + "."};
        return nullptr;
    }
    c->m_signing = EVP_MD_CTX_new();
    if (c->m_signing && EVP_DigestSignInit(c->m_signing, nullptr, sha256(), nullptr, c->m_key) != 1) {
        EVP_MD_CTX_free(c->m_signing);
        c->m_signing = nullptr;  // each signature then sets its context up alone
    }
    // The public halves agree; a damaged private half (its exponent or primes) only shows when
    // signing, so the pair is tried once before the engine uses it.
    if (c->sign("||prueba||").empty()) {
        refusal = {"LLAVE", "La llave privada " + who + " está dañada: no puede firmar con ella el certificado " +
                                c->m_number + "."};
        return nullptr;
    }
    std::lock_guard lock(g_cacheMutex);
    if (g_cache.size() >= 8)
        g_cache.clear();
    // Stored last, so failed openings leave no entry and are tried in full each time. Callers
    // share ownership, so clearing the map does not end credentials still in use.
    g_cache[key] = {cerStamp, keyStamp, c};
    return c;
}

bool Credentials::validAt(const std::string& dateTime) const
{
    // The document's date has no zone: it is the issuer's local time, this machine's. It is
    // compared with the validity's ends turned into local time, in the zone the process read last
    // (the checks read it again before each document); no conversion back needs the zone read again.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(dateTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    const long long when = stamp(t);
    long long first = 0, last = 0;
    // Both ends are inclusive. In a zone six hours behind UTC a start of 06:00:00 UTC on
    // 2024-01-01 becomes 20240101000000, so "2024-01-01T00:00:00" is already valid. A failed
    // conversion answers false.
    return localStamp(m_notBeforeTime, first) && localStamp(m_notAfterTime, last) && first <= when && when <= last;
}

std::string Credentials::validityText() const
{
    return "del " + stampText(m_notBefore) + " al " + stampText(m_notAfter) + " UTC";
}

std::string Credentials::sign(const std::string& data) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::string result;
    // Working on a copy leaves m_signing in its starting state for the next signature; without a
    // prepared context the key and digest are set up for this call alone.
    const bool ready = ctx && (m_signing ? EVP_MD_CTX_copy_ex(ctx, m_signing) == 1
                                         : EVP_DigestSignInit(ctx, nullptr, sha256(), nullptr, m_key) == 1);
    std::vector<unsigned char> signature(static_cast<std::size_t>(EVP_PKEY_get_size(m_key)));
    // Goes in as the room available and comes out as the bytes written: 256 for a 2048-bit key,
    // which is 344 characters in base64.
    std::size_t length = signature.size();
    if (ready && EVP_DigestSignUpdate(ctx, data.data(), data.size()) == 1 &&
        EVP_DigestSignFinal(ctx, signature.data(), &length) == 1)
        result = base64(signature.data(), length);
    EVP_MD_CTX_free(ctx);
    return result;
}

}  // namespace cfdi
