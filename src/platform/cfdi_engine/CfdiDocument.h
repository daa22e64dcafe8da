// The document a handle holds: CFDI 3.3 with its payments and local-taxes complements and the
// stamp. Every element keeps its attributes as texts in the order of the original string, each
// with its name and whether the standard requires it; an empty text is an attribute left out.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace cfdi {

// Tells how an attribute counts for the original string. The XML writer does not look at it: it
// writes whatever text is not empty, so a missing required attribute has to be noticed elsewhere.
enum class Use { Required, Optional, NotInOriginalString };

// One row of a spec table. The row's position is the attribute's index in the matching enum, and
// name is the exact spelling written to the XML.
struct AttributeSpec {
    const char* name;
    Use use;
};

// The attributes of one element, in original-string order.
template <std::size_t N>
struct Attributes {
    // Each text starts empty, which means left out, so a new element has no attributes until they
    // are set.
    std::array<std::string, N> values;
    // The index is not checked; use the enumerators of the element's own namespace. They are plain
    // integers, so an enumerator of another element compiles and may pick a different attribute.
    std::string& operator[](std::size_t i) { return values[i]; }
    const std::string& operator[](std::size_t i) const { return values[i]; }
};

namespace comprobante {
// Each element namespace repeats this pattern: unscoped enumerators serve directly as array
// indexes, and Count, kept last, gives the size of both the values and the spec table. A new
// attribute needs an enumerator and a table row at the same position; otherwise the values after
// it are written under the wrong names.
enum : std::size_t {
    Version,
    Serie,
    Folio,
    Fecha,
    FormaPago,
    NoCertificado,
    CondicionesDePago,
    SubTotal,
    Descuento,
    Moneda,
    TipoCambio,
    Total,
    TipoDeComprobante,
    MetodoPago,
    LugarExpedicion,
    Confirmacion,
    Sello,
    Certificado,
    Count
};
// Sized by Count, so a row too many does not compile, but a row too few does: the rest is filled
// with a null name and Use::Required. Sello and Certificado come last and are marked as outside
// the original string, yet they are written to the XML like the others.
inline constexpr AttributeSpec spec[Count] = {{"Version", Use::Required},
                                              {"Serie", Use::Optional},
                                              {"Folio", Use::Optional},
                                              {"Fecha", Use::Required},
                                              {"FormaPago", Use::Optional},
                                              {"NoCertificado", Use::Required},
                                              {"CondicionesDePago", Use::Optional},
                                              {"SubTotal", Use::Required},
                                              {"Descuento", Use::Optional},
                                              {"Moneda", Use::Required},
                                              {"TipoCambio", Use::Optional},
                                              {"Total", Use::Required},
                                              {"TipoDeComprobante", Use::Required},
                                              {"MetodoPago", Use::Optional},
                                              {"LugarExpedicion", Use::Required},
                                              {"Confirmacion", Use::Optional},
                                              {"Sello", Use::NotInOriginalString},
                                              {"Certificado", Use::NotInOriginalString}};
}  // namespace comprobante

namespace emisor {
enum : std::size_t { Rfc, Nombre, RegimenFiscal, Count };
// Three rows, as in the local-taxes tables. The writer matches table and values by size alone, so
// the compiler would not notice if tables of equal length were exchanged.
inline constexpr AttributeSpec spec[Count] = {
    {"Rfc", Use::Required}, {"Nombre", Use::Optional}, {"RegimenFiscal", Use::Required}};
}  // namespace emisor

namespace receptor {
enum : std::size_t { Rfc, Nombre, ResidenciaFiscal, NumRegIdTrib, UsoCFDI, Count };
inline constexpr AttributeSpec spec[Count] = {{"Rfc", Use::Required},
                                              {"Nombre", Use::Optional},
                                              {"ResidenciaFiscal", Use::Optional},
                                              {"NumRegIdTrib", Use::Optional},
                                              {"UsoCFDI", Use::Required}};
}  // namespace receptor

namespace concepto {
// Descuento is 8 here and Importe 7, while comprobante::Descuento is 8 too: equal names or numbers
// in two namespaces are unrelated.
enum : std::size_t {
    ClaveProdServ,
    NoIdentificacion,
    Cantidad,
    ClaveUnidad,
    Unidad,
    Descripcion,
    ValorUnitario,
    Importe,
    Descuento,
    Count
};
inline constexpr AttributeSpec spec[Count] = {
    {"ClaveProdServ", Use::Required}, {"NoIdentificacion", Use::Optional}, {"Cantidad", Use::Required},
    {"ClaveUnidad", Use::Required},   {"Unidad", Use::Optional},           {"Descripcion", Use::Required},
    {"ValorUnitario", Use::Required}, {"Importe", Use::Required},          {"Descuento", Use::Optional}};
}  // namespace concepto

