#include "FormatChecks.h"

#include "XmlText.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace cfdi {

namespace {

bool digits(std::u32string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= '0' && c <= '9'; });
}
bool upperOrDigit(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool hex(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Code points of well-formed UTF-8 (already checked) into out, whitespace collapsed as the schema
// does when collapse is set; normal is room for the collapsed text. Both are reused from value to
// value.
void codePoints(const std::string &value, bool collapse, std::string &normal, std::u32string &out)
{
    const std::string *text = &value;
    if (collapse) {
        normal.clear();
        appendNormalized(normal, value);
        text = &normal;
    }
    out.clear();
    for (std::size_t i = 0; i < text->size();) {
        const unsigned char c = static_cast<unsigned char>((*text)[i]);
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < length && i + k < text->size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>((*text)[i + k]) & 0x3F);
        out += cp;
        i += length;
    }
}

// [A-Z&Ñ]{3,4}[0-9]{2}(0[1-9]|1[012])(0[1-9]|[12][0-9]|3[01])[A-Z0-9]{2}[0-9A]
bool isRfc(std::u32string_view s)
{
    if (s.size() != 12 && s.size() != 13)
        return false;
    const std::size_t letters = s.size() - 9;
    for (std::size_t i = 0; i < letters; ++i)
        if (!((s[i] >= 'A' && s[i] <= 'Z') || s[i] == '&' || s[i] == U'Ñ'))
            return false;
    const std::u32string_view date = s.substr(letters, 6);
    if (!digits(date))
        return false;
    const int month = (date[2] - '0') * 10 + (date[3] - '0');
    const int day = (date[4] - '0') * 10 + (date[5] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && upperOrDigit(s[letters + 6]) &&
           upperOrDigit(s[letters + 7]) && ((s[letters + 8] >= '0' && s[letters + 8] <= '9') || s[letters + 8] == 'A');
}

bool isUuid(std::u32string_view s)
{
    if (s.size() != 36)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !hex(s[i]))
            return false;
    }
    return true;
}

// [0-9]{2}  [0-9]{2}  [0-9]{4}  [0-9]{7}
bool isCustomsNumber(std::u32string_view s)
{
    return s.size() == 21 && digits(s.substr(0, 2)) && s.substr(2, 2) == U"  " && digits(s.substr(4, 2)) &&
           s.substr(6, 2) == U"  " && digits(s.substr(8, 4)) && s.substr(12, 2) == U"  " && digits(s.substr(14, 7));
}

bool isUpper(std::u32string_view s, std::size_t low, std::size_t high, bool alsoDigits)
{
    return s.size() >= low && s.size() <= high &&
           std::all_of(s.begin(), s.end(), [&](char32_t c) { return (c >= 'A' && c <= 'Z') || (alsoDigits && c >= '0' && c <= '9'); });
}

bool oneOf(std::u32string_view s, std::initializer_list<std::u32string_view> values)
{
    return std::find(values.begin(), values.end(), s) != values.end();
}

struct Format {
    const char *description;
    bool (*accepts)(std::u32string_view);
    bool collapse = true;  // whether the schema collapses whitespace before matching
};

const Format kRfc = {"un RFC", isRfc};
const Format kUuid = {"un UUID (8-4-4-4-12 dígitos hexadecimales)", isUuid};
const Format kPostalCode = {"un código postal de cinco dígitos", [](std::u32string_view s) { return s.size() == 5 && digits(s); }};
const Format kProductKey = {"una clave de producto o servicio de ocho dígitos",
                            [](std::u32string_view s) { return s.size() == 8 && digits(s); }};
const Format kUnitKey = {"una clave de unidad (dos o tres letras mayúsculas o dígitos)",
                         [](std::u32string_view s) { return isUpper(s, 2, 3, true); }};
const Format kCurrency = {"una clave de moneda de tres letras", [](std::u32string_view s) { return isUpper(s, 3, 3, false); }};
const Format kCustomsNumber = {"un número de pedimento (\"aa  aa  pppp  nnnnnnn\")", isCustomsNumber, false};
const Format kPaidDocument = {"un UUID o un folio fiscal anterior (nnn-nn-nnnnnnnnn)", [](std::u32string_view s) {
                                  return isUuid(s) || (s.size() == 16 && digits(s.substr(0, 3)) && s[3] == '-' &&
                                                       digits(s.substr(4, 2)) && s[6] == '-' && digits(s.substr(7)));
                              }};
const Format kPropertyAccount = {"un número de cuenta predial (solo dígitos)",
                                 [](std::u32string_view s) { return !s.empty() && s.size() <= 150 && digits(s); }};
const Format kDocumentType = {"un tipo de comprobante (I, E, T, N o P)",
                              [](std::u32string_view s) { return oneOf(s, {U"I", U"E", U"T", U"N", U"P"}); }};
const Format kPaymentMethod = {"un método de pago (PUE o PPD)", [](std::u32string_view s) { return oneOf(s, {U"PUE", U"PPD"}); }};
const Format kPaymentForm = {"una forma de pago del catálogo", [](std::u32string_view s) {
                                 return oneOf(s, {U"01", U"02", U"03", U"04", U"05", U"06", U"08", U"12", U"13", U"14",
                                                  U"15", U"17", U"23", U"24", U"25", U"26", U"27", U"28", U"29", U"30",
                                                  U"31", U"99"});
                             }};
