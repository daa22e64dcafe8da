/*
 * Checks that the tax regime, fiscal residence, foreign tax id and use of a document fit the kind
 * of person its RFC belongs to. The kind is read from the length of the RFC alone, and the regimes
 * come from a fixed table. checkParties takes the values from the document, tries the issuer first
 * and returns the first refusal, so a document with several faults reports one of them. Nothing
 * here changes the document.
 */
#include "PartyChecks.h"

#include "Catalogues.h"

#include <string_view>

namespace cfdi {

namespace {

// Which kind of person may use each regime: the columns "Física" and "Moral" of the authority's
// catalogue c_RegimenFiscal (catCFDI.xls of Anexo 20, the revision in force), as the public CFDI
// validators apply them. 607 (enajenación o adquisición de bienes) is a regime of persons only.
struct Regime {
    std::string_view key;
    bool person;
    bool company;
};
// Each row allows at least one kind of person. The wording in checkIssuer relies on this: when one
// kind is refused, it names the other as the one allowed.
constexpr Regime kRegimes[] = {
    {"601", false, true}, {"603", false, true}, {"605", true, false}, {"606", true, false}, {"607", true, false},
    {"608", true, false}, {"609", false, true}, {"610", true, true},  {"611", true, false}, {"612", true, false},
    {"614", true, false}, {"615", true, false}, {"616", true, false}, {"620", false, true}, {"621", true, false},
    {"622", true, true},  {"623", false, true}, {"624", false, true}, {"625", true, false}, {"626", true, true},
    {"628", false, true}, {"629", true, false}, {"630", true, false},
};

// The pointer leads into the constant table and stays valid; null means that the key is not
// listed.
const Regime* regimeOf(std::string_view key)
{
    for (const Regime& r : kRegimes)
        if (r.key == key)
            return &r;
    return nullptr;
}

// A person's RFC has 13 characters (the generic ones too), a company's 12; "Ñ" is one character of
// two bytes.
bool isCompany(const std::string& rfc)
{
    // Counts the bytes that are not UTF-8 continuation bytes: "ÑAB010101AB1" has 13 bytes but 12
    // characters, so it is a company. Any length other than 12, even an empty RFC, counts as a
    // person.
    std::size_t characters = 0;
    for (const char c : rfc)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters == 12;
}

Refusal refusal(const char* code, std::string explanation)
{
    return {code, std::move(explanation)};
}

}  // namespace

Refusal checkIssuer(const std::string& rfc, const std::string& key)
{
    const Regime* regime = regimeOf(key);
    if (!regime)
        return {};  // a key outside the catalogue is the schema's refusal
    const bool company = isCompany(rfc);
    // With key "605" a 12-character RFC is refused and a 13-character one passes; "612" behaves
    // the same, "601" the other way round, and "626" accepts both.
    if (company ? regime->company : regime->person)
        return {};
    return refusal("CFDI33131", "La clave del campo RegimenFiscal (" + key +
                                    ") no corresponde al tipo de persona del "
                                    "emisor: el RFC " +
                                    rfc + " es de una persona " + (company ? "moral" : "física") +
                                    " y ese régimen es solo para personas " + (company ? "físicas." : "morales."));
}

// The order of the rules decides which code is reported. Once the first has passed, a residence
// that is not empty implies the generic foreign RFC, and the later rules build on that.
Refusal checkReceiver(const std::string& rfc, const std::string& residence, const std::string& taxId,
                      const std::string& use)
{
    const bool foreign = rfc == kGenericForeignRfc;
    if (!residence.empty() && !foreign)
        return refusal("CFDI33134", "El campo ResidenciaFiscal (" + residence +
                                        ") solo se registra cuando el RFC del "
                                        "receptor es el genérico extranjero " +
                                        kGenericForeignRfc +
                                        "; el receptor tiene "
                                        "el RFC " +
                                        rfc + ".");
    if (!residence.empty() && !isCountryKey(residence))
        return refusal("CFDI33133", "El valor del campo ResidenciaFiscal (" + residence +
                                        ") no está en el catálogo "
                                        "de países c_Pais del SAT.");
    // Comes after the catalogue check, so CFDI33135 is given only when isCountryKey accepts MEX;
    // otherwise CFDI33133 has already been returned.
    if (residence == "MEX")
        return refusal("CFDI33135", "El valor del campo ResidenciaFiscal no puede ser MEX: la residencia fiscal es la "
                                    "del receptor extranjero.");
    if (!taxId.empty() && !foreign)
        return refusal("CFDI33137", "El campo NumRegIdTrib (" + taxId +
                                        ") solo se registra cuando el RFC del receptor "
                                        "es el genérico extranjero " +
                                        kGenericForeignRfc + "; el receptor tiene el RFC " + rfc + ".");
    // The reverse is allowed: a foreign receiver with a residence but no tax id passes.
    if (!taxId.empty() && residence.empty())
        return refusal("CFDI33136", "Se registró el campo NumRegIdTrib (" + taxId +
                                        ") sin el campo ResidenciaFiscal: "
                                        "indique el país de residencia fiscal del receptor.");
    // Deductions (D01-D10) are uses of persons only.
    if (use.size() == 3 && use[0] == 'D' && isCompany(rfc))
        return refusal("CFDI33141",
                       "La clave del campo UsoCFDI (" + use +
                           ") no corresponde al tipo de persona del "
                           "receptor: las deducciones personales son solo para personas físicas y el RFC " +
                           rfc + " es de una persona moral.");
    // Use "D01" with a 13-character RFC arrives here, with a 12-character one it does not. Empty
    // residence, tax id and use pass too.
    return {};
}

Refusal checkParties(const Document& d)
{
    // The receiver is not looked at when the issuer is refused. Empty issuer values pass, because
    // an empty key is in no row of the table.
    if (Refusal r = checkIssuer(d.issuer[emisor::Rfc], d.issuer[emisor::RegimenFiscal]); r.refused())
        return r;
    return checkReceiver(d.receiver[receptor::Rfc], d.receiver[receptor::ResidenciaFiscal],
                         d.receiver[receptor::NumRegIdTrib], d.receiver[receptor::UsoCFDI]);
}

}  // namespace cfdi
