/*
 * Rebuilds the outer wrapper of an encrypted PKCS#8 key around its untouched ciphertext, and turns
 * such DER into PEM. WithIterations parses the key, makes a new PBES2 algorithm block, replaces
 * the round count inside it and joins the block to the old encrypted bytes. AsPem accepts that
 * result or another encrypted key. Both return an empty array when the input does not parse.
 */
#include "support/CraftedKeys.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace CraftedKeys {

QByteArray WithIterations(const QByteArray& keyDer, long long iterations)
{
    const auto* p = reinterpret_cast<const unsigned char*>(keyDer.constData());
    X509_SIG* original = d2i_X509_SIG(nullptr, &p, long(keyDer.size()));
    if (!original)
        return {};
    const ASN1_OCTET_STRING* encrypted = nullptr;
    X509_SIG_get0(original, nullptr, &encrypted);
    // Salt and IV are fixed, so equal input gives equal output. Eight bytes is the IV length that
    // triple DES in CBC mode needs.
    unsigned char salt[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    unsigned char iv[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    // Building the parameters derives nothing; the count is stored as given.
    X509_ALGOR* algorithm = PKCS5_pbe2_set_iv(EVP_des_ede3_cbc(), 2048, salt, sizeof salt, iv, NID_hmacWithSHA1);
    QByteArray out;
    if (algorithm) {
        // The count sits two levels down, and unpacking gives separate copies, so the change must
        // be packed back from the inside out: kdf into pbe2, then pbe2 into algorithm.
        PBE2PARAM* pbe2 =
            static_cast<PBE2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), algorithm->parameter));
        PBKDF2PARAM* kdf = pbe2 ? static_cast<PBKDF2PARAM*>(
                                      ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), pbe2->keyfunc->parameter))
                                : nullptr;
        // PKCS5_pbe2_set_iv takes its count as an int, so 2048 only holds the place; the 64-bit
        // setter also admits counts such as 5000000000.
        if (kdf && ASN1_INTEGER_set_int64(kdf->iter, iterations) == 1 &&
            ASN1_TYPE_pack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), kdf, &pbe2->keyfunc->parameter) &&
            ASN1_TYPE_pack_sequence(ASN1_ITEM_rptr(PBE2PARAM), pbe2, &algorithm->parameter)) {
            X509_SIG* crafted = X509_SIG_new();
            X509_ALGOR* target = nullptr;
            ASN1_OCTET_STRING* digest = nullptr;
            X509_SIG_getm(crafted, &target, &digest);
            const ASN1_OBJECT* oid = nullptr;
            int type = 0;
            const void* parameters = nullptr;
            X509_ALGOR_get0(&oid, &type, &parameters, algorithm);
            // X509_ALGOR_set0 takes ownership, hence the duplicates: algorithm keeps its own parts
            // and is freed below.
            X509_ALGOR_set0(target, OBJ_dup(oid), type, ASN1_STRING_dup(static_cast<const ASN1_STRING*>(parameters)));
            ASN1_OCTET_STRING_set(digest, ASN1_STRING_get0_data(encrypted), ASN1_STRING_length(encrypted));
            unsigned char* der = nullptr;
            const int length = i2d_X509_SIG(crafted, &der);
            if (length > 0)
                out = QByteArray(reinterpret_cast<const char*>(der), length);
            OPENSSL_free(der);
            X509_SIG_free(crafted);
        }
        PBKDF2PARAM_free(kdf);
        PBE2PARAM_free(pbe2);
        X509_ALGOR_free(algorithm);
    }
    X509_SIG_free(original);
    return out;
}

QByteArray AsPem(const QByteArray& keyDer)
{
    const auto* p = reinterpret_cast<const unsigned char*>(keyDer.constData());
    X509_SIG* sig = d2i_X509_SIG(nullptr, &p, long(keyDer.size()));
    if (!sig)
        return {};
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8(bio, sig);
    char* data = nullptr;
    // The bytes belong to the BIO, so they are copied before it is freed.
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, int(length));
    BIO_free(bio);
    X509_SIG_free(sig);
    return pem;
}

}  // namespace CraftedKeys
