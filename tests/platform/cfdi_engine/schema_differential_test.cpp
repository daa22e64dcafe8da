// The engine's verdict on thousands of documents, each a valid document with one value changed,
// against libxml2's validation of the same document against the published schemas. The values
// come from the facets of the .xsd files (lengths at and past each limit, each enumeration,
// decimals, signs) and from probes every attribute gets (empty, blanks, the separator "|", a
// control character). The engine must refuse with 301 naming the attribute exactly when the
// schema refuses; what it seals must be valid and keep the rules a public validator adds to the
// schema (ruleBeyondTheSchema).
#include "EngineTestKit.h"
#include "XsdFacets.h"

#include <libxml/parser.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>

using namespace enginetest;

namespace {

// ---- documents as data: the calls that build them --------------------------------------------

enum class Call {
    // An enumerator here needs a row in kCalls and a case in apply(): without the row spec()
    // throws, and without the case apply() makes no call for it.
    Comprobante,
    Relacionados,
    Relacionado,
    Emisor,
    Receptor,
    Concepto,
    ConceptoTraslado,
    ConceptoRetencion,
    Aduana,
    CuentaPredial,
    ImpuestosInfo,
    Traslado,
    Retencion,
    Pago,
    DoctoRelacionado,
    LocalesInfo,
    LocalRetenido,
    LocalTrasladado
};

// What an empty value does to the written document.
enum class WhenEmpty { LeavesAttributeOut, LeavesElementOut, IsComputed };

// Ties a call to what it writes. The position of a name in attributes is also the position of its
// value in Fill::args and of the argument in apply(), so a changed order in one place has to be
// followed in the others.
struct CallSpec {
    Call call;
    // Local name in the written XML. Two calls may share it: ConceptoTraslado and Traslado both
    // write a Traslado, so generate() looks both up under the same element name and they get the
    // same facets.
    const char* element;
    std::vector<const char*> attributes;
    // Holds for the call as a whole, not for one attribute. LeavesElementOut therefore suits the
    // calls with a single attribute, where nothing of the element remains once its value is empty.
    WhenEmpty whenEmpty = WhenEmpty::LeavesAttributeOut;
};

// CuentaPredial has one attribute too, yet keeps the default: with an empty Numero the element
// stays and the schema judges it without its attribute, unlike CfdiRelacionado and
// InformacionAduanera, which vanish whole.
const std::vector<CallSpec> kCalls = {
    {Call::Comprobante,
     "Comprobante",
     {"Serie", "Folio", "Fecha", "FormaPago", "CondicionesDePago", "SubTotal", "Descuento", "Moneda", "TipoCambio",
      "Total", "TipoDeComprobante", "MetodoPago", "LugarExpedicion", "Confirmacion"}},
    {Call::Relacionados, "CfdiRelacionados", {"TipoRelacion"}},
    {Call::Relacionado, "CfdiRelacionado", {"UUID"}, WhenEmpty::LeavesElementOut},
    {Call::Emisor, "Emisor", {"Rfc", "Nombre", "RegimenFiscal"}},
    {Call::Receptor, "Receptor", {"Rfc", "Nombre", "ResidenciaFiscal", "NumRegIdTrib", "UsoCFDI"}},
    {Call::Concepto,
     "Concepto",
     {"ClaveProdServ", "NoIdentificacion", "Cantidad", "ClaveUnidad", "Unidad", "Descripcion", "ValorUnitario",
      "Importe", "Descuento"}},
    {Call::ConceptoTraslado, "Traslado", {"Base", "Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
    {Call::ConceptoRetencion, "Retencion", {"Base", "Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
    {Call::Aduana, "InformacionAduanera", {"NumeroPedimento"}, WhenEmpty::LeavesElementOut},
    {Call::CuentaPredial, "CuentaPredial", {"Numero"}},
    {Call::ImpuestosInfo, "Impuestos", {"TotalImpuestosTrasladados", "TotalImpuestosRetenidos"}},
    {Call::Traslado, "Traslado", {"Impuesto", "TipoFactor", "TasaOCuota", "Importe"}},
    {Call::Retencion, "Retencion", {"Impuesto", "Importe"}},
    {Call::Pago,
     "Pago",
     {"FechaPago", "FormaDePagoP", "MonedaP", "TipoCambioP", "Monto", "NumOperacion", "RfcEmisorCtaOrd",
      "NomBancoOrdExt", "CtaOrdenante", "RfcEmisorCtaBen", "CtaBeneficiario", "TipoCadPago", "CertPago", "CadPago",
      "SelloPago"}},
    {Call::DoctoRelacionado,
     "DoctoRelacionado",
     {"IdDocumento", "Serie", "Folio", "MonedaDR", "TipoCambioDR", "MetodoDePagoDR", "NumParcialidad", "ImpSaldoAnt",
      "ImpPagado", "ImpSaldoInsoluto"}},
    {Call::LocalesInfo, "ImpuestosLocales", {"TotaldeRetenciones", "TotaldeTraslados"}, WhenEmpty::IsComputed},
    {Call::LocalRetenido, "RetencionesLocales", {"ImpLocRetenido", "TasadeRetencion", "Importe"}},
    {Call::LocalTrasladado, "TrasladosLocales", {"ImpLocTrasladado", "TasadeTraslado", "Importe"}},
};

// The reference points into kCalls, which lives as long as the program, so callers may keep it.
const CallSpec& spec(Call call)
{
    for (const CallSpec& s : kCalls)
        if (s.call == call)
            return s;
    // Reached only when a Call has no row in kCalls, which is a mistake in the table and not a
    // result of the test.
    throw std::logic_error("call");
}

// Where the element a call fills stands in the written XML: steps of (local name, index among
// the elements of that name), each either a child or any descendant of the previous step.
struct Step {
    // Compared with the node's local name, so namespace prefixes such as those of the complements
    // play no part.
    const char* name;
    // Counts from 0 among the elements of this name alone; siblings with other names do not shift
    // it.
    int index;
    // Set for Pagos and ImpuestosLocales, whose paths start without naming the elements between
    // them and the root.
    bool descendant = false;
};

// One call with its arguments and the place of its element. args needs one string for each name in
// the CallSpec, empty ones included, because apply() and generate() index it without checking its
// size. An empty path means the root element.
struct Fill {
    Call call;
    std::vector<std::string> args;
    std::vector<Step> path;
};
using Document = std::vector<Fill>;

// Makes the one engine call that a Fill describes. The calls for a concept's taxes, customs number
// and property account carry no line index, just as AddPagoDoctoRelacionado carries no payment
// index, so the order of the Fills in a Document decides what they belong to.
void apply(int h, const Fill& f)
{
    // The pointers borrow the strings of f.args and are good only while that Fill lives and is not
    // changed.
    std::vector<const char*> a;
    for (const auto& s : f.args)
        a.push_back(s.c_str());
    // There is no default branch: a new enumerator without a case compiles, and its call is then
    // silently left out of the document.
    switch (f.call) {
    case Call::Comprobante:
        VirtualXML_SetComprobanteInfo_cfdi33(h, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10],
                                             a[11], a[12], a[13]);
        break;
    case Call::Relacionados:
        VirtualXML_SetCfdiRelacionados_cfdi33(h, a[0]);
        break;
    case Call::Relacionado:
        VirtualXML_AddCfdiRelacionado_cfdi33(h, a[0]);
        break;
    case Call::Emisor:
        VirtualXML_SetEmisorInfo_cfdi33(h, a[0], a[1], a[2]);
        break;
    case Call::Receptor:
        VirtualXML_SetReceptorInfo_cfdi33(h, a[0], a[1], a[2], a[3], a[4]);
        break;
    case Call::Concepto:
        VirtualXML_AddConcepto_cfdi33(h, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        break;
    case Call::ConceptoTraslado:
        VirtualXML_AddConceptoTraslado_cfdi33(h, a[0], a[1], a[2], a[3], a[4]);
        break;
    case Call::ConceptoRetencion:
        VirtualXML_AddConceptoRetencion_cfdi33(h, a[0], a[1], a[2], a[3], a[4]);
        break;
    case Call::Aduana:
        VirtualXML_AddConceptoInformacionAduanera_cfdi33(h, a[0]);
        break;
    case Call::CuentaPredial:
        VirtualXML_AddConceptoCuentaPredial_cfdi33(h, a[0]);
        break;
    case Call::ImpuestosInfo:
        VirtualXML_SetImpuestosInfo_cfdi33(h, a[0], a[1]);
        break;
    case Call::Traslado:
        VirtualXML_AddTraslado_cfdi33(h, a[0], a[1], a[2], a[3]);
        break;
    case Call::Retencion:
        VirtualXML_AddRetencion_cfdi33(h, a[0], a[1]);
        break;
    case Call::Pago:
        VirtualXML_Pagos10SetPago(h, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12],
                                  a[13], a[14]);
        break;
    case Call::DoctoRelacionado:
        VirtualXML_Pagos10AddPagoDoctoRelacionado(h, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
        break;
    case Call::LocalesInfo:
        VirtualXML_SetImpuestosLocalesInfo(h, a[0], a[1]);
        break;
    case Call::LocalRetenido:
        VirtualXML_AddImpuestoLocalRetenido(h, a[0], a[1], a[2]);
        break;
    case Call::LocalTrasladado:
        VirtualXML_AddImpuestoLocalTrasladado(h, a[0], a[1], a[2]);
        break;
    }
}

// Path from the root to the concept at index i; both steps are direct children, so a Concepto
// nested elsewhere would not be taken for it.
std::vector<Step> line(int i)
{
    return {{"Conceptos", 0}, {"Concepto", i}};
}
// Takes the prefix by value and extends the copy, so that one prefix, such as pagos in
// paymentReceipt(), can serve several paths.
std::vector<Step> under(std::vector<Step> path, std::initializer_list<Step> more)
{
    path.insert(path.end(), more);
    return path;
}

const std::string kSpeiCertificate = "TUlJQ2RqQ0NBZCtnQXdJQkFnSUJBVEFOQmdrcWhraUc5dzBCQVFVRkFEQUFNQjRYRFRFMU1EVXhN";
const std::string kSpeiSeal = "c2VsbG8gZGUgcHJ1ZWJhIGRlbCBwYWdvIGVuIGVsIFNQRUk=";

// An invoice with two lines, every kind of tax, relations, a customs number, a property-tax
// account and local taxes: as many attributes as an invoice carries.
Document invoice(const std::string& date)
{
    // The amounts agree with one another, since the unchanged document has to be sealed. Tax 002
    // is 30.40 + 16.00 = 46.40, and with 8.00 of tax 003 the transferred total is 54.40. The Total
    // is 300.00 - 10.00 + 54.40 - 19.00 + 3.00 - 1.50 = 326.90, local taxes included. A change to
    // one amount has to be carried through to the others.
    return {
        {Call::Comprobante,
         {"A", "101", date, "03", "Contado", "300.00", "10.00", "MXN", "1", "326.90", "I", "PUE", "06300", ""},
         {}},
        {Call::Relacionados, {"04"}, {{"CfdiRelacionados", 0}}},
        {Call::Relacionado,
         {"5FB2822E-396D-4725-8521-CDC4BDD20CCF"},
         {{"CfdiRelacionados", 0}, {"CfdiRelacionado", 0}}},
        {Call::Emisor, {"EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601"}, {{"Emisor", 0}}},
        {Call::Receptor, {"XAXX010101000", "PUBLICO EN GENERAL", "", "", "G03"}, {{"Receptor", 0}}},
        {Call::Concepto,
         {"84111506", "S-1", "2.000", "E48", "Servicio", "Servicio de prueba", "100.00", "200.00", "10.00"},
         line(0)},
        {Call::ConceptoTraslado,
         {"190.00", "002", "Tasa", "0.160000", "30.40"},
         under(line(0), {{"Impuestos", 0}, {"Traslados", 0}, {"Traslado", 0}})},
        {Call::ConceptoRetencion,
         {"190.00", "001", "Tasa", "0.100000", "19.00"},
         under(line(0), {{"Impuestos", 0}, {"Retenciones", 0}, {"Retencion", 0}})},
        {Call::CuentaPredial, {"00112233"}, under(line(0), {{"CuentaPredial", 0}})},
        {Call::Concepto,
         {"50202306", "ART-2", "1", "H87", "Pieza", "Artículo de prueba", "100.00", "100.00", ""},
         line(1)},
        {Call::ConceptoTraslado,
         {"100.00", "002", "Tasa", "0.160000", "16.00"},
         under(line(1), {{"Impuestos", 0}, {"Traslados", 0}, {"Traslado", 0}})},
        {Call::ConceptoTraslado,
         {"100.00", "003", "Tasa", "0.080000", "8.00"},
         under(line(1), {{"Impuestos", 0}, {"Traslados", 0}, {"Traslado", 1}})},
        {Call::Aduana, {"21  47  3807  8003832"}, under(line(1), {{"InformacionAduanera", 0}})},
        {Call::ImpuestosInfo, {"54.40", "19.00"}, {{"Impuestos", 0}}},
        {Call::Traslado, {"002", "Tasa", "0.160000", "46.40"}, {{"Impuestos", 0}, {"Traslados", 0}, {"Traslado", 0}}},
        {Call::Traslado, {"003", "Tasa", "0.080000", "8.00"}, {{"Impuestos", 0}, {"Traslados", 0}, {"Traslado", 1}}},
        {Call::Retencion, {"001", "19.00"}, {{"Impuestos", 0}, {"Retenciones", 0}, {"Retencion", 0}}},
        {Call::LocalesInfo, {"1.50", "3.00"}, {{"ImpuestosLocales", 0, true}}},
        {Call::LocalRetenido, {"ISH", "0.50", "1.50"}, {{"ImpuestosLocales", 0, true}, {"RetencionesLocales", 0}}},
        {Call::LocalTrasladado, {"CEDULAR", "1.00", "3.00"}, {{"ImpuestosLocales", 0, true}, {"TrasladosLocales", 0}}},
    };
}

// A payment receipt with a transfer paid through SPEI (every field of a payment) and a payment
// in dollars of a document in pesos.
Document paymentReceipt(const std::string& date)
{
    // Prefix of the payment paths, found at any depth below the root. In the first payment 1500.00
    // - 1000.00 leaves 500.00 and the paid amount equals the Monto; in the second, 100.00 at a
    // TipoCambioDR of "1" gives the Monto of 100.00, which is what montoFitsItsDocuments() needs.
    const std::vector<Step> pagos = {{"Pagos", 0, true}};
    return {
        {Call::Comprobante, {"P", "7", date, "", "", "0", "", "XXX", "", "0", "P", "", "06300", ""}, {}},
        {Call::Emisor, {"EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601"}, {{"Emisor", 0}}},
        {Call::Receptor, {"XAXX010101000", "PUBLICO EN GENERAL", "", "", "P01"}, {{"Receptor", 0}}},
        {Call::Concepto, {"84111506", "", "1", "ACT", "", "Pago", "0", "0", ""}, line(0)},
        {Call::Pago,
         {date, "03", "MXN", "", "1000.00", "123456", "BMN930209927", "", "012180001234567891", "BBA830831LJ2",
          "012180009876543210", "01", kSpeiCertificate, "||1|SPEI|00001||", kSpeiSeal},
         under(pagos, {{"Pago", 0}})},
        {Call::DoctoRelacionado,
         {"5FB2822E-396D-4725-8521-CDC4BDD20CCF", "A", "15", "MXN", "", "PPD", "1", "1500.00", "1000.00", "500.00"},
         under(pagos, {{"Pago", 0}, {"DoctoRelacionado", 0}})},
        {Call::Pago,
         {date, "02", "USD", "17.50", "100.00", "", "", "", "", "", "", "", "", "", ""},
         under(pagos, {{"Pago", 1}})},
        {Call::DoctoRelacionado,
         {"123-45-678901234", "B", "3", "MXN", "1", "PPD", "2", "200.00", "100.00", "100.00"},
         under(pagos, {{"Pago", 1}, {"DoctoRelacionado", 0}})},
    };
}

// ---- the values each attribute is given --------------------------------------------------------

std::string repeat(const std::string& unit, int times)
{
    // times counts units, not bytes: a unit of several bytes makes a string longer in bytes than
    // in characters. Zero times gives an empty string.
    std::string s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

// Values from the attribute's facets in the published schema.
std::vector<std::string> facetValues(const xsd::Facets& f, const std::string& base)
{
    // No expected verdict is stored with the values. The schema gives it later, so a value may be
    // added here without knowing whether it is valid.
    std::vector<std::string> v;
    // A set, because neighbouring limits overlap: a minLength of 1 and a maxLength of 3 ask for 0,
    // 1, 2 and 2, 3, 4, and the length 2 is built once.
    std::set<int> lengths;
    // A negative limit marks a facet the schema does not set. Lengths beyond 9000 are dropped,
    // which keeps a very large limit from producing huge strings.
    for (int limit : {f.length, f.minLength, f.maxLength})
        if (limit >= 0)
            for (int l : {limit - 1, limit, limit + 1})
                if (l >= 0 && l <= 9000)
                    lengths.insert(l);
    // A letter, a digit and a character that takes two bytes in UTF-8. The last one tells a check
    // that counts characters from one that counts bytes: ten of them are 10 characters but 20
    // bytes.
    for (int l : lengths)
        for (const char* unit : {"A", "7", "ñ"})
            v.push_back(repeat(unit, l));
    // Around each listed code go near misses that a comparison by prefix, with blanks trimmed or
    // without regard to case would let through.
    for (const auto& e : f.enumeration) {
        v.push_back(e);
        v.push_back(e + "X");
        v.push_back(" " + e + " ");
        std::string lower = e;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // For a code without capital letters this repeats the code itself; the set in generate()
        // drops the duplicate.
        v.push_back(lower);
    }
    // A negative fractionDigits means the facet is absent. An attribute can have the facet while
    // its base is another type name, hence the third condition.
    if (f.base == "decimal" || f.base == "integer" || f.fractionDigits >= 0) {
        // With a limit of 2 the three values built from n are "1.55" at the limit, "1.555" past it
        // and "1.550", whose extra zero does not change the value. XSD counts the fraction digits
        // of the value, so text length alone cannot decide.
        const int n = f.fractionDigits >= 0 ? f.fractionDigits : 6;
        // Also covers the spellings of xs:decimal that are easily misjudged: a sign, a leading or
        // trailing point and leading zeros are allowed, an exponent or a comma is not. The runs of
        // 24 and 25 nines lie past 2^64, so a check that goes through a 64-bit integer shows up
        // here.
        for (const std::string& d : {std::string("1"),          std::string("0"),
                                     std::string("-0"),         std::string("-1"),
                                     std::string("+1"),         std::string("1."),
                                     std::string(".5"),         "1." + repeat("5", n),
                                     "1." + repeat("5", n + 1), "1." + repeat("5", n) + "0",
                                     std::string("0.000001"),   std::string("0.0000001"),
                                     std::string("1e2"),        std::string("1,5"),
                                     std::string("12a"),        repeat("9", 12),
                                     repeat("9", 13),           repeat("9", 18),
                                     repeat("9", 18) + ".99",   repeat("9", 19) + ".5",
                                     repeat("9", 24),           repeat("9", 25),
                                     std::string("00001.50"),   std::string(" 1.50 "),
                                     std::string("999"),        std::string("1000"),
                                     std::string("01")})
            v.push_back(d);
        // The lower bound itself, which is still allowed because the facet is inclusive.
        if (!f.minInclusive.empty())
            v.push_back(f.minInclusive);
        // The document's own amount with its sign turned, "-300.00" for a SubTotal of "300.00". An
        // empty base gives a lone "-".
        v.push_back("-" + base);
    }
    // Pairs around the edges: the 29th of February in a common and in a leap year, and the turns
    // of the years 2010 and 2100. The rest differ from a plain date and time in one part, such as
    // a blank for the "T", absent seconds, a zone or a fraction.
    if (f.base == "dateTime")
        for (const char* d :
             {"2009-12-31T23:59:59", "2010-01-01T00:00:00", "2099-12-31T23:59:59", "2100-01-01T00:00:00",
              "2023-02-29T10:00:00", "2024-02-29T10:00:00", "2024-04-31T10:00:00", "2024-13-01T10:00:00",
              "2024-01-01T24:00:00", "2024-01-01 10:00:00", "2024-01-01T10:00", "2024-01-01T10:00:00Z",
              "2024-01-01T10:00:00.5", "24-01-01T10:00:00"})
            v.push_back(d);
    // Whole groups with and without padding, a group cut short, a blank inside, padding in the
    // wrong place and characters outside the alphabet.
    if (f.base == "base64Binary")
        for (const char* b : {"QUJDRA==", "QUJD", "QUJ", "QU JD", "Q===", "@@@@", "QUJDRA=A"})
            v.push_back(b);
    // May hold duplicates, for instance the empty string once for each unit when the length 0 is
    // asked for.
    return v;
}

// Values of the shapes that patterns describe, for every attribute whose base looks like one.
std::vector<std::string> shapeValues(const std::string& base)
{
    // The kind of attribute is guessed from the valid value the document gives it, so a document
    // whose base values are changed to another shape loses these probes without any failure.
    std::vector<std::string> v;
    // Appends to v instead of replacing it, since one base can match several tests: "00112233"
    // gets the list for property accounts and the one for eight-digit codes.
    const auto all = [&](std::initializer_list<const char*> values) {
        v.insert(v.end(), values.begin(), values.end());
    };
    // The size is compared first, which keeps base[8] within the string.
    const bool uuid = base.size() == 36 && base[8] == '-';
    if (uuid || base == "123-45-678901234")
        all({"5fb2822e-396d-4725-8521-cdc4bdd20ccf", "5FB2822E396D47258521CDC4BDD20CCF",
             "5FB2822E-396D-4725-8521-CDC4BDD20CC", "5FB2822E-396D-4725-8521-CDC4BDD20CCG", "5FB2822E-396D-",
             "123-45-678901234", "123-45-67890123", "12-345-678901234"});
    // An RFC is known by its first digit standing nine places from the end: at index 3 of the 12
    // in "EKU9003173C9", at index 4 of the 13 in "XAXX010101000". The size tests come first, so
    // size() - 9 cannot wrap below zero.
    if (base.size() >= 12 && base.size() <= 13 && base.find_first_of("0123456789") == base.size() - 9)
        all({"XAXX010101000", "EKU9003173C9", "AÑ&010101AB1", "XAXX011301000", "XAXX010132000", "xaxx010101000",
             "XAXX0101010000", "XEXX010101000", "BMN930209927", "BMN930209B2A", "1BMN30209927"});
    // The double blanks mark the customs number. The variants narrow them to one, add a blank in
    // front, add a digit or put a letter among the digits.
    if (base.find("  ") != std::string::npos)
        all({"21 47 3807 8003832", " 21  47  3807  8003832", "21  47  3807  80038321", "2A  47  3807  8003832"});
    if (base == "00112233")
        all({"0", "12-3", "12 3", "123456789012345678901234567890"});
    if (base == "06300")
        all({"6300", "063000", "0630A", "06 300"});
    // Takes in the product codes as well as the property account; a rate such as "0.160000" also
    // has eight characters but is kept out by its point.
    if (base.size() == 8 && base.find_first_not_of("0123456789") == std::string::npos)
        all({"8411150", "841115060", "8411150A"});
    if (base == "E48" || base == "H87" || base == "ACT")
        all({"h87", "H", "H877", "H-8", "EA"});
    if (base == "MXN" || base == "XXX" || base == "USD")
        all({"usd", "US", "USDX", "MX1", "EUR", "JPY"});
    // Digits alone, in the length range of the bank accounts of the first payment; the probes try
    // other lengths, letters in both cases, and separators.
    if (base.size() >= 10 && base.size() <= 18 && base.find_first_not_of("0123456789") == std::string::npos)
        all({"1234567890", "123456789", "0121800012345678", "ABC_DEF_1234", "abc_def_1234", "012-180-0012"});
    return v;
}

// Probes every attribute gets.
std::vector<std::string> probes(const std::string& base)
{
    // Characters XML 1.0 does not allow: a control character, U+FFFE, bytes that are not UTF-8.
    return {"",
            " ",
            base + "|",
            "A|B",
            " " + base,
            base + "  ",
            "\t" + base,
            base + "\x01",
            base + "\x0B",
            base + "\xEF\xBF\xBE",
            "Mu\xF1oz",
            "Mu\xC3\xB1oz",
            "ABC12",
            "abc-1"};
}

// ---- one case: a document with one value changed -----------------------------------------------

struct Case {
    // Borrowed: the Document has to outlive its cases and must not be moved while they are in use.
    const Document* document;
    std::size_t fill, arg;
    std::string value;
};

// Finds the element with the given local name and zero-based index, in document order, or returns
// null when there are not that many.
xmlNodePtr childNamed(xmlNodePtr parent, const char* name, int index, bool descendant)
{
    // Shared by all levels of the recursion, so that with descendant set the index runs over the
    // whole subtree and does not start again in each branch.
    int seen = 0;
    // Held in a std::function because the lambda has to call itself by name.
    std::function<xmlNodePtr(xmlNodePtr)> search = [&](xmlNodePtr n) -> xmlNodePtr {
        for (xmlNodePtr c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            // seen advances only when the name matches, since && stops before it otherwise. For
            // index 1 the first match compares 0, moves the counter to 1 and is passed over; the
            // second is returned.
            if (std::strcmp(reinterpret_cast<const char*>(c->name), name) == 0 && seen++ == index)
                return c;
            // An element is tested before its children, and a match that was passed over is still
            // searched inside.
            if (descendant)
                if (xmlNodePtr found = search(c))
                    return found;
        }
        return nullptr;
    };
    return search(parent);
}

// Follows the path from the root one step at a time. An empty path gives the root itself, and the
// first step not found ends the walk with null.
xmlNodePtr locate(xmlDocPtr doc, const std::vector<Step>& path)
{
    xmlNodePtr n = xmlDocGetRootElement(doc);
    for (const Step& s : path)
        if (!n || !(n = childNamed(n, s.name, s.index, s.descendant)))
            return nullptr;
    return n;
}

// The document the engine would write with the changed value, for the schema's verdict.
bool schemaAccepts(const xsd::Validator& validator, xmlDocPtr base, const Case& c)
{
    // Makes the change in the tree the engine wrote for the unchanged document, so the schema
    // judges a document that differs in that one value. Totals and seal are not worked out again.
    const Fill& f = (*c.document)[c.fill];
    const CallSpec& s = spec(f.call);
    // A deep copy, because base serves all the cases of its document and has to keep its original
    // values.
    xmlDocPtr doc = xmlCopyDoc(base, 1);
    xmlNodePtr node = locate(doc, f.path);
    EXPECT_NE(node, nullptr) << s.element;
    const auto* name = reinterpret_cast<const xmlChar*>(s.attributes[c.arg]);
    // Three ways to treat the value, by what the engine writes for it. An empty one with
    // IsComputed fits none of them and would leave the old value in place, which is why generate()
    // makes no such case.
    if (node && c.value.empty() && s.whenEmpty == WhenEmpty::LeavesElementOut) {
        // Unlinking has to come first: xmlFreeNode does not take the node out of its parent, whose
        // list of children would otherwise point to freed memory.
        xmlUnlinkNode(node);
        xmlFreeNode(node);
    } else if (node && c.value.empty() && s.whenEmpty == WhenEmpty::LeavesAttributeOut) {
        // Removes the attribute instead of blanking it, so the schema is asked whether it may be
        // absent, which is another question than whether "" is a valid value.
        xmlUnsetProp(node, name);
    } else if (node && !c.value.empty()) {
        // Adds the attribute when the base document left it out for being empty, as with
        // Confirmacion. The tree is changed directly, so no parser turns down a control character
        // before the schema sees the value.
        xmlSetProp(node, name, reinterpret_cast<const xmlChar*>(c.value.c_str()));
    }
    const bool ok = validator.valid(doc);
    xmlFreeDoc(doc);
    return ok;
}

// ---- the rules a public validator applies beyond the published schemas ---------------------------

std::string attributeOf(xmlNodePtr node, const char* name)
{
    // An absent attribute, an empty one and a null node all give "", so callers cannot tell them
    // apart. xmlGetProp hands over an allocated copy, which is why it is freed once the text is
    // taken.
    xmlChar* value = node ? xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)) : nullptr;
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// Appends to out in document order without clearing it, and goes on below an element that matched.
// A null parent adds nothing.
void elementsNamed(xmlNodePtr parent, const char* name, std::vector<xmlNodePtr>& out)
{
    for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) {
            if (std::strcmp(reinterpret_cast<const char*>(c->name), name) == 0)
                out.push_back(c);
            elementsNamed(c, name, out);
        }
}
std::vector<xmlNodePtr> elementsNamed(xmlDocPtr doc, const char* name)
{
    std::vector<xmlNodePtr> out;
    // The cast works because libxml2's xmlDoc and xmlNode begin with the same fields, children
    // among them. Starting at the document and not at its root lets the root element match as
    // well.
    elementsNamed(reinterpret_cast<xmlNodePtr>(doc), name, out);
    return out;
}

// Counts the digits as written, trailing zeros included: "17.50" has 2, "1" and "1." have 0. The
// written precision is what sets the half unit in montoFitsItsDocuments().
int decimalsOf(const std::string& number)
{
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : int(number.size() - point - 1);
}

// A payment's Monto must lie between the least and the most the paid amounts of its documents
// stand for in its currency: each ImpPagado and TipoCambioDR moved by half a unit of its last
// decimal, the sums rounded to the currency's decimals (the public validators' reading of CRP206).
bool montoFitsItsDocuments(xmlNodePtr pago)
{
    // With no related documents both bounds stay 0, so a payment with a positive Monto does not
    // fit. std::stod throws when a text holds no number, so Monto has to be present;
    // ruleBeyondTheSchema() calls this on sealed documents.
    std::vector<xmlNodePtr> documents;
    elementsNamed(pago, "DoctoRelacionado", documents);
    const std::string monto = attributeOf(pago, "Monto");
    double lower = 0, upper = 0;
    for (xmlNodePtr d : documents) {
        const std::string paid = attributeOf(d, "ImpPagado"), rate = attributeOf(d, "TipoCambioDR");
        // A document without ImpPagado counts as paid with the whole Monto.
        const double amount = std::stod(paid.empty() ? monto : paid);
        const double halfAmount = 0.5 * std::pow(10.0, -decimalsOf(paid.empty() ? monto : paid));
        const double r = rate.empty() ? 1.0 : std::stod(rate);
        const double halfRate = rate.empty() ? 0.0 : 0.5 * std::pow(10.0, -decimalsOf(rate));
        // A rate that is absent or written without decimals is taken as exact, and then the amount
        // is not widened either: 100.00 at "1" adds 100 to both bounds.
        if (rate.empty() || decimalsOf(rate) == 0) {
            lower += amount / r;
            upper += amount / r;
        } else {
            // The least comes from the smallest amount over the largest rate, the most from the
            // reverse. For 200.00 at 17.50 that is 199.995 / 17.505 = 11.42502 and 200.005 /
            // 17.495 = 11.43212; both round to 11.43, the one Monto that fits.
            lower += (amount - halfAmount) / (r + halfRate);
            upper += (amount + halfAmount) / (r - halfRate);
        }
    }
    // The power is 1 for JPY and 100 for any other currency, so the rounding below keeps no
    // decimals or two.
    const double places = std::pow(10.0, attributeOf(pago, "MonedaP") == "JPY" ? 0 : 2);
    const double value = std::stod(monto);
    // The 1e-9 absorbs the error of binary fractions, without which a Monto exactly on a bound
    // could fall outside it.
    return value >= std::round(lower * places) / places - 1e-9 && value <= std::round(upper * places) / places + 1e-9;
}

// The first rule of the public validators the written document breaks, or nothing. Written from
// the published rules, not from the engine's checks: what the engine seals must keep them.
std::string ruleBeyondTheSchema(xmlDocPtr doc)
{
    // The text returned words the rule as it ought to hold, not the fault found, and the test
    // prints it after "was sealed against the rule".
    xmlNodePtr root = xmlDocGetRootElement(doc);
    const std::string kind = attributeOf(root, "TipoDeComprobante");
    if (kind == "N")
        return "a payroll document (N) carries the payroll complement";
    if (!attributeOf(root, "Confirmacion").empty())
        return "a Confirmacion is one the provider issued";
    // The columns Física and Moral of c_RegimenFiscal.
    static const std::set<std::string> personsOnly = {"605", "606", "607", "608", "611", "612", "614",
                                                      "615", "616", "621", "625", "629", "630"};
    // A regime in neither set, such as 610, passes with both lengths of RFC.
    static const std::set<std::string> companiesOnly = {"601", "603", "609", "620", "623", "624", "628"};
    for (xmlNodePtr issuer : elementsNamed(doc, "Emisor")) {
        // A QString is used for its length: it counts Ñ as one unit, whereas the UTF-8 std::string
        // counts two bytes and would take a company's 12 characters for a person's 13.
        const QString rfc = QString::fromStdString(attributeOf(issuer, "Rfc"));
        const std::string regime = attributeOf(issuer, "RegimenFiscal");
        if ((rfc.size() == 12 && personsOnly.count(regime)) || (rfc.size() == 13 && companiesOnly.count(regime)))
            return "the RegimenFiscal (" + regime + ") fits the kind of person the RFC " + rfc.toStdString() + " names";
    }
    if (kind == "P") {
        // Compared as text, so "0.00" breaks the rule although it is the same number.
        for (const char* name : {"SubTotal", "Total"})
            if (attributeOf(root, name) != "0")
                return std::string("the ") + name + " of a payment receipt is \"0\"";
        for (xmlNodePtr line : elementsNamed(doc, "Concepto"))
            for (const char* name : {"ValorUnitario", "Importe"})
                if (attributeOf(line, name) != "0")
                    return std::string("the ") + name + " of a payment receipt's concept is \"0\"";
        // Applies when the receipt has the element; an element without TipoRelacion reads as ""
        // and breaks the rule as well.
        for (xmlNodePtr related : elementsNamed(doc, "CfdiRelacionados"))
            if (attributeOf(related, "TipoRelacion") != "04")
                return "a payment receipt is related only by 04";
        for (xmlNodePtr pago : elementsNamed(doc, "Pago")) {
            // An absent rate is passed over, and 0.000001 itself is already a break because the
            // limit is exclusive.
            const std::string rate = attributeOf(pago, "TipoCambioP");
            if (!rate.empty() && std::stod(rate) <= 0.000001)
                return "a TipoCambioP is above 0.000001";
            if (!montoFitsItsDocuments(pago))
                return "a Monto (" + attributeOf(pago, "Monto") + ") lies within the sum of its paid documents";
        }
        // The catalogue c_FormaPago names the forms with an ordering account, its bank's RFC and name.
        static const std::set<std::string> withOrdering = {"02", "03", "04", "05", "06", "28", "29"};
        // For a form outside the set, one filled field of the three is enough to break the rule.
        // Nothing is asked of the forms inside it, which may leave all three empty.
        for (xmlNodePtr pago : elementsNamed(doc, "Pago"))
            if (!withOrdering.count(attributeOf(pago, "FormaDePagoP")))
                for (const char* name : {"CtaOrdenante", "RfcEmisorCtaOrd", "NomBancoOrdExt"})
                    if (!attributeOf(pago, name).empty())
                        return std::string("a ") + name + " goes only with a form that has an ordering account";
        // A provider reads the SPEI certificate and seal as strict base 64: no character outside
        // the alphabet, which libxml2 passes over.
        for (xmlNodePtr pago : elementsNamed(doc, "Pago"))
            for (const char* name : {"CertPago", "SelloPago"})
                for (const char c : attributeOf(pago, name))
                    if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("+/= \t\r\n", c))
                        return std::string("a ") + name + " is base 64 and nothing else";
        // Another comparison of text: "1" and an absent rate pass, while "1.0" does not.
        for (xmlNodePtr d : elementsNamed(doc, "DoctoRelacionado"))
            if (attributeOf(d, "MonedaDR") == "MXN" && !attributeOf(d, "TipoCambioDR").empty() &&
                attributeOf(d, "TipoCambioDR") != "1")
                return "a TipoCambioDR of a document in pesos paid in another currency is \"1\"";
    }
    return {};
}

// A verdict with neither flag set is a refusal for some other reason, which the test counts under
// the provider's rules.
struct Verdict {
    bool sealed = false;
    bool refusedForTheSchema = false;  // 301 naming the attribute and its element
    QString status, error, xmlPath;
};

// Builds the whole document afresh through the engine's calls, with the one argument replaced, and
// sums up the outcome.
Verdict engineVerdict(const QString& folder, const Case& c, const TestCertificates::CertificateFiles& pair)
{
    const Fill& changed = (*c.document)[c.fill];
    const CallSpec& s = spec(changed.call);
    const Outcome o = process(
        folder, QStringLiteral("caso"),
        [&](int h) {
            for (std::size_t i = 0; i < c.document->size(); ++i) {
                // A copy, because the Document is shared by its cases and the next one has to
                // start from the original values.
                Fill f = (*c.document)[i];
                if (i == c.fill)
                    f.args[c.arg] = c.value;
                apply(h, f);
            }
        },
        pair);
    Verdict v;
    v.status = o.status;
    v.error = o.error;
    v.xmlPath = o.xmlPath;
    v.sealed = o.status == QStringLiteral(VIRTUALXML_STATUS_OK);
    // Gives, for example, "Monto del nodo Pago". It names the element but not which one of
    // several, so a refusal of the first Traslado reads like one of the second.
    const QString named =
        QString::fromLatin1(s.attributes[c.arg]) + QStringLiteral(" del nodo ") + QString::fromLatin1(s.element);
    // Both parts are needed: a 301 that names another attribute is not the answer to this change.
    v.refusedForTheSchema = o.error.startsWith(QStringLiteral("301: ")) && o.error.contains(named);
    VirtualXML_Free(o.handle);
    return v;
}

// Lists the changed documents for one base document: each attribute of each call in turn takes
// every value from its probes, facets and shapes, while the others keep theirs.
std::vector<Case> generate(const Document& document, const xsd::FacetMap& facets)
{
    std::vector<Case> cases;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const Fill& f = document[i];
        const CallSpec& s = spec(f.call);
        for (std::size_t a = 0; a < s.attributes.size(); ++a) {
            const auto found = facets.find({s.element, s.attributes[a]});
            // Reports a name in kCalls that the schemas lack, but does not stop: the attribute
            // still gets its probes and shapes, and the check below keeps found from being
            // dereferenced.
            EXPECT_NE(found, facets.end()) << s.element << "/" << s.attributes[a] << " is not in the schemas";
            // The three sources overlap, and the set keeps one case for each distinct value, in a
            // fixed order from run to run.
            std::set<std::string> values;
            for (const auto& value : probes(f.args[a]))
                values.insert(value);
            if (found != facets.end())
                for (const auto& value : facetValues(found->second, f.args[a]))
                    values.insert(value);
            for (const auto& value : shapeValues(f.args[a]))
                values.insert(value);
            // The base value would be no change at all. For a Serie of "A", this drops the "A"
            // that the length facets produce.
            values.erase(f.args[a]);
            // The engine fills in an empty total by itself, so there is no attribute left out for
            // the schema to judge.
            if (s.whenEmpty == WhenEmpty::IsComputed)
                values.erase("");
            for (const auto& value : values)
                cases.push_back({&document, i, a, value});
        }
    }
    return cases;
}

TEST(SchemaDifferential, EngineAndPublishedSchemasAgreeOnEveryChangedValue)
{
    const QString missing = toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const std::string xml = (satDir() + QStringLiteral("/xml/")).toStdString();
    const xsd::Validator validator(xml + "cfdi33-with-complements.xsd");
    ASSERT_TRUE(validator.ready()) << "the published schemas do not compile";
    const xsd::FacetMap facets = xsd::readFacets(
        {xml + "3/cfdv33.xsd", xml + "Pagos/Pagos10.xsd", xml + "implocal/implocal.xsd"},
        {xml + "tipoDatos/tdCFDI/tdCFDI.xsd", xml + "catalogos/catCFDI.xsd", xml + "catalogos/Pagos/catPagos.xsd"});
    ASSERT_FALSE(facets.empty());

    auto& env = EngineEnvironment::get();
    env.writeSettings();
    // Read once, so that the base document and its changed versions carry the same date and differ
    // in the one value alone.
    const std::string date = now().toStdString();
    // The cases hold pointers into this vector, which is const and outlives them.
    const std::vector<Document> documents = {invoice(date), paymentReceipt(date)};
    QTemporaryDir dir;
    std::size_t total = 0, sealed = 0, refusedBySchema = 0, refusedByRules = 0;
    for (const Document& document : documents) {
        // The unchanged document is sealed and valid.
        const Case unchanged{&document, 0, 0, document[0].args[0]};
        // Replaces the first argument by itself, so the base document takes the same road as the
        // changed ones.
        const Verdict base = engineVerdict(dir.path(), unchanged, env.issuer());
        // Fatal on purpose: if the base document is refused, a later refusal could no longer be
        // put down to the changed value.
        ASSERT_TRUE(base.sealed) << base.error.toStdString();
        xmlDocPtr written = xmlReadFile(base.xmlPath.toUtf8().constData(), nullptr, XML_PARSE_NONET);
        ASSERT_NE(written, nullptr);
        ASSERT_TRUE(validator.valid(written));
        // The tree is in memory by now. All runs write under the name "caso" in one folder, so the
        // files are removed before the next run.
        QFile::remove(base.xmlPath);
        QFile::remove(base.xmlPath + QStringLiteral(".png"));

        for (const Case& c : generate(document, facets)) {
            const Fill& f = document[c.fill];
            const char* attribute = spec(f.call).attributes[c.arg];
            // The two verdicts are reached separately: this one from the edited tree, the next
            // from the engine's own calls with the same value.
            const bool schemaValid = schemaAccepts(validator, written, c);
            const Verdict v = engineVerdict(dir.path(), c, env.issuer());
            ++total;
            // Compares the 301 for this attribute and not whether the document was sealed. A value
            // that the schema accepts and another rule refuses is still agreement.
            EXPECT_EQ(schemaValid, !v.refusedForTheSchema)
                << spec(f.call).element << "/" << attribute << " = \"" << c.value << "\": the schema "
                << (schemaValid ? "accepts it" : "refuses it") << ", the engine says " << v.status.toStdString() << " "
                << v.error.toStdString();
            // The check of one typed value gives the same verdict as the schema.
            if (!c.value.empty()) {
                // An empty value is left out here because it stands for an absent attribute, which
                // cannot be judged from one typed value. A null result means no objection.
                const char* rule = VirtualXML_CheckValue(spec(f.call).element, attribute, c.value.c_str());
                EXPECT_EQ(schemaValid, rule == nullptr)
                    << "VirtualXML_CheckValue(" << spec(f.call).element << ", " << attribute << ", \"" << c.value
                    << "\") gives " << (rule ? rule : "NULL");
            }
            if (v.sealed) {
                ++sealed;
                const QByteArray file = readAll(v.xmlPath);
                // Judges the bytes of the sealed file as written, which the edited tree of
                // schemaAccepts() only approximates.
                EXPECT_TRUE(validator.validText(file.toStdString())) << attribute << " = \"" << c.value << "\"";
                // Nor may it break a rule the schema cannot express.
                if (xmlDocPtr sealedDoc =
                        xmlReadMemory(file.constData(), int(file.size()), nullptr, nullptr, XML_PARSE_NONET)) {
                    const std::string rule = ruleBeyondTheSchema(sealedDoc);
                    EXPECT_TRUE(rule.empty()) << spec(f.call).element << "/" << attribute << " = \"" << c.value
                                              << "\" was sealed against the rule: " << rule;
                    xmlFreeDoc(sealedDoc);
                }
                QFile::remove(v.xmlPath);
                QFile::remove(v.xmlPath + QStringLiteral(".png"));
            } else {
                // Each case adds to exactly one of the three counters, so together they make up
                // total.
                ++(v.refusedForTheSchema ? refusedBySchema : refusedByRules);
            }
        }
        // Freed only after the loop, since schemaAccepts() copies it for every case.
        xmlFreeDoc(written);
    }
    std::printf("%zu changed documents: %zu sealed, %zu refused by the schema, %zu by the provider's rules\n", total,
                sealed, refusedBySchema, refusedByRules);
    // Guards against a run that passes because hardly any cases were made, for instance when
    // facets are no longer read from the schemas.
    EXPECT_GT(total, 2000u);
}

}  // namespace
