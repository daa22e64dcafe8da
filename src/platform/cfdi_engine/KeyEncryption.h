// The encryption parameters of an encrypted PKCS#8 private key, checked before any key is derived:
// a crafted key that asks for billions of derivation rounds would otherwise keep the caller busy
// for hours. The tax authority issues its seal keys with PBES2 / PBKDF2 and 2,048 rounds; common
// tools use 2,048 to 10,000. Keys asking for more than kMaxKeyIterations rounds, or for another
// key derivation (scrypt), are refused at once. Header only: the engine and the certificate
// register both read keys.
#pragma once

#include <openssl/asn1t.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdint>
#include <string>

namespace cfdi {

inline constexpr std::int64_t kMaxKeyIterations = 100000;

// Empty when the key's parameters are within what is issued, else why not (plain Spanish).
inline std::string keyEncryptionProblem(const X509_SIG* key)
{
    const X509_ALGOR* algorithm = nullptr;
    X509_SIG_get0(key, &algorithm, nullptr);
    const ASN1_OBJECT* oid = nullptr;
    int type = 0;
    const void* parameters = nullptr;
    X509_ALGOR_get0(&oid, &type, &parameters, algorithm);
    if (type != V_ASN1_SEQUENCE || !parameters)
        return "la llave privada no indica los parámetros de su cifrado";
    const ASN1_STRING* encoded = static_cast<const ASN1_STRING*>(parameters);
    ASN1_TYPE wrapper{};
    wrapper.type = V_ASN1_SEQUENCE;
    wrapper.value.sequence = const_cast<ASN1_STRING*>(encoded);
    std::int64_t iterations = -1;
    if (OBJ_obj2nid(oid) == NID_pbes2) {
        PBE2PARAM* pbe2 = static_cast<PBE2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), &wrapper));
        if (!pbe2)
            return "los parámetros del cifrado de la llave privada están dañados";
        const ASN1_OBJECT* kdf = nullptr;
        int kdfType = 0;
        const void* kdfParameters = nullptr;
        X509_ALGOR_get0(&kdf, &kdfType, &kdfParameters, pbe2->keyfunc);
        if (OBJ_obj2nid(kdf) != NID_id_pbkdf2 || kdfType != V_ASN1_SEQUENCE) {
            PBE2PARAM_free(pbe2);
            return "la llave privada usa una derivación de clave distinta de PBKDF2, que no se emite para sellos";
        }
        ASN1_TYPE kdfWrapper{};
        kdfWrapper.type = V_ASN1_SEQUENCE;
        kdfWrapper.value.sequence = static_cast<ASN1_STRING*>(const_cast<void*>(kdfParameters));
        PBKDF2PARAM* pbkdf2 =
            static_cast<PBKDF2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), &kdfWrapper));
        if (pbkdf2 && ASN1_INTEGER_get_int64(&iterations, pbkdf2->iter) != 1)
            iterations = -1;
        PBKDF2PARAM_free(pbkdf2);
        PBE2PARAM_free(pbe2);
    } else {
        PBEPARAM* pbe = static_cast<PBEPARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBEPARAM), &wrapper));
        if (pbe && ASN1_INTEGER_get_int64(&iterations, pbe->iter) != 1)
            iterations = -1;
        PBEPARAM_free(pbe);
    }
    if (iterations < 1)
        return "los parámetros del cifrado de la llave privada están dañados";
    if (iterations > kMaxKeyIterations)
        return "la llave privada pide " + std::to_string(iterations) +
               " rondas de derivación de su clave; las llaves de sello se emiten con 2,048 y se admiten hasta " +
               "100,000";
    return {};
}

}  // namespace cfdi
