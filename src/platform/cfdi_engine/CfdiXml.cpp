/*
 * Writes a Document as indented CFDI 3.3 text, from the root element down, in one pass. A small
 * writer appends to a single string, taking attribute names and their order from the spec tables,
 * and each helper writes one part at a fixed depth. Element order is set by the order of the
 * calls, and the schema prescribes it. Nothing is validated: empty attributes are simply dropped,
 * so the document must be complete before it gets here.
 */
#include "CfdiXml.h"

#include "XmlText.h"

#include <cstring>

namespace cfdi {

namespace {

constexpr const char* kCfdiLocation =
    "http://www.sat.gob.mx/cfd/3 http://www.sat.gob.mx/sitio_internet/cfd/3/cfdv33.xsd";
// Begins with a space because it is appended to the base location; without it two addresses would
// run together. The text is a list of pairs, namespace then schema file.
constexpr const char* kPagosLocation =
    " http://www.sat.gob.mx/Pagos http://www.sat.gob.mx/sitio_internet/cfd/Pagos/Pagos10.xsd";
constexpr const char* kLocalTaxesLocation =
    " http://www.sat.gob.mx/implocal http://www.sat.gob.mx/sitio_internet/cfd/implocal/implocal.xsd";
constexpr const char* kStampLocation =
    "http://www.sat.gob.mx/TimbreFiscalDigital "
    "http://www.sat.gob.mx/sitio_internet/cfd/TimbreFiscalDigital/TimbreFiscalDigitalv11.xsd";

// Appends markup without tracking open elements: each start() needs closeEmpty(), or closeStart()
// and later an end() with the same depth and name.
class Writer {
public:
    explicit Writer(std::string& out) : m_out(out) {}

    void attribute(const char* name, const std::string& value)
    {
        // An empty value means the attribute was left out, so name="" is never produced.
        if (value.empty())
            return;
        // ' name="' in one piece: attribute names are short.
        const std::size_t length = std::strlen(name);
        char prefix[64];
        // The three extra bytes are the space, the equals sign and the quote, so names of up to 61
        // characters take this path. The buffer gets no terminator, hence the explicit length in
        // append.
        if (length + 3 <= sizeof prefix) {
            prefix[0] = ' ';
            std::memcpy(prefix + 1, name, length);
            prefix[length + 1] = '=';
            prefix[length + 2] = '"';
            m_out.append(prefix, length + 3);
        } else {
            m_out += ' ';
            m_out.append(name, length);
            m_out += "=\"";
        }
        // Only the value is escaped; names are written as they are and must be valid XML names.
        appendEscaped(m_out, value);
        m_out += '"';
    }

    template <std::size_t N>
    void attributes(const AttributeSpec (&spec)[N], const Attributes<N>& values)
    {
        // Table and values share N, so their lengths must agree, and row i names value i.
        for (std::size_t i = 0; i < N; ++i)
            attribute(spec[i].name, values[i]);
    }

    // "<name" at the given depth; the caller adds attributes, then close() or open().
    void start(int depth, const char* name)
    {
        // Two spaces for each level: depth 3 indents by six.
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        m_out += '<';
        m_out += name;
    }
    void closeEmpty() { m_out += "/>\n"; }
    void closeStart() { m_out += ">\n"; }
    void end(int depth, const char* name)
    {
        m_out.append(static_cast<std::size_t>(depth) * 2, ' ');
        m_out += "</";
        m_out += name;
        m_out += ">\n";
    }

    template <std::size_t N>
    void leaf(int depth, const char* name, const AttributeSpec (&spec)[N], const Attributes<N>& values)
    {
        start(depth, name);
        attributes(spec, values);
        closeEmpty();
    }

