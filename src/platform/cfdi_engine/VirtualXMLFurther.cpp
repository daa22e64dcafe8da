// Functions that exist so that every binding finds its function, without building anything here.
// Document calls mark their document, which is then refused when processed, naming the function;
// the rest do nothing and answer 0 or empty text.
#include "VirtualXML.h"

#include "DocumentRegistry.h"

using namespace cfdi;

namespace {

void unavailable(int handle, const char* function)
{
    withDocument(handle, [&](HandleEntry& e) {
        if (e.document.callProblem.empty())
            e.document.callProblem = std::string("La función ") + function +
                                     " no está disponible en este motor; el documento no puede emitirse con ella.";
    });
}

}  // namespace

#define VX_UNAVAILABLE(name, ...)                                                                                      \
    void VirtualXML_##name(int handle, __VA_ARGS__)                                                                    \
    {                                                                                                                  \
        unavailable(handle, "VirtualXML_" #name);                                                                      \
    }

extern "C" {

// This line becomes void VirtualXML_SetCiberSATInfo(int handle, VXText, VXText). C linkage leaves
// the parameter types out of the exported name, so a binding with another parameter list would
// still find the function; keep each list equal to what the bindings pass.
VX_UNAVAILABLE(SetCiberSATInfo, VXText, VXText)
VX_UNAVAILABLE(SetTralixInfo, VXText, VXText)
VX_UNAVAILABLE(SetFacturarEnLineaInfo, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(SetComprobanteInfo, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
               VXText, VXText, VXText)
VX_UNAVAILABLE(SetComprobanteCFDInfo, VXText, VXText)
VX_UNAVAILABLE(SetComprobanteInfoEx, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(SetComprobanteFecha, VXText)
VX_UNAVAILABLE(SetEmisorInfo, VXText, VXText)
VX_UNAVAILABLE(SetEmisorDomicilio, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(SetEmisorExpedidoEn, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(AddEmisorRegimenFiscal, VXText)
VX_UNAVAILABLE(SetReceptorInfo, VXText, VXText)
VX_UNAVAILABLE(SetReceptorDomicilio, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(AddConcepto, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(AddInformacionAduanera, VXText, VXText, VXText)
VX_UNAVAILABLE(AddinstEducativas, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(AddCuentaPredial, VXText)
VX_UNAVAILABLE(SetImpuestosInfo, VXText, VXText)
VX_UNAVAILABLE(AddRetencion, VXText, VXText)
VX_UNAVAILABLE(AddTraslado, VXText, VXText, VXText)
VX_UNAVAILABLE(AddDonatarias, VXText, VXText)
VX_UNAVAILABLE(AddConceptoComplementoIedu_cfdi33, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(AddConceptoParte_cfdi33, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(SetAddendaText_cfdi33, VXText)
VX_UNAVAILABLE(AddComplemento_cfdi33, VXText)
VX_UNAVAILABLE(SetAddenda_cfdi33, VXText)
VX_UNAVAILABLE(SetAddendaText, VXText)
VX_UNAVAILABLE(SetAddenda, VXText)
VX_UNAVAILABLE(AddComplemento, VXText)
VX_UNAVAILABLE(AddComplementoConcepto, VXText)
VX_UNAVAILABLE(AddNameSpace, VXText, VXText, VXText)
VX_UNAVAILABLE(SetCompleteXML, VXText)
VX_UNAVAILABLE(SetTimbreFiscalInfo, VXText, VXText)
VX_UNAVAILABLE(SetNomina, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
               VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(NominaSetPercepciones, VXText, VXText)
VX_UNAVAILABLE(NominaAddPercepcion, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(NominaSetDeducciones, VXText, VXText)
VX_UNAVAILABLE(NominaAddDeduccion, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(NominaAddIncapacidad, VXText, VXText, VXText)
VX_UNAVAILABLE(NominaAddHorasExtras, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(SetNomina12, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12SetEmisor, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12SetReceptor, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
               VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12AddSubContratacion, VXText, VXText)
VX_UNAVAILABLE(Nomina12SetPercepciones, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12AddPercepcion, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
               VXText)
VX_UNAVAILABLE(Nomina12SetJubilacionPensionRetiro, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12SetSeparacionIndemnizacion, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12AddOtroPago, VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12SetDeducciones, VXText, VXText)
VX_UNAVAILABLE(Nomina12AddDeduccion, VXText, VXText, VXText, VXText)
VX_UNAVAILABLE(Nomina12AddIncapacidad, VXText, VXText, VXText)

int VirtualXML_FirmaSellaDocto(int handle, VXText, VXText, VXText, VXText)
{
    // Written out by hand because the macro makes only void functions, while this one has a
    // result. It marks the document in the same way.
    unavailable(handle, "VirtualXML_FirmaSellaDocto");
    // The 0 comes back whether or not the mark was set.
    return 0;
}

void VirtualXML_Save(int, VXText) {}
int VirtualXML_Load(VXText)
{
    return 0;
}
void VirtualXML_ProcessFile(VXText) {}
int VirtualXML_CheckFile(VXText)
{
    return 0;
}
void VirtualXML_SetDllPath(int, VXText) {}
void VirtualXML_SetMetodo(int, VXText) {}
void VirtualXML_SetFlags(int, int) {}
void VirtualXML_GetValueInFile(int, int, VXText) {}
void VirtualXML_ShowValue(int, int, VXText) {}
void VirtualXML_GetValues(int, VXText, int) {}
VXText VirtualXML_GetTimeWithDelay(int, int)
{
    return "";
}
int VirtualXML_GetEmisorInfo(VXText, VXText, VXText, VXText)
{
    return 0;
}
int VirtualXML_CancelaUUID(VXText, VXText, VXText, VXText, VXText, VXText, VXText)
{
    return 0;
}
int VirtualXML_CerKeyMatch(int, VXText, VXText, VXText, VXText)
{
    return 0;
}

}  // extern "C"