// A tax of a concept: transferred (TasaOCuota and Importe optional, for "Exento") or withheld.
namespace conceptTax {
// One set of indexes serves both kinds of tax, so both are held in the same type and only the list
// they are in tells them apart. The writer must pair transfers with transferSpec and withholdings
// with withholdingSpec.
enum : std::size_t { Base, Impuesto, TipoFactor, TasaOCuota, Importe, Count };
inline constexpr AttributeSpec transferSpec[Count] = {{"Base", Use::Required},
                                                      {"Impuesto", Use::Required},
                                                      {"TipoFactor", Use::Required},
                                                      {"TasaOCuota", Use::Optional},
                                                      {"Importe", Use::Optional}};
inline constexpr AttributeSpec withholdingSpec[Count] = {{"Base", Use::Required},
                                                         {"Impuesto", Use::Required},
                                                         {"TipoFactor", Use::Required},
                                                         {"TasaOCuota", Use::Required},
                                                         {"Importe", Use::Required}};
}  // namespace conceptTax

namespace documentTransfer {
// Without Base the indexes shift by one against conceptTax: Impuesto is 0 here and 1 there.
// Copying a concept's tax to the document level must go name by name.
enum : std::size_t { Impuesto, TipoFactor, TasaOCuota, Importe, Count };
inline constexpr AttributeSpec spec[Count] = {{"Impuesto", Use::Required},
                                              {"TipoFactor", Use::Required},
                                              {"TasaOCuota", Use::Required},
                                              {"Importe", Use::Required}};
}  // namespace documentTransfer

namespace documentWithholding {
// A withholding at document level carries only the tax and its amount, with no factor or rate.
enum : std::size_t { Impuesto, Importe, Count };
inline constexpr AttributeSpec spec[Count] = {{"Impuesto", Use::Required}, {"Importe", Use::Required}};
}  // namespace documentWithholding

namespace pago {
enum : std::size_t {
    FechaPago,
    FormaDePagoP,
    MonedaP,
    TipoCambioP,
    Monto,
    NumOperacion,
    RfcEmisorCtaOrd,
    NomBancoOrdExt,
    CtaOrdenante,
    RfcEmisorCtaBen,
    CtaBeneficiario,
    TipoCadPago,
    CertPago,
    CadPago,
    SelloPago,
    Count
};
// Rows run three to a line, so the order is read across and then down: NumOperacion, the sixth
// row, has index 5.
inline constexpr AttributeSpec spec[Count] = {
    {"FechaPago", Use::Required},       {"FormaDePagoP", Use::Required},    {"MonedaP", Use::Required},
    {"TipoCambioP", Use::Optional},     {"Monto", Use::Required},           {"NumOperacion", Use::Optional},
    {"RfcEmisorCtaOrd", Use::Optional}, {"NomBancoOrdExt", Use::Optional},  {"CtaOrdenante", Use::Optional},
    {"RfcEmisorCtaBen", Use::Optional}, {"CtaBeneficiario", Use::Optional}, {"TipoCadPago", Use::Optional},
    {"CertPago", Use::Optional},        {"CadPago", Use::Optional},         {"SelloPago", Use::Optional}};
}  // namespace pago

namespace doctoRelacionado {
enum : std::size_t {
    IdDocumento,
    Serie,
    Folio,
    MonedaDR,
    TipoCambioDR,
    MetodoDePagoDR,
    NumParcialidad,
    ImpSaldoAnt,
    ImpPagado,
    ImpSaldoInsoluto,
    Count
};
// Rows run two to a line, read across: MonedaDR is the fourth and has index 3.
inline constexpr AttributeSpec spec[Count] = {{"IdDocumento", Use::Required},    {"Serie", Use::Optional},
                                              {"Folio", Use::Optional},          {"MonedaDR", Use::Required},
                                              {"TipoCambioDR", Use::Optional},   {"MetodoDePagoDR", Use::Required},
                                              {"NumParcialidad", Use::Optional}, {"ImpSaldoAnt", Use::Optional},
                                              {"ImpPagado", Use::Optional},      {"ImpSaldoInsoluto", Use::Optional}};
}  // namespace doctoRelacionado