const Format kUse = {"un uso de CFDI del catálogo", [](std::u32string_view s) {
                         return oneOf(s, {U"G01", U"G02", U"G03", U"I01", U"I02", U"I03", U"I04", U"I05", U"I06",
                                          U"I07", U"I08", U"D01", U"D02", U"D03", U"D04", U"D05", U"D06", U"D07",
                                          U"D08", U"D09", U"D10", U"P01"});
                     }};
const Format kRelationType = {"un tipo de relación del catálogo (01 a 09)", [](std::u32string_view s) {
                                  return s.size() == 2 && s[0] == '0' && s[1] >= '1' && s[1] <= '9';
                              }};
const Format kRegime = {"un régimen fiscal del catálogo", [](std::u32string_view s) {
                            return oneOf(s, {U"601", U"603", U"605", U"606", U"607", U"608", U"609", U"610", U"611",
                                             U"612", U"614", U"615", U"616", U"620", U"621", U"622", U"623", U"624",
                                             U"625", U"626", U"628", U"629", U"630"});
                        }};
const Format kTax = {"un impuesto del catálogo (001, 002 o 003)",
                     [](std::u32string_view s) { return oneOf(s, {U"001", U"002", U"003"}); }};
const Format kFactor = {"un tipo de factor (Tasa, Cuota o Exento)",
                        [](std::u32string_view s) { return oneOf(s, {U"Tasa", U"Cuota", U"Exento"}); }};

struct Checker {
    Refusal refusal;
    std::string normal;
    std::u32string points;

    // An absent (empty) value is the business of the required-attribute check.
    bool check(const Format &format, const std::string &value, const char *attribute, const char *element)
    {
        if (value.empty() || refusal.refused())
            return !refusal.refused();
        codePoints(value, format.collapse, normal, points);
        if (format.accepts(points))
            return true;
        refusal = {"301", std::string("El valor '") + value + "' del atributo " + attribute + " del nodo " + element +
                              " no es " + format.description + "."};
        return false;
    }
};

}  // namespace

Refusal checkFormats(const Document &d)
{
    Checker k;
    const auto &c = d.comprobante;
    k.check(kDocumentType, c[comprobante::TipoDeComprobante], "TipoDeComprobante", "Comprobante");
    k.check(kPaymentForm, c[comprobante::FormaPago], "FormaPago", "Comprobante");
    k.check(kPaymentMethod, c[comprobante::MetodoPago], "MetodoPago", "Comprobante");
    k.check(kCurrency, c[comprobante::Moneda], "Moneda", "Comprobante");
    k.check(kPostalCode, c[comprobante::LugarExpedicion], "LugarExpedicion", "Comprobante");
    k.check(kRelationType, d.relationType, "TipoRelacion", "CfdiRelacionados");
    for (const auto &uuid : d.relatedUuids)
        k.check(kUuid, uuid, "UUID", "CfdiRelacionado");
    k.check(kRfc, d.issuer[emisor::Rfc], "Rfc", "Emisor");
    k.check(kRegime, d.issuer[emisor::RegimenFiscal], "RegimenFiscal", "Emisor");
    k.check(kRfc, d.receiver[receptor::Rfc], "Rfc", "Receptor");
    k.check(kUse, d.receiver[receptor::UsoCFDI], "UsoCFDI", "Receptor");
    for (const Concepto &line : d.concepts) {
        k.check(kProductKey, line.attributes[concepto::ClaveProdServ], "ClaveProdServ", "Concepto");
        k.check(kUnitKey, line.attributes[concepto::ClaveUnidad], "ClaveUnidad", "Concepto");
        for (const auto *taxes : {&line.transfers, &line.withholdings})
            for (const auto &t : *taxes) {
                k.check(kTax, t[conceptTax::Impuesto], "Impuesto", "Concepto/Impuestos");
                k.check(kFactor, t[conceptTax::TipoFactor], "TipoFactor", "Concepto/Impuestos");
            }
        for (const auto &number : line.customsNumbers)
            k.check(kCustomsNumber, number, "NumeroPedimento", "InformacionAduanera");
        k.check(kPropertyAccount, line.propertyAccount, "Numero", "CuentaPredial");
    }
    for (const auto &t : d.transfers) {
        k.check(kTax, t[documentTransfer::Impuesto], "Impuesto", "Impuestos/Traslado");
        k.check(kFactor, t[documentTransfer::TipoFactor], "TipoFactor", "Impuestos/Traslado");
    }
    for (const auto &t : d.withholdings)
        k.check(kTax, t[documentWithholding::Impuesto], "Impuesto", "Impuestos/Retencion");
    for (const Pago &p : d.payments) {
        k.check(kPaymentForm, p.attributes[pago::FormaDePagoP], "FormaDePagoP", "Pago");
        k.check(kCurrency, p.attributes[pago::MonedaP], "MonedaP", "Pago");
        for (const auto &dr : p.documents) {
            k.check(kPaidDocument, dr[doctoRelacionado::IdDocumento], "IdDocumento", "DoctoRelacionado");
            k.check(kCurrency, dr[doctoRelacionado::MonedaDR], "MonedaDR", "DoctoRelacionado");
            k.check(kPaymentMethod, dr[doctoRelacionado::MetodoDePagoDR], "MetodoDePagoDR", "DoctoRelacionado");
        }
    }
    return k.refusal;
}

}  // namespace cfdi
