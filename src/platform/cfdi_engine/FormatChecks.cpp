/*
 * Walks a document in a fixed order and holds each value it visits against the facet found for its
 * element and attribute. The facet pointers are resolved once and shared by later calls, while a
 * Walk carries the state of one check: the first schema refusal, the first number refusal and the
 * last value passed per facet. A schema refusal ends the checking of further values, but a number
 * refusal does not, since a schema refusal found later takes its place. Values that pass may be
 * rewritten in the document itself, so this has to run before anything that reads the plain
 * values.
 */
#include "FormatChecks.h"

#include "SchemaFacets.h"
#include "XmlText.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cfdi {

namespace {

// One pointer per attribute, at the same index as its spec entry and its value in Attributes<N>. A
// null pointer means that no facet was found: the attribute is then only checked for presence.
template <std::size_t N>
using ElementFacets = std::array<const Facet*, N>;

// The facets of an element's attributes, in the order of its spec.
template <std::size_t N>
ElementFacets<N> resolve(const char* element, const AttributeSpec (&spec)[N])
{
    ElementFacets<N> facets{};
    for (std::size_t i = 0; i < N; ++i)
        facets[i] = findFacet(element, spec[i].name);
    return facets;
}

// Traslado and Retencion are resolved twice, for concepts and for the document. Each array follows
// its own spec, so the two are not interchangeable even though the element name is the same.
struct Facets {
    ElementFacets<comprobante::Count> comprobante = resolve("Comprobante", comprobante::spec);
    ElementFacets<emisor::Count> emisor = resolve("Emisor", emisor::spec);
    ElementFacets<receptor::Count> receptor = resolve("Receptor", receptor::spec);
    ElementFacets<concepto::Count> concepto = resolve("Concepto", concepto::spec);
    ElementFacets<conceptTax::Count> conceptTransfer = resolve("Traslado", conceptTax::transferSpec);
    ElementFacets<conceptTax::Count> conceptWithholding = resolve("Retencion", conceptTax::withholdingSpec);
    ElementFacets<documentTransfer::Count> transfer = resolve("Traslado", documentTransfer::spec);
    ElementFacets<documentWithholding::Count> withholding = resolve("Retencion", documentWithholding::spec);
    ElementFacets<pago::Count> pago = resolve("Pago", pago::spec);
    ElementFacets<doctoRelacionado::Count> paidDocument = resolve("DoctoRelacionado", doctoRelacionado::spec);
    ElementFacets<localTaxes::Count> localTaxes = resolve("ImpuestosLocales", localTaxes::spec);
    ElementFacets<localTax::Count> localWithheld = resolve("RetencionesLocales", localTax::withheldSpec);
    ElementFacets<localTax::Count> localTransferred = resolve("TrasladosLocales", localTax::transferredSpec);
    const Facet* relationType = findFacet("CfdiRelacionados", "TipoRelacion");
    const Facet* relatedUuid = findFacet("CfdiRelacionado", "UUID");
    const Facet* customsNumber = findFacet("InformacionAduanera", "NumeroPedimento");
    const Facet* propertyAccount = findFacet("CuentaPredial", "Numero");
    const Facet* totalTransferred = findFacet("Impuestos", "TotalImpuestosTrasladados");
    const Facet* totalWithheld = findFacet("Impuestos", "TotalImpuestosRetenidos");
};

const Facets& facets()
{
    // Built at the first call and constant afterwards; the language makes this initialisation
    // happen once even with several threads.
    static const Facets f;
    return f;
}

// The value as the explanation shows it: at most 40 characters.
std::string shown(const std::string& value)
{
    std::size_t end = 0, characters = 0;
    while (end < value.size() && characters < 40) {
        ++end;
        // Takes the UTF-8 continuation bytes along with their first byte, so the cut never splits
        // a character: forty "ñ" take 80 bytes and are still shown whole.
        while (end < value.size() && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
            ++end;
        ++characters;
    }
    return end < value.size() ? value.substr(0, end) + "…" : value;
}

std::string collapsed(const std::string& value)
{
    std::string out;
    appendNormalized(out, value);
    return out;
}

// Where an element stands, for the explanation: "Concepto (línea 2)", "Traslado del concepto de la
// línea 2", "Traslado del comprobante", "DoctoRelacionado (pago 1)".
struct Place {
    const char* element;
    const char* owner = nullptr;  // "del concepto de la línea", "del pago", "del comprobante"
    std::size_t number = 0;

    std::string text() const
    {
        // Number 0 means no number. {"Traslado", "del concepto de la línea", 2} gives "del nodo
        // Traslado del concepto de la línea 2", and {"Concepto", nullptr, 2} gives "del nodo
        // Concepto (línea 2)".
        std::string t = std::string("del nodo ") + element;
        if (owner && number > 0)
            t += std::string(" ") + owner + " " + std::to_string(number);
        else if (owner)
            t += std::string(" ") + owner;
        else if (number > 0)
            t += " (línea " + std::to_string(number) + ")";
        return t;
    }
};

// The state of one pass over one document. It must not outlive the document or see its strings
// move, because the passed values are views into them.
struct Walk {
    Refusal schema;  // the first value out of its facet
    Refusal number;  // the first number the engine cannot hold
    // The last value that passed each facet: the lines of a document repeat most of their values
    // (keys, units, rates), and a repeated value is known to pass.
    struct Passed {
        // Points into the document's own string. It stays valid because a value that gets
        // rewritten is not remembered here.
        std::string_view value;
        bool exact = true;
    };
    // One slot for each facet of the table, addressed by facetIndex; an empty view means that
    // nothing has passed that facet yet.
    std::vector<Passed> passed = std::vector<Passed>(facetCount());

    void value(const Place& place, const Facet* facet, const char* name, Use use, std::string& value)
    {
        if (schema.refused())
            return;
        // Absent and empty are the same here: an empty value is refused when required and
        // otherwise accepted without looking at its facet.
        if (value.empty()) {
            if (use == Use::Required)
                schema = {"301", std::string("Falta el atributo requerido ") + name + " " + place.text() + "."};
            return;
        }
        if (!facet)
            return;
        Passed& last = passed[facetIndex(*facet)];
        if (!last.value.empty() && last.value == value) {
            if (!last.exact && !number.refused())
                number = inexact(place, name, value);
            return;
        }
        const FacetVerdict verdict = checkFacet(*facet, value);
        if (verdict.rule) {
            std::string explanation =
                std::string("El atributo ") + name + " " + place.text() + " no cumple con el esquema: " + verdict.rule;
            // The value is quoted only when textProblem reports nothing about it; otherwise the
            // explanation gives the rule alone.
            if (textProblem(value).empty())
                explanation += " (valor \"" + shown(value) + "\")";
            schema = {"301", explanation + "."};
            return;
        }
        // A collapsible value is rewritten in place and not remembered. If it were, a second value
        // with the same blanks would take the shortcut above and keep them.
        if (verdict.collapsible)
            value = collapsed(value);
        else
            last = {value, verdict.exact};
        if (!verdict.exact && !number.refused())
            number = inexact(place, name, value);
    }

    static Refusal inexact(const Place& place, const char* name, const std::string& value)
    {
        return {"NUMERO", std::string("El valor \"") + shown(value) + "\" del atributo " + name + " " + place.text() +
                              " no se puede manejar con exactitud: escríbalo sin signo, con dígitos antes y después "
                              "del punto y a lo más 12 dígitos enteros y 6 decimales."};
    }

    template <std::size_t N>
    void element(const Place& place, const ElementFacets<N>& facets, const AttributeSpec (&spec)[N],
                 Attributes<N>& attributes, bool sealed = false)
    {
        // The index NoCertificado has its meaning only in the Comprobante, so sealed is passed as
        // true for that element alone; elsewhere the same index is another attribute and must be
        // checked.
        for (std::size_t i = 0; i < N; ++i)
            if (spec[i].use != Use::NotInOriginalString && !(sealed && i == comprobante::NoCertificado))
                value(place, facets[i], spec[i].name, spec[i].use, attributes[i]);
    }
};

}  // namespace

Refusal checkSchema(Document& d)
{
    const Facets& f = facets();
    Walk w;
    w.element({"Comprobante"}, f.comprobante, comprobante::spec, d.comprobante, true);
    // Either part alone makes the relation present: UUIDs without a type are refused for the
    // missing TipoRelacion, while a type without UUIDs has only the type checked.
    if (!d.relationType.empty() || !d.relatedUuids.empty()) {
        w.value({"CfdiRelacionados"}, f.relationType, "TipoRelacion", Use::Required, d.relationType);
        for (auto& uuid : d.relatedUuids)
            w.value({"CfdiRelacionado"}, f.relatedUuid, "UUID", Use::Required, uuid);
    }
    if (d.hasIssuer)
        w.element({"Emisor"}, f.emisor, emisor::spec, d.issuer);
    if (d.hasReceiver)
        w.element({"Receptor"}, f.receptor, receptor::spec, d.receiver);
    // Counted from 1, since Place takes 0 as no number.
    std::size_t line = 0;
    for (Concepto& c : d.concepts) {
        ++line;
        w.element({"Concepto", nullptr, line}, f.concepto, concepto::spec, c.attributes);
        for (auto& t : c.transfers)
            w.element({"Traslado", "del concepto de la línea", line}, f.conceptTransfer, conceptTax::transferSpec, t);
        for (auto& t : c.withholdings)
            w.element({"Retencion", "del concepto de la línea", line}, f.conceptWithholding,
                      conceptTax::withholdingSpec, t);
        for (auto& n : c.customsNumbers)
            w.value({"InformacionAduanera", "del concepto de la línea", line}, f.customsNumber, "NumeroPedimento",
                    Use::Required, n);
        // The flag decides, not the text: an element that is present with an empty account is
        // refused as lacking Numero.
        if (c.hasPropertyAccount)
            w.value({"CuentaPredial", "del concepto de la línea", line}, f.propertyAccount, "Numero", Use::Required,
                    c.propertyAccount);
    }
    if (d.hasTaxes) {
        w.value({"Impuestos", "del comprobante"}, f.totalTransferred, "TotalImpuestosTrasladados", Use::Optional,
                d.totalTransferred);
        w.value({"Impuestos", "del comprobante"}, f.totalWithheld, "TotalImpuestosRetenidos", Use::Optional,
                d.totalWithheld);
        for (auto& t : d.transfers)
            w.element({"Traslado", "del comprobante"}, f.transfer, documentTransfer::spec, t);
        for (auto& t : d.withholdings)
            w.element({"Retencion", "del comprobante"}, f.withholding, documentWithholding::spec, t);
    }
    std::size_t payment = 0;
    for (Pago& p : d.payments) {
        ++payment;
        // "número" serves as the owner text, so the second payment reads "del nodo Pago número 2"
        // instead of being called a line.
        w.element({"Pago", "número", payment}, f.pago, pago::spec, p.attributes);
        for (auto& dr : p.documents)
            w.element({"DoctoRelacionado", "del pago", payment}, f.paidDocument, doctoRelacionado::spec, dr);
    }
    if (d.hasLocalTaxes) {
        w.element({"ImpuestosLocales"}, f.localTaxes, localTaxes::spec, d.localTaxes);
        for (auto& t : d.localWithheld)
            w.element({"RetencionesLocales"}, f.localWithheld, localTax::withheldSpec, t);
        for (auto& t : d.localTransferred)
            w.element({"TrasladosLocales"}, f.localTransferred, localTax::transferredSpec, t);
    }
    return w.schema.refused() ? w.schema : w.number;
}

}  // namespace cfdi
