/*
 * Checks one attribute value of a CFDI 3.3 document or its complements against the form the schema
 * asks for, and answers with a Spanish rule text when it does not fit. A constant table pairs
 * element and attribute names with a kind (text, decimal or code), a code pointing to a Shape that
 * holds its test. A caller finds the entry with findFacet and hands it to checkFacet, which treats
 * whitespace as the schema does, runs the test of that kind and gets the message from rule(). The
 * only state shared between threads is rule()'s set of texts, behind a mutex.
 */
#include "SchemaFacets.h"

#include "XmlText.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

namespace cfdi {

// Facet points to this type, so it belongs to cfdi itself and not to the unnamed namespace below.
// accepts gets the value decoded to code points and, where the facet says so, collapsed: a test
// can count and index characters without regard to UTF-8, and Ñ is one element.
struct Shape {
    const char* description;  // completes "<attribute>: debe ser ..."
    bool (*accepts)(std::u32string_view value);
};

namespace {

bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
bool isUpper(char32_t c)
{
    return c >= 'A' && c <= 'Z';
}
bool isHex(char32_t c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// True for an empty view, as digits() is, so the shapes built on either check the size themselves.
bool allOf(std::u32string_view s, bool (*test)(char32_t))
{
    return std::all_of(s.begin(), s.end(), test);
}
bool digits(std::u32string_view s)
{
    return allOf(s, isDigit);
}

bool oneOf(std::u32string_view s, std::initializer_list<std::u32string_view> values)
{
    return std::find(values.begin(), values.end(), s) != values.end();
}

// [A-Z&Ñ]{letters}[0-9]{2}(0[1-9]|1[012])(0[1-9]|[12][0-9]|3[01])[A-Z0-9]{2}[0-9A]
bool rfcWithLetters(std::u32string_view s, std::size_t letters)
{
    // Checked first, so that the indexes and substr below stay in range. With letters 3 or 4 the
    // whole is 12 or 13 characters: XEXX010101000 is four letters, the date 010101 and the closing
    // 000.
    if (s.size() != letters + 9)
        return false;
    for (std::size_t i = 0; i < letters; ++i)
        if (!(isUpper(s[i]) || s[i] == '&' || s[i] == U'Ñ'))
            return false;
    const std::u32string_view date = s.substr(letters, 6);
    if (!digits(date))
        return false;
    // The subtractions rely on digits(date) above. Month and day are held to their ranges
    // separately, as in the pattern, and the year is not looked at, so 990231 passes as a date
    // here.
    const int month = (date[2] - '0') * 10 + (date[3] - '0');
    const int day = (date[4] - '0') * 10 + (date[5] - '0');
    const auto upperOrDigit = [](char32_t c) { return isUpper(c) || isDigit(c); };
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && upperOrDigit(s[letters + 6]) &&
           upperOrDigit(s[letters + 7]) && (isDigit(s[letters + 8]) || s[letters + 8] == 'A');
}
bool isRfc(std::u32string_view s)
{
    return rfcWithLetters(s, 3) || rfcWithLetters(s, 4);
}

bool isUuid(std::u32string_view s)
{
    if (s.size() != 36)
        return false;
    // Both cases of the letters a to f are accepted, and the digits that tell a UUID's version and
    // variant are not looked at.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !isHex(s[i]))
            return false;
    }
    return true;
}

// AAAA-MM-DDThh:mm:ss of the years 2010 to 2099, a real day of the calendar.
bool isDateTime(std::u32string_view s)
{
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (!isDigit(s[i]))
            return false;
    // Needs the digit test above: it turns characters into a number without checking them.
    const auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i)
            n = n * 10 + static_cast<int>(s[i] - '0');
        return n;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    // Must come before the kDays lookup, which needs a month from 1 to 12. Seconds end at 59, so a
    // leap second is refused.
    if (year < 2010 || year > 2099 || month < 1 || month > 12 || day < 1 || number(11, 2) > 23 || number(14, 2) > 59 ||
        number(17, 2) > 59)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // February stands in kDays with 29 days, and the second test takes the 29th away in common
    // years: 2023-02-29 is refused, 2024-02-29 accepted.
    return day <= kDays[month - 1] && !(month == 2 && day == 29 && !leap);
}

// [0-9]{2}  [0-9]{2}  [0-9]{4}  [0-9]{7}
bool isCustomsNumber(std::u32string_view s)
{
    // 2 + 2 + 2 + 2 + 4 + 2 + 7 = 21 characters. The facet that uses this shape is not collapsed:
    // collapsing would make each of the three double spaces a single one, and the 18 characters
    // left could never match.
    return s.size() == 21 && digits(s.substr(0, 2)) && s.substr(2, 2) == U"  " && digits(s.substr(4, 2)) &&
           s.substr(6, 2) == U"  " && digits(s.substr(8, 4)) && s.substr(12, 2) == U"  " && digits(s.substr(14, 7));
}

// [A-Z0-9_]{10,50}
bool isBankAccount(std::u32string_view s)
{
    return s.size() >= 10 && s.size() <= 50 &&
           allOf(s, [](char32_t c) { return isUpper(c) || isDigit(c) || c == '_'; });
}

// Base64 text as libxml2 reads it (RFC 2045): characters outside the alphabet are ignored; the
// letters of the alphabet come in groups of four, the last one padded with one or two "=" whose
// unused bits are zero, and nothing of the alphabet follows the padding.
int base64Value(char32_t c)
{
    if (isUpper(c))
        return static_cast<int>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a') + 26;
    if (isDigit(c))
        return static_cast<int>(c - '0') + 52;
    // "=" gets 64, one past the largest value of a letter, so that isBase64 can tell padding from
    // letters; -1 marks a character it skips.
    return c == '+' ? 62 : c == '/' ? 63 : c == '=' ? 64 : -1;
}

bool isBase64(std::u32string_view s)
{
    // Only the count of letters, the count of "=" and the value of the last letter are needed to
    // judge the text, so nothing is decoded or stored.
    std::size_t letters = 0, padding = 0;
    int last = 0;
    for (char32_t c : s) {
        const int v = base64Value(c);
        if (v < 0)
            continue;
        if (v == 64) {
            ++padding;
        } else if (padding > 0) {
            return false;
        } else {
            ++letters;
            last = v;
        }
    }
    if (padding == 0)
        return letters % 4 == 0;
    if (padding == 1)
        return letters % 4 == 3 && (last & 3) == 0;
    // Two letters carry 12 bits for one byte, so four bits are unused: "QQ==" passes (16 & 15 is
    // 0), "QR==" does not (17 & 15 is 1). Three or more "=" also end here, as false.
    return padding == 2 && letters % 4 == 2 && (last & 15) == 0;
}

// The characters of the stamp's legend.
bool isLegend(std::u32string_view s)
{
    static constexpr std::u32string_view kOthers = U" Ññ!\"%&'´-:;>=<@_,{}`~áéíóúÁÉÍÓÚüÜ";
    // The limits count code points, so an accented letter is one character although it takes two
    // bytes in the document.
    return s.size() >= 12 && s.size() <= 150 && allOf(s, [](char32_t c) {
               return isUpper(c) || (c >= 'a' && c <= 'z') || isDigit(c) ||
                      kOthers.find(c) != std::u32string_view::npos;
           });
}

// In each Shape the description is what the user reads when the test fails, so the two have to
// change together. The lambdas capture nothing, which is what lets them become plain function
// pointers.
const Shape kRfc = {"un RFC (3 o 4 letras, 6 dígitos de fecha y 3 caracteres)", isRfc};
const Shape kRfcMoral = {"el RFC de una persona moral (3 letras, 6 dígitos de fecha y 3 caracteres)",
                         [](std::u32string_view s) { return rfcWithLetters(s, 3); }};
// XEXX010101000 has four letters and 13 characters, so the three-letter test alone would refuse
// it.
const Shape kRfcOrdering = {"el RFC de una persona moral o XEXX010101000",
                            [](std::u32string_view s) { return s == U"XEXX010101000" || rfcWithLetters(s, 3); }};
const Shape kUuid = {"un UUID (8-4-4-4-12 dígitos hexadecimales)", isUuid};
const Shape kPaidDocument = {"un UUID (8-4-4-4-12 dígitos hexadecimales) o un folio fiscal nnn-nn-nnnnnnnnn",
                             [](std::u32string_view s) {
                                 // 3 + 1 + 2 + 1 + 9 = 16 characters. The size is tested first, so
                                 // the indexes and substr(7), the last nine digits, stay in range.
                                 return isUuid(s) || (s.size() == 16 && digits(s.substr(0, 3)) && s[3] == '-' &&
                                                      digits(s.substr(4, 2)) && s[6] == '-' && digits(s.substr(7)));
                             }};
const Shape kDateTime = {"una fecha y hora aaaa-mm-ddThh:mm:ss entre los años 2010 y 2099", isDateTime};
const Shape kPostalCode = {"un código postal de cinco dígitos",
                           [](std::u32string_view s) { return s.size() == 5 && digits(s); }};
const Shape kProductKey = {"una clave de producto o servicio de ocho dígitos",
                           [](std::u32string_view s) { return s.size() == 8 && digits(s); }};
const Shape kUnitKey = {"una clave de unidad de dos o tres letras mayúsculas o dígitos", [](std::u32string_view s) {
                            return s.size() >= 2 && s.size() <= 3 &&
                                   allOf(s, [](char32_t c) { return isUpper(c) || isDigit(c); });
                        }};
const Shape kThreeLetters = {"una clave de tres letras mayúsculas",
                             [](std::u32string_view s) { return s.size() == 3 && allOf(s, isUpper); }};
const Shape kCustomsNumber = {"un número de pedimento de 21 caracteres (\"aa  aa  pppp  nnnnnnn\", dos espacios)",
                              isCustomsNumber};
const Shape kPropertyAccount = {"un número de cuenta predial de 1 a 150 dígitos, sin guiones ni espacios",
                                [](std::u32string_view s) { return !s.empty() && s.size() <= 150 && digits(s); }};
const Shape kConfirmation = {
    "una clave de confirmación de cinco letras o dígitos", [](std::u32string_view s) {
        return s.size() == 5 && allOf(s, [](char32_t c) { return isUpper(c) || (c >= 'a' && c <= 'z') || isDigit(c); });
    }};
const Shape kCertificateNumber = {"un número de certificado de 20 dígitos",
                                  [](std::u32string_view s) { return s.size() == 20 && digits(s); }};
// A first character of 1 to 9 refuses both "0" and "01", and three digits at most make 999 the
// largest.
const Shape kInstallment = {"un número de parcialidad de 1 a 999, sin ceros a la izquierda", [](std::u32string_view s) {
                                return !s.empty() && s.size() <= 3 && s[0] >= '1' && s[0] <= '9' && digits(s);
                            }};
const Shape kBankAccount = {"una cuenta de 10 a 50 letras mayúsculas, dígitos o \"_\"", isBankAccount};
const Shape kBase64 = {"texto en base 64 (grupos de cuatro caracteres A-Z, a-z, 0-9, + o /)", isBase64};
const Shape kLegend = {"una leyenda de 12 a 150 letras, dígitos o signos admitidos", isLegend};
const Shape kVersion33 = {"\"3.3\"", [](std::u32string_view s) { return s == U"3.3"; }};
const Shape kVersion10 = {"\"1.0\"", [](std::u32string_view s) { return s == U"1.0"; }};
const Shape kVersion11 = {"\"1.1\"", [](std::u32string_view s) { return s == U"1.1"; }};

const Shape kDocumentType = {"un tipo de comprobante (I, E, T, N o P)", [](std::u32string_view s) {
                                 return oneOf(s, {U"I", U"E", U"T", U"N", U"P"});
                             }};
const Shape kPaymentMethod = {"un método de pago (PUE o PPD)", [](std::u32string_view s) {
                                  return oneOf(s, {U"PUE", U"PPD"});
                              }};
// The list decides, not the range in the description: 07, 09 to 11, 16 and 18 to 22 are refused.
// The catalogues below have gaps of the same kind, as 604 among the regimes, so a new key has to
// be added by name.
const Shape kPaymentForm = {"una forma de pago del catálogo (01 a 31 o 99)", [](std::u32string_view s) {
                                return oneOf(s, {U"01", U"02", U"03", U"04", U"05", U"06", U"08", U"12",
                                                 U"13", U"14", U"15", U"17", U"23", U"24", U"25", U"26",
                                                 U"27", U"28", U"29", U"30", U"31", U"99"});
                            }};
const Shape kUse = {"un uso de CFDI del catálogo", [](std::u32string_view s) {
                        return oneOf(s, {U"G01", U"G02", U"G03", U"I01", U"I02", U"I03", U"I04", U"I05",
                                         U"I06", U"I07", U"I08", U"D01", U"D02", U"D03", U"D04", U"D05",
                                         U"D06", U"D07", U"D08", U"D09", U"D10", U"P01"});
                    }};
// The one catalogue here tested as a range: 01 to 09 without a gap, and 00 is refused.
const Shape kRelationType = {"un tipo de relación del catálogo (01 a 09)", [](std::u32string_view s) {
                                 return s.size() == 2 && s[0] == '0' && s[1] >= '1' && s[1] <= '9';
                             }};
const Shape kRegime = {"un régimen fiscal del catálogo", [](std::u32string_view s) {
                           return oneOf(s, {U"601", U"603", U"605", U"606", U"607", U"608", U"609", U"610",
                                            U"611", U"612", U"614", U"615", U"616", U"620", U"621", U"622",
                                            U"623", U"624", U"625", U"626", U"628", U"629", U"630"});
                       }};
const Shape kTax = {"un impuesto del catálogo (001 ISR, 002 IVA o 003 IEPS)", [](std::u32string_view s) {
                        return oneOf(s, {U"001", U"002", U"003"});
                    }};
const Shape kFactor = {"un tipo de factor (Tasa, Cuota o Exento)", [](std::u32string_view s) {
                           return oneOf(s, {U"Tasa", U"Cuota", U"Exento"});
                       }};
const Shape kChainType = {"un tipo de cadena de pago del catálogo (01)",
                          [](std::u32string_view s) { return s == U"01"; }};

// A maxLength of 0 means no limit, and then no minimum either. Any other limit brings a minimum of
// one character, so that a value left blank by collapsing is refused.
constexpr Facet text(const char* element, const char* attribute, bool required, std::uint16_t maxLength,
                     bool noPipe = true, bool collapse = true)
{
    Facet f{element, attribute, required, Facet::Text};
    f.collapse = collapse;
    f.minLength = maxLength > 0 ? 1 : 0;
    f.maxLength = maxLength;
    f.noPipe = noPipe;
    return f;
}
// Text that is only collapsed (seals and certificates, the local taxes' names).
constexpr Facet anyText(const char* element, const char* attribute, bool required, bool collapse = true)
{
    Facet f{element, attribute, required, Facet::Text};
    f.collapse = collapse;
    return f;
}
// fractionDigits limits the significant decimals: trailing zeros do not use it up, so with a limit
// of 2 a rate written 16.000000 passes. The local taxes pass 2, the other decimals keep 6.
constexpr Facet decimal(const char* element, const char* attribute, bool required, Facet::Minimum minimum,
                        std::uint8_t fractionDigits = 6)
{
    Facet f{element, attribute, required, Facet::Decimal};
    f.minimum = minimum;
    f.fractionDigits = fractionDigits;
    return f;
}
// The amount types: at least zero, six decimals, no sign.
constexpr Facet amount(const char* element, const char* attribute, bool required)
{
    // Starts from the decimal and adds the pattern, which is stricter about how the number is
    // written: no sign even for zero, digits on both sides of a point, and trailing zeros counted
    // among the decimals.
    Facet f = decimal(element, attribute, required, Facet::AtLeastZero);
    f.amountPattern = true;
    return f;
}
// Keeps the address of shape, so the shape must outlive the facet; the ones above are constants
// that last as long as the program.
constexpr Facet code(const char* element, const char* attribute, bool required, const Shape& shape,
                     bool collapse = true)
{
    Facet f{element, attribute, required, Facet::Code};
    f.collapse = collapse;
    f.shape = &shape;
    return f;
}

constexpr Facet::Minimum kZero = Facet::AtLeastZero;
constexpr Facet::Minimum kPositive = Facet::AboveZero;
constexpr Facet::Minimum kAny = Facet::NoMinimum;

// One entry for each pair of element and attribute; findFacet stops at the first match, so a
// second entry for a pair would never be reached. Names are compared exactly, as for the
// lower-case version of ImpuestosLocales. An entry holds wherever its element occurs: Importe of
// Traslado serves both a concept's taxes and the document's. A row's position is its facetIndex,
// so a row inserted in the middle shifts those after it. NumRegIdTrib and CadPago may contain "|",
// and NumOperacion keeps its whitespace, so spaces alone count towards its length.
const Facet kFacets[] = {
    code("Comprobante", "Version", true, kVersion33),
    text("Comprobante", "Serie", false, 25),
    text("Comprobante", "Folio", false, 40),
    code("Comprobante", "Fecha", true, kDateTime),
    anyText("Comprobante", "Sello", true),
    code("Comprobante", "FormaPago", false, kPaymentForm),
    code("Comprobante", "NoCertificado", true, kCertificateNumber),
    anyText("Comprobante", "Certificado", true),
    text("Comprobante", "CondicionesDePago", false, 1000),
    amount("Comprobante", "SubTotal", true),
    amount("Comprobante", "Descuento", false),
    code("Comprobante", "Moneda", true, kThreeLetters),
    decimal("Comprobante", "TipoCambio", false, kPositive),
    amount("Comprobante", "Total", true),
    code("Comprobante", "TipoDeComprobante", true, kDocumentType),
    code("Comprobante", "MetodoPago", false, kPaymentMethod),
    code("Comprobante", "LugarExpedicion", true, kPostalCode),
    code("Comprobante", "Confirmacion", false, kConfirmation),

    code("CfdiRelacionados", "TipoRelacion", true, kRelationType),
    code("CfdiRelacionado", "UUID", true, kUuid),

    code("Emisor", "Rfc", true, kRfc),
    text("Emisor", "Nombre", false, 254),
    code("Emisor", "RegimenFiscal", true, kRegime),

    code("Receptor", "Rfc", true, kRfc),
    text("Receptor", "Nombre", false, 254),
    code("Receptor", "ResidenciaFiscal", false, kThreeLetters),
    text("Receptor", "NumRegIdTrib", false, 40, false),
    code("Receptor", "UsoCFDI", true, kUse),

    code("Concepto", "ClaveProdServ", true, kProductKey),
    text("Concepto", "NoIdentificacion", false, 100),
    decimal("Concepto", "Cantidad", true, kPositive),
    code("Concepto", "ClaveUnidad", true, kUnitKey),
    text("Concepto", "Unidad", false, 20),
    text("Concepto", "Descripcion", true, 1000),
    amount("Concepto", "ValorUnitario", true),
    amount("Concepto", "Importe", true),
    amount("Concepto", "Descuento", false),

    // Transferred and withheld taxes, of a concept (with Base) and of the document.
    decimal("Traslado", "Base", true, kPositive),
    code("Traslado", "Impuesto", true, kTax),
    code("Traslado", "TipoFactor", true, kFactor),
    decimal("Traslado", "TasaOCuota", false, kZero),
    amount("Traslado", "Importe", false),
    decimal("Retencion", "Base", true, kPositive),
    code("Retencion", "Impuesto", true, kTax),
    code("Retencion", "TipoFactor", true, kFactor),
    decimal("Retencion", "TasaOCuota", true, kZero),
    amount("Retencion", "Importe", true),

    code("InformacionAduanera", "NumeroPedimento", true, kCustomsNumber, false),
    code("CuentaPredial", "Numero", true, kPropertyAccount),

    amount("Impuestos", "TotalImpuestosRetenidos", false),
    amount("Impuestos", "TotalImpuestosTrasladados", false),

    code("Pagos", "Version", true, kVersion10),
    code("Pago", "FechaPago", true, kDateTime),
    code("Pago", "FormaDePagoP", true, kPaymentForm),
    code("Pago", "MonedaP", true, kThreeLetters),
    decimal("Pago", "TipoCambioP", false, kPositive),
    amount("Pago", "Monto", true),
    text("Pago", "NumOperacion", false, 100, true, false),
    code("Pago", "RfcEmisorCtaOrd", false, kRfcOrdering),
    text("Pago", "NomBancoOrdExt", false, 300),
    code("Pago", "CtaOrdenante", false, kBankAccount),
    code("Pago", "RfcEmisorCtaBen", false, kRfcMoral),
    code("Pago", "CtaBeneficiario", false, kBankAccount),
    code("Pago", "TipoCadPago", false, kChainType),
    code("Pago", "CertPago", false, kBase64),
    text("Pago", "CadPago", false, 8192, false),
    code("Pago", "SelloPago", false, kBase64),

    code("DoctoRelacionado", "IdDocumento", true, kPaidDocument),
    text("DoctoRelacionado", "Serie", false, 25),
    text("DoctoRelacionado", "Folio", false, 40),
    code("DoctoRelacionado", "MonedaDR", true, kThreeLetters),
    decimal("DoctoRelacionado", "TipoCambioDR", false, kPositive),
    code("DoctoRelacionado", "MetodoDePagoDR", true, kPaymentMethod),
    code("DoctoRelacionado", "NumParcialidad", false, kInstallment),
    amount("DoctoRelacionado", "ImpSaldoAnt", false),
    amount("DoctoRelacionado", "ImpPagado", false),
    amount("DoctoRelacionado", "ImpSaldoInsoluto", false),

    code("ImpuestosLocales", "version", true, kVersion10),
    decimal("ImpuestosLocales", "TotaldeRetenciones", true, kAny, 2),
    decimal("ImpuestosLocales", "TotaldeTraslados", true, kAny, 2),
    anyText("RetencionesLocales", "ImpLocRetenido", true, false),
    decimal("RetencionesLocales", "TasadeRetencion", true, kAny, 2),
    decimal("RetencionesLocales", "Importe", true, kAny, 2),
    anyText("TrasladosLocales", "ImpLocTrasladado", true, false),
    decimal("TrasladosLocales", "TasadeTraslado", true, kAny, 2),
    decimal("TrasladosLocales", "Importe", true, kAny, 2),

    code("TimbreFiscalDigital", "Version", true, kVersion11),
    code("TimbreFiscalDigital", "UUID", true, kUuid),
    code("TimbreFiscalDigital", "FechaTimbrado", true, kDateTime),
    code("TimbreFiscalDigital", "RfcProvCertif", true, kRfcMoral),
    code("TimbreFiscalDigital", "Leyenda", false, kLegend),
    anyText("TimbreFiscalDigital", "SelloCFD", true),
    code("TimbreFiscalDigital", "NoCertificadoSAT", true, kCertificateNumber),
    anyText("TimbreFiscalDigital", "SelloSAT", true),
};

// Rule texts are made once and kept for the life of the program.
const char* rule(const Facet& f, const std::string& text)
{
    // A std::set does not move its elements and nothing is erased here, so a pointer handed out
    // stays good while other texts are added. A text already present is returned again instead of
    // stored twice. The texts are made from the facet's name, limits and description, never from
    // the value checked, so their number stays bounded however many documents are processed.
    static std::mutex mutex;
    static std::set<std::string, std::less<>> texts;
    std::string whole = f.attribute;
    whole += text;
    const std::lock_guard<std::mutex> lock(mutex);
    return texts.insert(std::move(whole)).first->c_str();
}

// The value as the schema sees it: code points, whitespace collapsed when the facet says so.
// changed tells whether collapsing changed anything, plain whether every byte is printable ASCII
// or XML whitespace.
void schemaValue(const Facet& f, std::string_view value, std::u32string& out, bool& changed, bool& plain)
{
    out.clear();
    changed = false;
    plain = true;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < value.size();) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        // The lead byte gives the length and the first bits, and each further byte adds six: Ñ is
        // C3 91, so cp starts as 3 and becomes 3 * 64 + 17 = 209. The bound on i + k keeps a
        // sequence cut short at the end from being read past the value.
        const std::size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < length && i + k < value.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(value[i + k]) & 0x3F);
        i += length;
        // Not plain does not mean wrong: Ñ clears it too. It only tells the caller that
        // textProblem has to look at the value.
        if (c < 0x20 || c >= 0x7F)
            plain = plain && (c == '\t' || c == '\n' || c == '\r');
        if (f.collapse && isSpace(cp)) {
            // Collapsing alters the text when the whitespace is a tab or line break, follows other
            // whitespace, or comes before the first character. A single space between two words
            // leaves changed as it was.
            changed = changed || cp != ' ' || pendingSpace || out.empty();
            // The space is held back until another character follows, so that none is written at
            // the start or the end: "A", tab, space, "B" becomes "A B".
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace)
            out += U' ';
        pendingSpace = false;
        out += cp;
    }
    // A space still held back here was trailing whitespace, which has been dropped.
    changed = changed || pendingSpace;
}

