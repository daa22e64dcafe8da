// The C interface over the document registry: every text is decoded once on the way in, every
// call on an unknown handle does nothing, and no exception crosses the interface.
#include "VirtualXML.h"

#include "DocumentProcessor.h"
#include "DocumentRegistry.h"
#include "XmlText.h"

#include <initializer_list>

using namespace cfdi;

namespace {

template <std::size_t N>
void assign(Attributes<N>& target, std::initializer_list<VXText> texts)
{
    std::size_t i = 0;
    for (VXText t : texts)
        target[i++] = decodeInput(t);
}

// Runs work on the document of handle when the handle is known.
template <class Work>
void onDocument(int handle, Work work)
{
    withDocument(handle, [&](HandleEntry& entry) { work(entry.document); });
}

// Concept-level calls need a concept to apply to.
template <class Work>
void onLastConcept(int handle, const char* what, Work work)
{
    onDocument(handle, [&](Document& d) {
        if (d.concepts.empty()) {
            if (d.callProblem.empty())
                d.callProblem = std::string("Se indicó ") + what + " antes de agregar algún concepto.";
            return;
        }
        work(d.concepts.back());
    });
}

Attributes<conceptTax::Count> makeConceptTax(VXText base, VXText impuesto, VXText tipoFactor, VXText tasa,
                                             VXText importe)
{
    Attributes<conceptTax::Count> tax;
    assign(tax, {base, impuesto, tipoFactor, tasa, importe});
    return tax;
}

// One layout serves withheld and transferred local taxes: name at index 0, rate at 1, amount at 2.
// The caller picks the list and sets hasLocalTaxes.
Attributes<localTax::Count> makeLocalTax(VXText name, VXText rate, VXText amount)
{
    Attributes<localTax::Count> tax;
    assign(tax, {name, rate, amount});
    return tax;
}

// A file path is taken exactly as given: it is never XML text ("R&amp;D.xml" names that file).
std::string pathInput(VXText path)
{
    return path ? path : "";
}

const char* const kUnknownHandleStatus = VIRTUALXML_STATUS_UNKNOWN_HANDLE;
const char* const kUnknownHandleError = "HANDLE: El documento indicado no existe o ya fue liberado.";

}  // namespace

