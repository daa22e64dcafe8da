/*
 * Writes the values of a document or a stamp into one string by walking its parts in a fixed
 * order, with the spec arrays giving the order inside each element. Both builders go through
 * field(), which alone decides whether a value appears. A seal covers the exact bytes, so changing
 * the order of the steps or of a spec changes what is signed.
 */
#include "OriginalString.h"

#include "XmlText.h"

namespace cfdi {

namespace {

// A required value that is empty still writes its bar: "A", "" and "B" give "|A||B" when the
// middle one is required and "|A|B" when it is optional.
void field(std::string& out, Use use, const std::string& value)
{
    if (use == Use::NotInOriginalString || (use == Use::Optional && value.empty()))
        return;
    out += '|';
    appendNormalized(out, value);
}

template <std::size_t N>
void fields(std::string& out, const AttributeSpec (&spec)[N], const Attributes<N>& attributes)
{
    for (std::size_t i = 0; i < N; ++i)
        field(out, spec[i].use, attributes[i]);
}

void conceptPart(std::string& out, const Concepto& c)
{
    fields(out, concepto::spec, c.attributes);
    for (const auto& t : c.transfers)
        fields(out, conceptTax::transferSpec, t);
    for (const auto& t : c.withholdings)
        fields(out, conceptTax::withholdingSpec, t);
    for (const auto& number : c.customsNumbers)
        field(out, Use::Required, number);
    if (!c.propertyAccount.empty())
        field(out, Use::Required, c.propertyAccount);
}

void payments(std::string& out, const Document& d)
{
    // A fixed value that opens the payments part; it is not taken from the document.
    field(out, Use::Required, "1.0");
    for (const Pago& p : d.payments) {
        fields(out, pago::spec, p.attributes);
        for (const auto& dr : p.documents)
            fields(out, doctoRelacionado::spec, dr);
    }
}

// Withheld entries first, then transferred ones, whatever order they were added in.
void localTaxesPart(std::string& out, const Document& d)
{
    fields(out, localTaxes::spec, d.localTaxes);
    for (const auto& t : d.localWithheld)
        fields(out, localTax::withheldSpec, t);
    for (const auto& t : d.localTransferred)
        fields(out, localTax::transferredSpec, t);
}

}  // namespace

std::string documentOriginalString(const Document& d)
{
    std::string out;
    // Only an estimate to save reallocations: 10 concepts reserve 2,624 bytes, and longer text
    // still grows the string.
    out.reserve(1024 + d.concepts.size() * 160);
    // This bar and the one field() puts before the first value form the opening "||".
    out += '|';
    fields(out, comprobante::spec, d.comprobante);
    if (!d.relationType.empty() || !d.relatedUuids.empty()) {
        field(out, Use::Required, d.relationType);
        for (const auto& uuid : d.relatedUuids)
            field(out, Use::Required, uuid);
    }
    if (d.hasIssuer)
        fields(out, emisor::spec, d.issuer);
    if (d.hasReceiver)
        fields(out, receptor::spec, d.receiver);
    for (const Concepto& c : d.concepts)
        conceptPart(out, c);
    if (d.hasTaxes) {
        // Withholdings, their total, transfers, their total: each total follows its entries, and
        // an absent total leaves no bar.
        for (const auto& w : d.withholdings)
            fields(out, documentWithholding::spec, w);
        field(out, Use::Optional, d.totalWithheld);
        for (const auto& t : d.transfers)
            fields(out, documentTransfer::spec, t);
        field(out, Use::Optional, d.totalTransferred);
    }
    // Complements in the order the XML carries them.
    if (d.hasPayments)
        payments(out, d);
    if (d.hasLocalTaxes)
        localTaxesPart(out, d);
    out += "||";
    return out;
}

std::string stampOriginalString(const Attributes<timbre::Count>& stamp)
{
    std::string out = "|";
    fields(out, timbre::spec, stamp);
    out += "||";
    return out;
}

}  // namespace cfdi