    template <std::size_t N>
    void group(int depth, const char* groupName, const char* name, const AttributeSpec (&spec)[N],
               const std::vector<Attributes<N>>& items)
    {
        // No items, no group element: an empty list leaves no trace in the output.
        if (items.empty())
            return;
        start(depth, groupName);
        closeStart();
        for (const auto& item : items)
            leaf(depth + 1, name, spec, item);
        end(depth, groupName);
    }

private:
    // Held by reference, so the string must outlive the writer.
    std::string& m_out;
};

void writeConcept(Writer& w, const Concepto& c)
{
    w.start(2, "cfdi:Concepto");
    w.attributes(concepto::spec, c.attributes);
    const bool hasTaxes = !c.transfers.empty() || !c.withholdings.empty();
    // Decides between the self-closing form and one with children; a new kind of child must be
    // added to this test, or a concept with only that child would lose it.
    if (!hasTaxes && c.customsNumbers.empty() && c.propertyAccount.empty()) {
        w.closeEmpty();
        return;
    }
    w.closeStart();
    if (hasTaxes) {
        w.start(3, "cfdi:Impuestos");
        w.closeStart();
        // Transfers come before withholdings inside a concept, the reverse of the document-level
        // order below; the schema fixes both.
        w.group(4, "cfdi:Traslados", "cfdi:Traslado", conceptTax::transferSpec, c.transfers);
        w.group(4, "cfdi:Retenciones", "cfdi:Retencion", conceptTax::withholdingSpec, c.withholdings);
        w.end(3, "cfdi:Impuestos");
    }
    for (const auto& number : c.customsNumbers) {
        w.start(3, "cfdi:InformacionAduanera");
        w.attribute("NumeroPedimento", number);
        w.closeEmpty();
    }
    if (!c.propertyAccount.empty()) {
        w.start(3, "cfdi:CuentaPredial");
        w.attribute("Numero", c.propertyAccount);
        w.closeEmpty();
    }
    w.end(2, "cfdi:Concepto");
}

void payments(Writer& w, const Document& d)
{
    w.start(2, "pago10:Pagos");
    // The version is a constant here because the document holds no field for it, unlike the
    // local-taxes version, which comes from the attributes.
    w.attribute("Version", "1.0");
    w.closeStart();
    for (const Pago& p : d.payments) {
        w.start(3, "pago10:Pago");
        w.attributes(pago::spec, p.attributes);
        if (p.documents.empty()) {
            w.closeEmpty();
            continue;
        }
        w.closeStart();
        for (const auto& dr : p.documents)
            w.leaf(4, "pago10:DoctoRelacionado", doctoRelacionado::spec, dr);
        w.end(3, "pago10:Pago");
    }
    w.end(2, "pago10:Pagos");
}

void localTaxesPart(Writer& w, const Document& d)
{
    w.start(2, "implocal:ImpuestosLocales");
    w.attributes(localTaxes::spec, d.localTaxes);
    // The totals are attributes, so they are written even when there are no single taxes to list.
    if (d.localWithheld.empty() && d.localTransferred.empty()) {
        w.closeEmpty();
        return;
    }
    w.closeStart();
    for (const auto& t : d.localWithheld)
        w.leaf(3, "implocal:RetencionesLocales", localTax::withheldSpec, t);
    for (const auto& t : d.localTransferred)
        w.leaf(3, "implocal:TrasladosLocales", localTax::transferredSpec, t);
    w.end(2, "implocal:ImpuestosLocales");
}

// Brings its own namespace declarations, so the root does not need to declare the tfd prefix.
void stamp(Writer& w, const Document& d)
{
    w.start(2, "tfd:TimbreFiscalDigital");
    w.attribute("xmlns:tfd", "http://www.sat.gob.mx/TimbreFiscalDigital");
    // Declared again here so that the stamp read on its own is still well-formed.
    w.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    w.attribute("xsi:schemaLocation", kStampLocation);
    w.attributes(timbre::spec, d.stamp);
    w.closeEmpty();
}

}  // namespace

std::string documentXml(const Document& d)
{
    std::string out;
    // A guess at the final size to avoid repeated reallocation: 10 concepts reserve 10096 bytes. A
    // longer document still grows as needed.
    out.reserve(4096 + d.concepts.size() * 600);
    Writer w(out);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    w.start(0, "cfdi:Comprobante");
    w.attribute("xmlns:cfdi", "http://www.sat.gob.mx/cfd/3");
    w.attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    std::string location = kCfdiLocation;
    // Uses the same flag as the complement below, so the prefix is declared whenever its elements
    // appear.
    if (d.hasPayments) {
        w.attribute("xmlns:pago10", "http://www.sat.gob.mx/Pagos");
        location += kPagosLocation;
    }
    if (d.hasLocalTaxes) {
        w.attribute("xmlns:implocal", "http://www.sat.gob.mx/implocal");
        location += kLocalTaxesLocation;
    }
    w.attribute("xsi:schemaLocation", location);
    w.attributes(comprobante::spec, d.comprobante);
    w.closeStart();

    if (!d.relationType.empty() || !d.relatedUuids.empty()) {
        w.start(1, "cfdi:CfdiRelacionados");
        w.attribute("TipoRelacion", d.relationType);
        w.closeStart();
        for (const auto& uuid : d.relatedUuids) {
            w.start(2, "cfdi:CfdiRelacionado");
            w.attribute("UUID", uuid);
            w.closeEmpty();
        }
        w.end(1, "cfdi:CfdiRelacionados");
    }
    if (d.hasIssuer)
        w.leaf(1, "cfdi:Emisor", emisor::spec, d.issuer);
    if (d.hasReceiver)
        w.leaf(1, "cfdi:Receptor", receptor::spec, d.receiver);
    // Written without a condition: a document with no concepts still gets the opening and closing
    // tags.
    w.start(1, "cfdi:Conceptos");
    w.closeStart();
    for (const Concepto& c : d.concepts)
        writeConcept(w, c);
    w.end(1, "cfdi:Conceptos");

    if (d.hasTaxes) {
        w.start(1, "cfdi:Impuestos");
        w.attribute("TotalImpuestosRetenidos", d.totalWithheld);
        w.attribute("TotalImpuestosTrasladados", d.totalTransferred);
        if (d.withholdings.empty() && d.transfers.empty()) {
            w.closeEmpty();
        } else {
            w.closeStart();
            w.group(2, "cfdi:Retenciones", "cfdi:Retencion", documentWithholding::spec, d.withholdings);
            w.group(2, "cfdi:Traslados", "cfdi:Traslado", documentTransfer::spec, d.transfers);
            w.end(1, "cfdi:Impuestos");
        }
    }
    // One Complemento holds all three parts, so it is opened if any of them is present, and the
    // stamp goes last.
    if (d.hasPayments || d.hasLocalTaxes || d.stamped) {
        w.start(1, "cfdi:Complemento");
        w.closeStart();
        if (d.hasPayments)
            payments(w, d);
        if (d.hasLocalTaxes)
            localTaxesPart(w, d);
        if (d.stamped)
            stamp(w, d);
        w.end(1, "cfdi:Complemento");
    }
    w.end(0, "cfdi:Comprobante");
    return out;
}

}  // namespace cfdi