// Characters of well-formed UTF-8 text as the schema counts them (whitespace collapsed when the
// facet says so), and whether "|" is among them; no copy is made.
// plain tells whether every byte is printable ASCII or XML whitespace (then the text needs no
// further check of its characters).
std::size_t schemaLength(const Facet& f, std::string_view value, bool& pipe, bool& plain)
{
    std::size_t count = 0;
    bool pendingSpace = false;
    pipe = false;
    plain = true;
    for (char ch : value) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F)
            plain = plain && (c == '\t' || c == '\n' || c == '\r');
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte of a character already counted
        if (f.collapse && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            // Whitespace before the first character is not counted, and a run of it stays one
            // pending space.
            pendingSpace = count > 0;
            continue;
        }
        // 2 is the held-back space and the character after it. For " a  b " the count goes 1 at a
        // and 3 at b, and the last space is never added.
        count += pendingSpace ? 2 : 1;
        pendingSpace = false;
        pipe = pipe || c == '|';
    }
    return count;
}

// Returns a view into s, so the text behind it must outlive the result. Whitespace alone gives an
// empty view, which decimalRule then refuses for having no digits.
std::string_view trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads an optional sign, digits, and an optional point with digits after it, then returns the
// text of the first rule broken, or null. The syntax is settled first, since the later steps cut s
// up by the digit counts found here. exact is set before leftover characters are looked at, so it
// has a meaning only beside a null result.
const char* decimalRule(const Facet& f, std::string_view s, bool& exact)
{
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    const bool sign = !s.empty() && (s[0] == '-' || s[0] == '+');
    if (sign)
        ++i;
    const std::size_t integerStart = i;
    while (i < s.size() && isDigit(s[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    std::size_t fractionDigits = 0;
    bool point = false;
    if (i < s.size() && s[i] == '.') {
        point = true;
        const std::size_t fractionStart = ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        fractionDigits = i - fractionStart;
    }
    // A stricter form than the facets ask for: 12.50 and -3 are exact; +3, .5, 12. and 1.0000000
    // are not, although a decimal facet without a minimum can accept them.
    exact = (!sign || negative) && integerDigits >= 1 && integerDigits <= 12 && (!point || fractionDigits >= 1) &&
            fractionDigits <= 6;
    // Stopping short of the end means a character that has no place in a number, such as the e of
    // 1e5 or the second point of 1.2.3. An empty text, a lone sign and a lone point have no
    // digits.
    if (i != s.size() || integerDigits + fractionDigits == 0)
        return rule(f, ": debe ser un número (por ejemplo 1234.50)");
    const std::string_view integer = s.substr(integerStart, integerDigits);
    const std::string_view fraction = point ? s.substr(integerStart + integerDigits + 1, fractionDigits) : "";
    // For 000 the search finds nothing and returns npos, which min turns into 3: the whole integer
    // part is leading zeros. That is what the test for zero below compares with.
    const std::size_t leadingZeros = std::min(integer.find_first_not_of('0'), integer.size());
    const std::size_t lastDigit = fraction.find_last_not_of('0');
    // A position becomes a count: in 1.500 the last digit other than 0 is at index 0 of the
    // fraction, so one decimal is significant.
    const std::size_t significantFraction = lastDigit == std::string_view::npos ? 0 : lastDigit + 1;
    const bool zero = leadingZeros == integer.size() && significantFraction == 0;
    // Leading zeros are left out but trailing decimals count: 0012.50 uses 4 - 2 + 2 = 4 digits.
    if (integerDigits - leadingZeros + fractionDigits > 24)
        return rule(f, ": máximo 24 dígitos");
    if (f.amountPattern) {
        // [0-9]{1,18}(.[0-9]{1,6})?, where the "." stands for any character.
        if (sign)
            return rule(f, negative ? " no puede ser negativo" : ": se escribe sin signo");
        // The limit of 18 applies only with a point. Without one, a digit may stand where the
        // pattern has its any-character: twenty digits match as eighteen, one for the "." and one
        // more.
        if (point && (integerDigits == 0 || integerDigits > 18))
            return rule(f,
                        integerDigits == 0 ? ": debe llevar dígitos antes del punto" : ": máximo 18 dígitos enteros");
        if (point && fractionDigits == 0)
            return rule(f, ": debe llevar dígitos después del punto");
        // Counts the decimals as written, so an amount of 1.5000000 is refused for its seven,
        // while a decimal without the pattern passes the test below with one significant decimal.
        if (fractionDigits > f.fractionDigits)
            return rule(f, ": máximo " + std::to_string(f.fractionDigits) + " decimales");
    }
    if (significantFraction > f.fractionDigits)
        return rule(f, ": máximo " + std::to_string(f.fractionDigits) + " decimales");
    // -0.00 is zero and passes here, but not the next test, which wants a value above zero.
    if (f.minimum == Facet::AtLeastZero && negative && !zero)
        return rule(f, " no puede ser negativo");
    if (f.minimum == Facet::AboveZero && (negative || zero))
        return rule(f, ": debe ser mayor que 0");
    return nullptr;
}

}  // namespace

// The result points into the table and stays valid for the life of the program; null means that
// the table has no entry for the pair.
const Facet* findFacet(std::string_view element, std::string_view attribute)
{
    for (const Facet& f : kFacets)
        if (element == f.element && attribute == f.attribute)
            return &f;
    return nullptr;
}

std::size_t facetCount()
{
    return std::size(kFacets);
}
std::size_t facetIndex(const Facet& facet)
{
    // facet must be the table's own element, as findFacet returns it: the subtraction has no
    // meaning for a copy. The result runs from 0 to facetCount() - 1.
    return static_cast<std::size_t>(&facet - kFacets);
}

FacetVerdict checkFacet(const Facet& f, std::string_view value)
{
    FacetVerdict v;
    // Only a value without bytes counts as absent. Spaces alone go on to the test of their kind: a
    // collapsed text with a limit may not be blank, and a decimal must be a number.
    if (value.empty()) {
        v.rule = f.required ? rule(f, " es obligatorio") : nullptr;
        return v;
    }
    const auto badCharacters = [&] {
        return rule(f, " no puede contener caracteres de control ni texto mal codificado");
    };
    switch (f.kind) {
    case Facet::Text: {
        bool pipe = false, plain = true;
        const std::size_t length = schemaLength(f, value, pipe, plain);
        // The costlier textProblem runs only for text that is not plain. It comes before the
        // limits because schemaLength counts characters rightly only in well-formed UTF-8.
        if (!plain && !textProblem(value).empty())
            v.rule = badCharacters();
        else if (f.noPipe && pipe)
            v.rule = rule(f, " no puede contener |");
        else if (f.minLength > 0 && length < f.minLength)
            v.rule = rule(f, f.minLength == 1 ? " no puede quedar en blanco"
                                              : ": mínimo " + std::to_string(f.minLength) + " caracteres");
        else if (f.maxLength > 0 && length > f.maxLength)
            v.rule = rule(f, ": máximo " + std::to_string(f.maxLength) + " caracteres");
        return v;
    }
    case Facet::Decimal: {
        // Whitespace inside a number is never valid, so collapsing it is trimming it. A number
        // that passes is plain ASCII.
        const std::string_view number = trimmed(value);
        v.rule = decimalRule(f, number, v.exact);
        // A number spoilt by control characters or bad encoding has already failed as a number;
        // this replaces that text with the one that names the real cause.
        if (v.rule && !textProblem(value).empty())
            v.rule = badCharacters();
        // Set for a number that is valid once trimmed, such as " 5 ", so that the caller can tell
        // it from one already in its final form.
        v.collapsible = !v.rule && number.size() != value.size();
        return v;
    }
    case Facet::Code: {
        // One buffer for each thread, cleared by schemaValue at every call, so its memory is
        // reused from value to value without a lock.
        thread_local std::u32string points;
        bool changed = false, plain = true;
        schemaValue(f, value, points, changed, plain);
        // Tested before the shape, since malformed bytes may have been decoded to code points that
        // mean nothing.
        if (!plain && !textProblem(value).empty())
            v.rule = badCharacters();
        else if (!f.shape->accepts(points))
            v.rule = rule(f, std::string(": debe ser ") + f.shape->description);
        v.collapsible = !v.rule && changed;
        return v;
    }
    }
    // Reached only when kind is none of the three above; the verdict then carries no finding.
    return v;
}

const char* facetRule(const Facet& f, std::string_view value)
{
    return checkFacet(f, value).rule;
}

}  // namespace cfdi