extern "C" {

int VirtualXML_New(VXText version)
{
    return openDocument(decodeInput(version));
}

void VirtualXML_SetVirtualPACInfo(int handle, VXText user, VXText password)
{
    withDocument(handle, [&](HandleEntry& e) {
        e.accountUser = decodeInput(user);
        e.accountPassword = password ? password : "";
    });
}

void VirtualXML_SetComprobanteInfo_cfdi33(int handle, VXText serie, VXText folio, VXText fecha, VXText formaPago,
                                          VXText condicionesDePago, VXText subTotal, VXText descuento, VXText moneda,
                                          VXText tipoCambio, VXText total, VXText tipoDeComprobante, VXText metodoPago,
                                          VXText lugarExpedicion, VXText confirmacion)
{
    onDocument(handle, [&](Document& d) {
        auto& c = d.comprobante;
        const std::pair<std::size_t, VXText> fields[] = {{comprobante::Serie, serie},
                                                         {comprobante::Folio, folio},
                                                         {comprobante::Fecha, fecha},
                                                         {comprobante::FormaPago, formaPago},
                                                         {comprobante::CondicionesDePago, condicionesDePago},
                                                         {comprobante::SubTotal, subTotal},
                                                         {comprobante::Descuento, descuento},
                                                         {comprobante::Moneda, moneda},
                                                         {comprobante::TipoCambio, tipoCambio},
                                                         {comprobante::Total, total},
                                                         {comprobante::TipoDeComprobante, tipoDeComprobante},
                                                         {comprobante::MetodoPago, metodoPago},
                                                         {comprobante::LugarExpedicion, lugarExpedicion},
                                                         {comprobante::Confirmacion, confirmacion}};
        for (const auto& [index, text] : fields)
            c[index] = decodeInput(text);
    });
}

void VirtualXML_SetCfdiRelacionados_cfdi33(int handle, VXText tipoRelacion)
{
    onDocument(handle, [&](Document& d) { d.relationType = decodeInput(tipoRelacion); });
}

void VirtualXML_AddCfdiRelacionado_cfdi33(int handle, VXText uuid)
{
    onDocument(handle, [&](Document& d) {
        std::string value = decodeInput(uuid);
        if (!value.empty())
            d.relatedUuids.push_back(std::move(value));
    });
}

void VirtualXML_SetEmisorInfo_cfdi33(int handle, VXText rfc, VXText nombre, VXText regimenFiscal)
{
    onDocument(handle, [&](Document& d) {
        d.hasIssuer = true;
        assign(d.issuer, {rfc, nombre, regimenFiscal});
    });
}

void VirtualXML_SetReceptorInfo_cfdi33(int handle, VXText rfc, VXText nombre, VXText residenciaFiscal,
                                       VXText numRegIdTrib, VXText usoCFDI)
{
    onDocument(handle, [&](Document& d) {
        d.hasReceiver = true;
        assign(d.receiver, {rfc, nombre, residenciaFiscal, numRegIdTrib, usoCFDI});
    });
}

void VirtualXML_AddConcepto_cfdi33(int handle, VXText claveProdServ, VXText noIdentificacion, VXText cantidad,
                                   VXText claveUnidad, VXText unidad, VXText descripcion, VXText valorUnitario,
                                   VXText importe, VXText descuento)
{
    onDocument(handle, [&](Document& d) {
        Concepto c;
        assign(c.attributes, {claveProdServ, noIdentificacion, cantidad, claveUnidad, unidad, descripcion,
                              valorUnitario, importe, descuento});
        d.concepts.push_back(std::move(c));
    });
}

void VirtualXML_AddConceptoTraslado_cfdi33(int handle, VXText base, VXText impuesto, VXText tipoFactor,
                                           VXText tasaOCuota, VXText importe)
{
    onLastConcept(handle, "un impuesto trasladado", [&](Concepto& c) {
        c.transfers.push_back(makeConceptTax(base, impuesto, tipoFactor, tasaOCuota, importe));
    });
}

void VirtualXML_AddConceptoRetencion_cfdi33(int handle, VXText base, VXText impuesto, VXText tipoFactor,
                                            VXText tasaOCuota, VXText importe)
{
    onLastConcept(handle, "un impuesto retenido", [&](Concepto& c) {
        c.withholdings.push_back(makeConceptTax(base, impuesto, tipoFactor, tasaOCuota, importe));
    });
}

void VirtualXML_AddConceptoInformacionAduanera_cfdi33(int handle, VXText numeroPedimento)
{
    onLastConcept(handle, "un número de pedimento", [&](Concepto& c) {
        std::string value = decodeInput(numeroPedimento);
        if (!value.empty())
            c.customsNumbers.push_back(std::move(value));
    });
}

void VirtualXML_AddConceptoCuentaPredial_cfdi33(int handle, VXText numero)
{
    onLastConcept(handle, "una cuenta predial", [&](Concepto& c) {
        c.hasPropertyAccount = true;
        c.propertyAccount = decodeInput(numero);
    });
}

void VirtualXML_SetImpuestosInfo_cfdi33(int handle, VXText totalImpuestosTrasladados, VXText totalImpuestosRetenidos)
{
    onDocument(handle, [&](Document& d) {
        d.hasTaxes = true;
        d.totalTransferred = decodeInput(totalImpuestosTrasladados);
        d.totalWithheld = decodeInput(totalImpuestosRetenidos);
    });
}

void VirtualXML_AddTraslado_cfdi33(int handle, VXText impuesto, VXText tipoFactor, VXText tasaOCuota, VXText importe)
{
    onDocument(handle, [&](Document& d) {
        d.hasTaxes = true;
        Attributes<documentTransfer::Count> tax;
        assign(tax, {impuesto, tipoFactor, tasaOCuota, importe});
        d.transfers.push_back(std::move(tax));
    });
}

void VirtualXML_AddRetencion_cfdi33(int handle, VXText impuesto, VXText importe)
{
    onDocument(handle, [&](Document& d) {
        d.hasTaxes = true;
        Attributes<documentWithholding::Count> tax;
        assign(tax, {impuesto, importe});
        d.withholdings.push_back(std::move(tax));
    });
}

void VirtualXML_Pagos10SetPago(int handle, VXText fechaPago, VXText formaDePagoP, VXText monedaP, VXText tipoCambioP,
                               VXText monto, VXText numOperacion, VXText rfcEmisorCtaOrd, VXText nomBancoOrdExt,
                               VXText ctaOrdenante, VXText rfcEmisorCtaBen, VXText ctaBeneficiario, VXText tipoCadPago,
                               VXText certPago, VXText cadPago, VXText selloPago)
{
    onDocument(handle, [&](Document& d) {
        d.hasPayments = true;
        Pago p;
        assign(p.attributes,
               {fechaPago, formaDePagoP, monedaP, tipoCambioP, monto, numOperacion, rfcEmisorCtaOrd, nomBancoOrdExt,
                ctaOrdenante, rfcEmisorCtaBen, ctaBeneficiario, tipoCadPago, certPago, cadPago, selloPago});
        d.payments.push_back(std::move(p));
    });
}

void VirtualXML_Pagos10AddPagoDoctoRelacionado(int handle, VXText idDocumento, VXText serie, VXText folio,
                                               VXText monedaDR, VXText tipoCambioDR, VXText metodoDePagoDR,
                                               VXText numParcialidad, VXText impSaldoAnt, VXText impPagado,
                                               VXText impSaldoInsoluto)
{
    onDocument(handle, [&](Document& d) {
        if (d.payments.empty()) {
            if (d.callProblem.empty())
                d.callProblem = "Se indicó un documento relacionado del pago antes de indicar el pago.";
            return;
        }
        Attributes<doctoRelacionado::Count> dr;
        assign(dr, {idDocumento, serie, folio, monedaDR, tipoCambioDR, metodoDePagoDR, numParcialidad, impSaldoAnt,
                    impPagado, impSaldoInsoluto});
        d.payments.back().documents.push_back(std::move(dr));
    });
}

void VirtualXML_SetPagos10(int handle)
{
    onDocument(handle, [](Document& d) { d.hasPayments = true; });
}

void VirtualXML_SetImpuestosLocalesInfo(int handle, VXText totaldeRetenciones, VXText totaldeTraslados)
{
    onDocument(handle, [&](Document& d) {
        d.hasLocalTaxes = true;
        d.localTaxes[localTaxes::TotaldeRetenciones] = decodeInput(totaldeRetenciones);
        d.localTaxes[localTaxes::TotaldeTraslados] = decodeInput(totaldeTraslados);
    });
}

void VirtualXML_AddImpuestoLocalRetenido(int handle, VXText impLocRetenido, VXText tasadeRetencion, VXText importe)
{
    onDocument(handle, [&](Document& d) {
        d.hasLocalTaxes = true;
        d.localWithheld.push_back(makeLocalTax(impLocRetenido, tasadeRetencion, importe));
    });
}

void VirtualXML_AddImpuestoLocalTrasladado(int handle, VXText impLocTrasladado, VXText tasadeTraslado, VXText importe)
{
    onDocument(handle, [&](Document& d) {
        d.hasLocalTaxes = true;
        d.localTransferred.push_back(makeLocalTax(impLocTrasladado, tasadeTraslado, importe));
    });
}

void VirtualXML_SetLogFile(int handle, VXText path)
{
    withDocument(handle, [&](HandleEntry& e) { e.logPath = pathInput(path); });
}

int VirtualXML_ProcesaDocumento(int handle, VXText cerPath, VXText keyPath, VXText keyPassword, VXText xmlPath)
{
    int result = 0;
    withDocument(handle, [&](HandleEntry& e) {
        ProcessRequest request;
        request.cerPath = pathInput(cerPath);
        request.keyPath = pathInput(keyPath);
        // The password is taken exactly as given: it is never XML text.
        request.keyPassword = keyPassword ? keyPassword : "";
        request.xmlPath = pathInput(xmlPath);
        request.logPath = e.logPath;
        request.accountUser = e.accountUser;
        request.accountPassword = e.accountPassword;
        try {
            result = processDocument(e.document, request, e.values);
        } catch (...) {
            e.values.clear();
            e.values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_INTERNAL;
            e.values[VIRTUALXML_VALUE_ERROR] = "INTERNO: Falla interna del motor; el documento no se timbró.";
            result = VIRTUALXML_NOT_STAMPED;
        }
    });
    return result;
}

VXText VirtualXML_GetValue(int handle, int number)
{
    static const char* const empty = "";
    const char* text = empty;
    const bool known = withDocument(handle, [&](HandleEntry& e) {
        const auto found = e.values.find(number);
        if (found != e.values.end())
            text = found->second.c_str();
    });
    if (!known && number == VIRTUALXML_VALUE_STATUS)
        return kUnknownHandleStatus;
    if (!known && number == VIRTUALXML_VALUE_ERROR)
        return kUnknownHandleError;
    return text;
}

void VirtualXML_Free(int handle)
{
    closeDocument(handle);
}

}  // extern "C"
