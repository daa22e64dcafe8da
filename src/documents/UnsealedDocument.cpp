/*
 * Reads a CFDI 3.3 document that has no seal yet and hands its content to the engine through the
 * VIRTUALXML calls. Read parses the text, refuses what cannot be sealed here with a reason in
 * error, and keeps the parsed tree in the Reading. Replay then walks that tree and checks nothing
 * itself, so it needs a Reading that came back without an error. The paths in Unsupported and the
 * calls in Replay belong together: an element added to one needs its counterpart in the other.
 */
#include "documents/UnsealedDocument.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "foundation/TextHelpers.h"

#include <QSet>
#include <cstring>
#include <pugixml.hpp>

namespace UnsealedDocument {

namespace {

// Drops the namespace prefix, so "cfdi:Emisor" and "Emisor" both give "Emisor". The pointer leads
// into the node's own name and lasts no longer than the document.
const char* LocalName(const pugi::xml_node& node)
{
    const char* n = node.name();
    const char* colon = std::strchr(n, ':');
    return colon ? colon + 1 : n;
}

bool Is(const pugi::xml_node& node, const char* localName)
{
    return std::strcmp(LocalName(node), localName) == 0;
}

// The first match, or an empty node. In pugixml an empty node has no children and empty
// attributes, so calls can be nested without testing each level.
pugi::xml_node Child(const pugi::xml_node& node, const char* localName)
{
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && Is(c, localName))
            return c;
    return {};
}

// The attribute as the engine's setters take it: escaped once (the engine decodes it again), so
// that a value holding "&amp;" stays what it says.
QString A(const pugi::xml_node& node, const char* name)
{
    // An absent attribute gives an empty text here, not an error.
    return ESCAPA(QString::fromUtf8(node.attribute(name).value()));
}

// Every element of the document must be one the replay hands on; the first that is not is named.
QString Unsupported(const pugi::xml_node& node, const QString& path)
{
    // The parts the replay hands on, each as its path of local names.
    static const QSet<QString> known = [] {
        // Whole paths are compared because the place matters: InformacionAduanera is accepted
        // directly under a Concepto, but not under Comprobante or deeper inside the line.
        const QString c = QStringLiteral("Comprobante/"), line = QStringLiteral("Comprobante/Conceptos/Concepto/"),
                      extra = QStringLiteral("Comprobante/Complemento/");
        QSet<QString> set{QStringLiteral("Comprobante")};
        for (const char* part :
             {"CfdiRelacionados", "CfdiRelacionados/CfdiRelacionado", "Emisor", "Receptor", "Conceptos",
              "Conceptos/Concepto", "Impuestos", "Impuestos/Traslados", "Impuestos/Traslados/Traslado",
              "Impuestos/Retenciones", "Impuestos/Retenciones/Retencion", "Complemento"})
            set.insert(c + QString::fromLatin1(part));
        for (const char* part :
             {"Impuestos", "Impuestos/Traslados", "Impuestos/Traslados/Traslado", "Impuestos/Retenciones",
              "Impuestos/Retenciones/Retencion", "InformacionAduanera", "CuentaPredial"})
            set.insert(line + QString::fromLatin1(part));
        for (const char* part :
             {"ImpuestosLocales", "ImpuestosLocales/RetencionesLocales", "ImpuestosLocales/TrasladosLocales", "Pagos",
              "Pagos/Pago", "Pagos/Pago/DoctoRelacionado"})
            set.insert(extra + QString::fromLatin1(part));
        return set;
    }();
    // The root starts the path: "Comprobante", then "Comprobante/Emisor" for its child.
    const QString here =
        path.isEmpty() ? QString::fromUtf8(LocalName(node)) : path + u'/' + QString::fromUtf8(LocalName(node));
    if (!known.contains(here))
        return here;
    for (pugi::xml_node c : node.children()) {
        // Text and comments between the elements are not judged.
        if (c.type() != pugi::node_element)
            continue;
        // Goes depth first and stops at the first unknown element in document order; an empty
        // result means that all are known.
        const QString inner = Unsupported(c, here);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

// Calls each for the direct children of that name in document order, which keeps the lines and
// payments in their sequence. An empty parent means no calls.
template <class Each>
void ForEach(const pugi::xml_node& parent, const char* localName, Each each)
{
    for (pugi::xml_node c : parent.children())
        if (c.type() == pugi::node_element && Is(c, localName))
            each(c);
}

}  // namespace

// Each refusal returns at once with error filled and xml unset; the tree is handed over only after
// the last check.
Reading Read(const QByteArray& text, const QString& series, const QString& folio)
{
    Reading r;
    auto xml = std::make_shared<pugi::xml_document>();
    // pugixml parses a copy of the buffer, so the tree does not depend on text after this call.
    const pugi::xml_parse_result parsed = xml->load_buffer(text.constData(), size_t(text.size()));
    if (!parsed) {
        r.error = QStringLiteral("no es un XML legible (") + QString::fromUtf8(parsed.description()) +
                  QStringLiteral(", posición ") + QString::number(qlonglong(parsed.offset)) + u')';
        return r;
    }
    const pugi::xml_node voucher = xml->document_element();
    if (!Is(voucher, "Comprobante") ||
        QString::fromUtf8(voucher.attribute("Version").value()) != QLatin1String("3.3")) {
        r.error = QStringLiteral("no es un comprobante CFDI 3.3");
        return r;
    }
    // A stamped document normally carries a seal as well, so the stamp is tested first to give the
    // more exact message.
    const pugi::xml_node complement = Child(voucher, "Complemento");
    if (Child(complement, "TimbreFiscalDigital")) {
        r.error = QStringLiteral("ya está timbrado (lleva el timbre fiscal digital)");
        return r;
    }
    // pugixml returns an empty string for an absent attribute, so looking at the first character
    // is valid; an attribute present but empty counts as not sealed.
    if (*voucher.attribute("Sello").value() || *voucher.attribute("Certificado").value()) {
        r.error = QStringLiteral("ya está sellado");
        return r;
    }
    const QString ownSeries = QString::fromUtf8(voucher.attribute("Serie").value()).trimmed();
    const QString ownFolio = QString::fromUtf8(voucher.attribute("Folio").value()).trimmed();
    // Compared as text after trimming both sides: " 12 " matches "12", while "0012" does not.
    if (ownSeries != series.trimmed() || ownFolio != folio.trimmed()) {
        r.error = QStringLiteral("es de otro documento (serie \"") + ownSeries + QStringLiteral("\", folio \"") +
                  ownFolio + QStringLiteral("\")");
        return r;
    }
    const QString unsupported = Unsupported(voucher, QString());
    if (!unsupported.isEmpty()) {
        r.error =
            QStringLiteral("lleva el elemento ") + unsupported + QStringLiteral(", que no se puede sellar desde aquí");
        return r;
    }
    r.currency = QString::fromUtf8(voucher.attribute("Moneda").value()).trimmed();
    r.exchangeRate = QString::fromUtf8(voucher.attribute("TipoCambio").value()).trimmed();
    // The default goes only into the Reading; Replay takes TipoCambio from the tree and hands on
    // an empty text when it is absent.
    if (r.exchangeRate.isEmpty())
        r.exchangeRate = QStringLiteral("1");
    // The nodes Replay uses point into this tree, so the Reading has to keep it alive.
    r.xml = std::move(xml);
    return r;
}

// Sends the header first and then the parts, each parent before its children. Values go as the
// document has them, with no recalculation. reading.xml must not be null.
void Replay(int handle, const Reading& reading)
{
    const pugi::xml_node v = reading.xml->document_element();
    VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(handle, A(v, "Serie"), A(v, "Folio"), A(v, "Fecha"), A(v, "FormaPago"),
                                         A(v, "CondicionesDePago"), A(v, "SubTotal"), A(v, "Descuento"), A(v, "Moneda"),
                                         A(v, "TipoCambio"), A(v, "Total"), A(v, "TipoDeComprobante"),
                                         A(v, "MetodoPago"), A(v, "LugarExpedicion"), A(v, "Confirmacion"));
    // A node tests false when it is absent, so the relation type is sent only for a document that
    // has related ones.
    if (const pugi::xml_node related = Child(v, "CfdiRelacionados")) {
        VIRTUALXML_SETCFDIRELACIONADOS_CFDI33(handle, A(related, "TipoRelacion"));
        ForEach(related, "CfdiRelacionado",
                [handle](const pugi::xml_node& r) { VIRTUALXML_ADDCFDIRELACIONADO_CFDI33(handle, A(r, "UUID")); });
    }
    // Issuer and receiver are sent without a test; if one were absent, its values would go as
    // empty texts.
    const pugi::xml_node issuer = Child(v, "Emisor");
    VIRTUALXML_SETEMISORINFO_CFDI33(handle, A(issuer, "Rfc"), A(issuer, "Nombre"), A(issuer, "RegimenFiscal"));
    const pugi::xml_node receiver = Child(v, "Receptor");
    VIRTUALXML_SETRECEPTORINFO_CFDI33(handle, A(receiver, "Rfc"), A(receiver, "Nombre"),
                                      A(receiver, "ResidenciaFiscal"), A(receiver, "NumRegIdTrib"),
                                      A(receiver, "UsoCFDI"));
    // The tax, customs and property calls carry no line number, so they must directly follow the
    // ADDCONCEPTO call of their own line. Adding all lines first would lose which line each
    // belongs to.
    ForEach(Child(v, "Conceptos"), "Concepto", [handle](const pugi::xml_node& c) {
        VIRTUALXML_ADDCONCEPTO_CFDI33(handle, A(c, "ClaveProdServ"), A(c, "NoIdentificacion"), A(c, "Cantidad"),
                                      A(c, "ClaveUnidad"), A(c, "Unidad"), A(c, "Descripcion"), A(c, "ValorUnitario"),
                                      A(c, "Importe"), A(c, "Descuento"));
        // A line without taxes gives an empty node, and both loops below then do nothing.
        const pugi::xml_node taxes = Child(c, "Impuestos");
        ForEach(Child(taxes, "Traslados"), "Traslado", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDCONCEPTOTRASLADO_CFDI33(handle, A(t, "Base"), A(t, "Impuesto"), A(t, "TipoFactor"),
                                                  A(t, "TasaOCuota"), A(t, "Importe"));
        });
        ForEach(Child(taxes, "Retenciones"), "Retencion", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDCONCEPTORETENCION_CFDI33(handle, A(t, "Base"), A(t, "Impuesto"), A(t, "TipoFactor"),
                                                   A(t, "TasaOCuota"), A(t, "Importe"));
        });
        ForEach(c, "InformacionAduanera", [handle](const pugi::xml_node& a) {
            VIRTUALXML_ADDCONCEPTOINFORMACIONADUANERA_CFDI33(handle, A(a, "NumeroPedimento"));
        });
        ForEach(c, "CuentaPredial", [handle](const pugi::xml_node& p) {
            VIRTUALXML_ADDCONCEPTOCUENTAPREDIAL_CFDI33(handle, A(p, "Numero"));
        });
    });
    // These are the document's totals by tax, apart from those of the lines. They are passed as
    // written, not summed from the lines, and a withholding here has only a tax and an amount.
    if (const pugi::xml_node taxes = Child(v, "Impuestos")) {
        VIRTUALXML_SETIMPUESTOSINFO_CFDI33(handle, A(taxes, "TotalImpuestosTrasladados"),
                                           A(taxes, "TotalImpuestosRetenidos"));
        ForEach(Child(taxes, "Retenciones"), "Retencion", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDRETENCION_CFDI33(handle, A(t, "Impuesto"), A(t, "Importe"));
        });
        ForEach(Child(taxes, "Traslados"), "Traslado", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDTRASLADO_CFDI33(handle, A(t, "Impuesto"), A(t, "TipoFactor"), A(t, "TasaOCuota"),
                                          A(t, "Importe"));
        });
    }
    const pugi::xml_node complement = Child(v, "Complemento");
    if (const pugi::xml_node local = Child(complement, "ImpuestosLocales")) {
        VIRTUALXML_SETIMPUESTOSLOCALESINFO(handle, A(local, "TotaldeRetenciones"), A(local, "TotaldeTraslados"));
        // RetencionesLocales and TrasladosLocales are no wrappers: each such element is one tax,
        // so the loops run directly over ImpuestosLocales.
        ForEach(local, "RetencionesLocales", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDIMPUESTOLOCALRETENIDO(handle, A(t, "ImpLocRetenido"), A(t, "TasadeRetencion"),
                                                A(t, "Importe"));
        });
        ForEach(local, "TrasladosLocales", [handle](const pugi::xml_node& t) {
            VIRTUALXML_ADDIMPUESTOLOCALTRASLADADO(handle, A(t, "ImpLocTrasladado"), A(t, "TasadeTraslado"),
                                                  A(t, "Importe"));
        });
    }
    // As with the lines, the related documents carry no payment identifier, so those of one
    // payment are added before the next SETPAGO call.
    ForEach(Child(complement, "Pagos"), "Pago", [handle](const pugi::xml_node& p) {
        VIRTUALXML_PAGOS10SETPAGO(handle, A(p, "FechaPago"), A(p, "FormaDePagoP"), A(p, "MonedaP"), A(p, "TipoCambioP"),
                                  A(p, "Monto"), A(p, "NumOperacion"), A(p, "RfcEmisorCtaOrd"), A(p, "NomBancoOrdExt"),
                                  A(p, "CtaOrdenante"), A(p, "RfcEmisorCtaBen"), A(p, "CtaBeneficiario"),
                                  A(p, "TipoCadPago"), A(p, "CertPago"), A(p, "CadPago"), A(p, "SelloPago"));
        ForEach(p, "DoctoRelacionado", [handle](const pugi::xml_node& d) {
            VIRTUALXML_PAGOS10ADDPAGODOCTORELACIONADO(handle, A(d, "IdDocumento"), A(d, "Serie"), A(d, "Folio"),
                                                      A(d, "MonedaDR"), A(d, "TipoCambioDR"), A(d, "MetodoDePagoDR"),
                                                      A(d, "NumParcialidad"), A(d, "ImpSaldoAnt"), A(d, "ImpPagado"),
                                                      A(d, "ImpSaldoInsoluto"));
        });
    });
}

}  // namespace UnsealedDocument
