// The C entries that check typed values outside any document: one value against the schema
// facets, a tax rate against the catalogue, the issuer and the receiver against their RFCs, a
// payment's bank data against its form of payment and its values against the provider's rules.
#include "VirtualXML.h"

#include "ConceptChecks.h"
#include "Credentials.h"
#include "PartyChecks.h"
#include "PaymentChecks.h"
#include "SchemaFacets.h"
#include "XmlText.h"

extern "C" const char* VirtualXML_CheckValue(VXText element, VXText attribute, VXText value)
{
    try {
        const cfdi::Facet* facet = cfdi::findFacet(element ? element : "", attribute ? attribute : "");
        if (!facet)
            return "El atributo indicado no existe en el elemento indicado del CFDI 3.3 ni de sus complementos";
        return cfdi::facetRule(*facet, cfdi::decodeInput(value));
    } catch (...) {
        return "No se pudo revisar el valor";
    }
}

extern "C" const char* VirtualXML_CheckTaxRate(VXText impuesto, VXText tipoFactor, VXText tasaOCuota, int retencion)
{
    try {
        if (cfdi::rateInCatalogue(impuesto ? impuesto : "", tipoFactor ? tipoFactor : "", cfdi::decodeInput(tasaOCuota),
                                  retencion == 0))
            return nullptr;
        return "La tasa o cuota no está en el catálogo del SAT: IVA trasladado 0.000000, 0.080000 o 0.160000; "
               "IVA retenido de 0.000000 a 0.160000; ISR retenido de 0.000000 a 0.350000; IEPS las tasas fijas "
               "del catálogo o una cuota de 0.000000 a 43.770000";
    } catch (...) {
        return "No se pudo revisar la tasa";
    }
}

extern "C" const char* VirtualXML_CheckReceiver(VXText rfc, VXText residenciaFiscal, VXText numRegIdTrib,
                                                VXText usoCFDI)
{
    thread_local std::string explanation;
    try {
        const auto text = [](VXText v) { return cfdi::decodeInput(v); };
        const cfdi::Refusal r =
            cfdi::checkReceiver(text(rfc), text(residenciaFiscal), text(numRegIdTrib), text(usoCFDI));
        if (!r.refused())
            return nullptr;
        explanation = r.explanation;
        return explanation.c_str();
    } catch (...) {
        return "No se pudo revisar el receptor";
    }
}

extern "C" const char* VirtualXML_CheckIssuer(VXText cerPath, VXText rfc, VXText regimenFiscal)
{
    thread_local std::string explanation;
    try {
        const std::string issuer = cfdi::decodeInput(rfc);
        // The path is taken as given, as ProcesaDocumento takes it.
        const std::optional<std::string> holder = cfdi::certificateHolderRfc(cerPath ? cerPath : "");
        if (holder && *holder != issuer) {
            explanation = "El RFC del emisor (" + issuer + ") no es el RFC del certificado de sello (" +
                          (holder->empty() ? std::string("no indica ninguno") : *holder) + ").";
            return explanation.c_str();
        }
        const cfdi::Refusal r = cfdi::checkIssuer(issuer, cfdi::decodeInput(regimenFiscal));
        if (!r.refused())
            return nullptr;
        explanation = r.explanation;
        return explanation.c_str();
    } catch (...) {
        return "No se pudo revisar el emisor";
    }
}

extern "C" const char* VirtualXML_CheckPaymentForm(VXText formaDePagoP, VXText attribute, VXText value)
{
    try {
        const cfdi::BankFieldRule rule =
            cfdi::bankFieldRule(cfdi::decodeInput(formaDePagoP), attribute ? attribute : "");
        if (!rule.known)
            return "El atributo indicado no es un dato bancario ni del SPEI de un Pago";
        if (!rule.taken)
            return VIRTUALXML_FORM_DOES_NOT_TAKE;
        return !rule.fits || rule.fits(cfdi::decodeInput(value)) ? nullptr : rule.shapes;
    } catch (...) {
        return "No se pudo revisar el valor";
    }
}

extern "C" const char* VirtualXML_CheckPaymentRule(VXText element, VXText attribute, VXText value, VXText other,
                                                   VXText third)
{
    try {
        bool known = false;
        const char* code =
            cfdi::paymentRule(element ? element : "", attribute ? attribute : "", cfdi::decodeInput(value),
                              cfdi::decodeInput(other), cfdi::decodeInput(third), known);
        return known ? code : VIRTUALXML_NO_PAYMENT_RULE;
    } catch (...) {
        return "INTERNO";
    }
}