namespace localTaxes {
enum : std::size_t { Version, TotaldeRetenciones, TotaldeTraslados, Count };
// The attribute is spelled "version" in lower case in this complement, unlike "Version" elsewhere;
// XML names are case-sensitive, so it must stay so.
inline constexpr AttributeSpec spec[Count] = {
    {"version", Use::Required}, {"TotaldeRetenciones", Use::Required}, {"TotaldeTraslados", Use::Required}};
}  // namespace localTaxes

namespace localTax {
// Shared by withheld and transferred local taxes. Nombre and Tasa are common indexes for
// attributes that are spelled differently in each kind, such as "TasadeRetencion" and
// "TasadeTraslado"; the table chosen supplies the real name.
enum : std::size_t { Nombre, Tasa, Importe, Count };
inline constexpr AttributeSpec withheldSpec[Count] = {
    {"ImpLocRetenido", Use::Required}, {"TasadeRetencion", Use::Required}, {"Importe", Use::Required}};
inline constexpr AttributeSpec transferredSpec[Count] = {
    {"ImpLocTrasladado", Use::Required}, {"TasadeTraslado", Use::Required}, {"Importe", Use::Required}};
}  // namespace localTax

namespace timbre {
enum : std::size_t {
    Version,
    UUID,
    FechaTimbrado,
    RfcProvCertif,
    Leyenda,
    SelloCFD,
    NoCertificadoSAT,
    SelloSAT,
    Count
};
// SelloSAT is the only row outside the original string, as it is the signature made over it;
// SelloCFD, the issuer's signature, is part of it.
inline constexpr AttributeSpec spec[Count] = {
    {"Version", Use::Required},          {"UUID", Use::Required},
    {"FechaTimbrado", Use::Required},    {"RfcProvCertif", Use::Required},
    {"Leyenda", Use::Optional},          {"SelloCFD", Use::Required},
    {"NoCertificadoSAT", Use::Required}, {"SelloSAT", Use::NotInOriginalString}};
}  // namespace timbre

// One line of the document with everything nested in it. The XML writer opens the tax element if
// either tax list has an entry, so no separate flag is kept.
struct Concepto {
    Attributes<concepto::Count> attributes;
    std::vector<Attributes<conceptTax::Count>> transfers;
    std::vector<Attributes<conceptTax::Count>> withholdings;
    std::vector<std::string> customsNumbers;  // InformacionAduanera/@NumeroPedimento
    // Keeps apart an account given as empty text and one not given at all. The XML writer looks
    // only at propertyAccount, so both are written alike, without the element.
    bool hasPropertyAccount = false;          // CuentaPredial was given, even empty
    std::string propertyAccount;              // CuentaPredial/@Numero
};

// One payment and the documents it settles; without documents it is written as an empty element.
struct Pago {
    Attributes<pago::Count> attributes;
    std::vector<Attributes<doctoRelacionado::Count>> documents;
};

// Plain data with no checks of its own. The has... flags and stamped decide whether a part is
// written, not the contents of the part, so code that fills a part must set its flag as well.
struct Document {
    Attributes<comprobante::Count> comprobante;
    // The relations have no flag: a type or at least one UUID is enough for the element to be
    // written.
    std::string relationType;
    std::vector<std::string> relatedUuids;
    bool hasIssuer = false;
    Attributes<emisor::Count> issuer;
    bool hasReceiver = false;
    Attributes<receptor::Count> receiver;
    // References to a concept survive additions at either end, but not an erasure or insertion in
    // the middle.
    std::deque<Concepto> concepts;  // grows without moving the lines already added

    // With the flag unset, the totals and both lists below are ignored by the XML writer. Set with
    // empty lists, it gives an element that carries only the totals.
    bool hasTaxes = false;  // the document-level Impuestos element
    std::string totalTransferred, totalWithheld;
    std::vector<Attributes<documentTransfer::Count>> transfers;
    std::vector<Attributes<documentWithholding::Count>> withholdings;

    bool hasPayments = false;
    // A vector, unlike concepts: adding a payment may move the earlier ones, so a reference to one
    // must not be kept across an addition.
    std::vector<Pago> payments;

    bool hasLocalTaxes = false;
    // Member and namespace share a name; before "::" only the namespace is considered, so the
    // declaration is valid.
    Attributes<localTaxes::Count> localTaxes;
    std::vector<Attributes<localTax::Count>> localWithheld;
    std::vector<Attributes<localTax::Count>> localTransferred;

    // Until this is set the stamp's texts are not written, even if some are filled in.
    bool stamped = false;
    Attributes<timbre::Count> stamp;

    // The first call that could not be applied (a tax before any concept, an unsupported function...),
    // reported when the document is processed.
    std::string callProblem;
};

}  // namespace cfdi
