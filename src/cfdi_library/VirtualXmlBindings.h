// The application's bindings to the CFDI library: one plain function per library function, named
// VIRTUALXML_ + the function's name in capitals (VIRTUALXML_ADDCONCEPTO_CFDI33 calls
// VirtualXML_AddConcepto_cfdi33). Each takes its arguments in the library's order, the document
// handle first: texts as QString (or const char *), the handle and value numbers as integers.
// Arguments left out go as null texts, numbers given for texts go as null texts, and arguments
// beyond those the function takes are ignored. Results: an integer for functions that return one,
// a copied QString for those that return text, nothing otherwise.
//
// A document, as the capture windows build it:
//   int h = VIRTUALXML_NEW("3.3");
//   VIRTUALXML_SETVIRTUALPACINFO(h, user, password);
//   VIRTUALXML_SETCOMPROBANTEINFO_CFDI33(h, serie, folio, fecha, ...14 texts);
//   ... issuer, receiver, concepts with their taxes, document taxes ...
//   VIRTUALXML_SETLOGFILE(h, logPath);
//   VIRTUALXML_PROCESADOCUMENTO(h, cerPath, keyPath, keyPassword, xmlPath);
//   if (VIRTUALXML_GETVALUE(h, VIRTUALXML_VALUE_STATUS).startsWith(VIRTUALXML_STATUS_OK))
//       { read the stamp's values (VirtualXMLValue) }
//   else { show the status, VIRTUALXML_VALUE_ERROR and the log }
//   VIRTUALXML_FREE(h);
// When the library or a function cannot be found, nothing is called for that document and values
// 1 and 2 say so (VIRTUALXML_STATUS_NO_LIBRARY, VIRTUALXML_STATUS_NO_FUNCTION), and the log file
// records it.
#pragma once

#include "cfdi_library/VirtualXmlArg.h"
#include "cfdi_library/VirtualXmlLibrary.h"
#include "platform/cfdi_engine/VirtualXML.h"

#include <array>
#include <tuple>
#include <utility>

namespace virtualxml_detail {

template <class Function>
struct Signature;
template <class Result, class... Params>
struct Signature<Result (*)(Params...)> {
    using ResultType = Result;
    using ParamTypes = std::tuple<Params...>;
    static constexpr std::size_t arity = sizeof...(Params);
};

template <class Param>
Param as(const VirtualXmlArg& arg)
{
    if constexpr (std::is_same_v<Param, int>)
        return arg.integer();
    else
        return arg.text();
}

template <class Function, std::size_t... I>
auto invoke(void* address, const std::array<VirtualXmlArg, sizeof...(I)>& args, std::index_sequence<I...>)
{
    using Params = typename Signature<Function>::ParamTypes;
    return reinterpret_cast<Function>(address)(as<std::tuple_element_t<I, Params>>(args[I])...);
}

// Calls the library function name, whose type is Function, with the caller's arguments fitted to it.
template <class Function, class... Given>
auto call(const char* name, const Given&... given)
{
    using S = Signature<Function>;
    using Result = typename S::ResultType;
    std::array<VirtualXmlArg, S::arity> args{};
    std::size_t i = 0;
    ((i < S::arity ? (void)(args[i] = VirtualXmlArg(given)) : (void)0, ++i), ...);
    int handle = 0;
    if constexpr (S::arity > 0 && std::is_same_v<std::tuple_element_t<0, typename S::ParamTypes>, int>)
        handle = args[0].integer();
    void* address = VirtualXmlLibrary::instance().function(name, handle);
    if constexpr (std::is_void_v<Result>) {
        if (address)
            invoke<Function>(address, args, std::make_index_sequence<S::arity>{});
    } else if constexpr (std::is_same_v<Result, int>) {
        return address ? invoke<Function>(address, args, std::make_index_sequence<S::arity>{}) : 0;
    } else {
        const char* text = address ? invoke<Function>(address, args, std::make_index_sequence<S::arity>{}) : nullptr;
        return text ? QString::fromUtf8(text) : QString();
    }
}

}  // namespace virtualxml_detail

#define TALMIRA_VIRTUALXML_BINDING(UPPER, Name)                                                                        \
    template <class... Given>                                                                                          \
    inline auto VIRTUALXML_##UPPER(const Given&... given)                                                              \
    {                                                                                                                  \
        return virtualxml_detail::call<decltype(&::VirtualXML_##Name)>("VirtualXML_" #Name, given...);                 \
    }

// ---- The calls of every document ------------------------------------------------------------

// Starts a document: VIRTUALXML_NEW("3.3") gives its handle (0 when the library is missing).
TALMIRA_VIRTUALXML_BINDING(NEW, New)
TALMIRA_VIRTUALXML_BINDING(SETVIRTUALPACINFO, SetVirtualPACInfo)
TALMIRA_VIRTUALXML_BINDING(SETCOMPROBANTEINFO_CFDI33, SetComprobanteInfo_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETCFDIRELACIONADOS_CFDI33, SetCfdiRelacionados_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCFDIRELACIONADO_CFDI33, AddCfdiRelacionado_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETEMISORINFO_CFDI33, SetEmisorInfo_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETRECEPTORINFO_CFDI33, SetReceptorInfo_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTO_CFDI33, AddConcepto_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTOTRASLADO_CFDI33, AddConceptoTraslado_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTORETENCION_CFDI33, AddConceptoRetencion_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTOINFORMACIONADUANERA_CFDI33, AddConceptoInformacionAduanera_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTOCUENTAPREDIAL_CFDI33, AddConceptoCuentaPredial_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETIMPUESTOSINFO_CFDI33, SetImpuestosInfo_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDTRASLADO_CFDI33, AddTraslado_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDRETENCION_CFDI33, AddRetencion_cfdi33)
TALMIRA_VIRTUALXML_BINDING(PAGOS10SETPAGO, Pagos10SetPago)
TALMIRA_VIRTUALXML_BINDING(PAGOS10ADDPAGODOCTORELACIONADO, Pagos10AddPagoDoctoRelacionado)

// Names the document's log and keeps the path, so that the layer's own failures are logged too.
template <class... Given>
inline void VIRTUALXML_SETLOGFILE(int handle, const Given&... given)
{
    if constexpr (sizeof...(Given) > 0) {
        const VirtualXmlArg path(std::get<0>(std::forward_as_tuple(given...)));
        VirtualXmlLibrary::instance().rememberLogPath(handle, QString::fromUtf8(path.text()));
    }
    virtualxml_detail::call<decltype(&::VirtualXML_SetLogFile)>("VirtualXML_SetLogFile", handle, given...);
}

// Seals, stamps and writes the XML. A document that met a missing function is not processed:
// its status tells why and its log records it.
template <class... Given>
inline int VIRTUALXML_PROCESADOCUMENTO(int handle, const Given&... given)
{
    VirtualXmlLibrary& library = VirtualXmlLibrary::instance();
    int result = 0;
    if (!library.hasProblem(handle))
        result = virtualxml_detail::call<decltype(&::VirtualXML_ProcesaDocumento)>("VirtualXML_ProcesaDocumento",
                                                                                   handle, given...);
    if (library.hasProblem(handle))
        library.writeProblemToLog(handle);
    return result;
}

// Value `number` of the document (copied); the layer's own status and explanation for a
// document that met a missing library or function.
inline QString VIRTUALXML_GETVALUE(int handle, int number)
{
    VirtualXmlLibrary& library = VirtualXmlLibrary::instance();
    const auto layerValue = [&] {
        return number == VIRTUALXML_VALUE_STATUS ? library.layerStatus(handle) : library.layerError(handle);
    };
    const bool layerOwns = number == VIRTUALXML_VALUE_STATUS || number == VIRTUALXML_VALUE_ERROR;
    if (layerOwns && library.hasProblem(handle))
        return layerValue();
    const QString text =
        virtualxml_detail::call<decltype(&::VirtualXML_GetValue)>("VirtualXML_GetValue", handle, number);
    if (layerOwns && library.hasProblem(handle))
        return layerValue();
    return text;
}

inline void VIRTUALXML_FREE(int handle)
{
    virtualxml_detail::call<decltype(&::VirtualXML_Free)>("VirtualXML_Free", handle);
    VirtualXmlLibrary::instance().forget(handle);
}

// Checks one typed value against the schema facets of an attribute before any document is
// built: VIRTUALXML_CHECKVALUE("Concepto", "Unidad", text) is empty when the value passes (or the
// library is missing), else the plain Spanish rule it breaks.
TALMIRA_VIRTUALXML_BINDING(CHECKVALUE, CheckValue)
// The same before a tax is handed on: VIRTUALXML_CHECKTAXRATE("002", "Tasa", "0.160000", 0) is
// empty when the rate is in the authority's catalogue (transfer 0, withholding 1).
TALMIRA_VIRTUALXML_BINDING(CHECKTAXRATE, CheckTaxRate)
// And before the receiver is handed on: VIRTUALXML_CHECKRECEIVER(rfc, residence, taxId, use) is empty
// when the receiver passes (use against the kind of person, foreign residence and tax id).
TALMIRA_VIRTUALXML_BINDING(CHECKRECEIVER, CheckReceiver)
// And the issuer: VIRTUALXML_CHECKISSUER(certificatePath, rfc, regime) is empty when the RFC is the
// certificate's and the regime fits it.
TALMIRA_VIRTUALXML_BINDING(CHECKISSUER, CheckIssuer)
// And a payment's bank and SPEI data against its form of payment:
// VIRTUALXML_CHECKPAYMENTFORM("03", "CtaOrdenante", account) is empty when the form takes the
// account and the account fits it; VIRTUALXML_FORM_DOES_NOT_TAKE when the form takes no such data
// (an empty value asks only that, and gives the shapes of a value the form takes).
TALMIRA_VIRTUALXML_BINDING(CHECKPAYMENTFORM, CheckPaymentForm)
// And a payment's values against the provider's rules sealing applies:
// VIRTUALXML_CHECKPAYMENTRULE("DoctoRelacionado", "ImpPagado", paid, balance) is empty when the
// rule holds, else the code sealing would refuse it with ("CRP226").
TALMIRA_VIRTUALXML_BINDING(CHECKPAYMENTRULE, CheckPaymentRule)

// ---- Local taxes (implocal 1.0): totals (withheld, transferred), then entries (name, rate in
// percent with two decimals, amount) ---------------------------------------------------------
TALMIRA_VIRTUALXML_BINDING(SETIMPUESTOSLOCALESINFO, SetImpuestosLocalesInfo)
TALMIRA_VIRTUALXML_BINDING(ADDIMPUESTOLOCALRETENIDO, AddImpuestoLocalRetenido)
TALMIRA_VIRTUALXML_BINDING(ADDIMPUESTOLOCALTRASLADADO, AddImpuestoLocalTrasladado)

// ---- Further functions of the library ----------------------------------------------------------
TALMIRA_VIRTUALXML_BINDING(SETCIBERSATINFO, SetCiberSATInfo)
TALMIRA_VIRTUALXML_BINDING(SETTRALIXINFO, SetTralixInfo)
TALMIRA_VIRTUALXML_BINDING(SETFACTURARENLINEAINFO, SetFacturarEnLineaInfo)
TALMIRA_VIRTUALXML_BINDING(SETCOMPROBANTEINFO, SetComprobanteInfo)
TALMIRA_VIRTUALXML_BINDING(SETCOMPROBANTECFDINFO, SetComprobanteCFDInfo)
TALMIRA_VIRTUALXML_BINDING(SETCOMPROBANTEINFOEX, SetComprobanteInfoEx)
TALMIRA_VIRTUALXML_BINDING(SETCOMPROBANTEFECHA, SetComprobanteFecha)
TALMIRA_VIRTUALXML_BINDING(SETEMISORINFO, SetEmisorInfo)
TALMIRA_VIRTUALXML_BINDING(SETEMISORDOMICILIO, SetEmisorDomicilio)
TALMIRA_VIRTUALXML_BINDING(SETEMISOREXPEDIDOEN, SetEmisorExpedidoEn)
TALMIRA_VIRTUALXML_BINDING(ADDEMISORREGIMENFISCAL, AddEmisorRegimenFiscal)
TALMIRA_VIRTUALXML_BINDING(SETRECEPTORINFO, SetReceptorInfo)
TALMIRA_VIRTUALXML_BINDING(SETRECEPTORDOMICILIO, SetReceptorDomicilio)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTO, AddConcepto)
TALMIRA_VIRTUALXML_BINDING(ADDINFORMACIONADUANERA, AddInformacionAduanera)
TALMIRA_VIRTUALXML_BINDING(ADDINSTEDUCATIVAS, AddinstEducativas)
TALMIRA_VIRTUALXML_BINDING(ADDCUENTAPREDIAL, AddCuentaPredial)
TALMIRA_VIRTUALXML_BINDING(SETIMPUESTOSINFO, SetImpuestosInfo)
TALMIRA_VIRTUALXML_BINDING(ADDRETENCION, AddRetencion)
TALMIRA_VIRTUALXML_BINDING(ADDTRASLADO, AddTraslado)
TALMIRA_VIRTUALXML_BINDING(ADDDONATARIAS, AddDonatarias)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTOCOMPLEMENTOIEDU_CFDI33, AddConceptoComplementoIedu_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCONCEPTOPARTE_CFDI33, AddConceptoParte_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETADDENDATEXT_CFDI33, SetAddendaText_cfdi33)
TALMIRA_VIRTUALXML_BINDING(ADDCOMPLEMENTO_CFDI33, AddComplemento_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETADDENDA_CFDI33, SetAddenda_cfdi33)
TALMIRA_VIRTUALXML_BINDING(SETPAGOS10, SetPagos10)
TALMIRA_VIRTUALXML_BINDING(FIRMASELLADOCTO, FirmaSellaDocto)
TALMIRA_VIRTUALXML_BINDING(SETADDENDATEXT, SetAddendaText)
TALMIRA_VIRTUALXML_BINDING(SETADDENDA, SetAddenda)
TALMIRA_VIRTUALXML_BINDING(ADDCOMPLEMENTO, AddComplemento)
TALMIRA_VIRTUALXML_BINDING(ADDCOMPLEMENTOCONCEPTO, AddComplementoConcepto)
TALMIRA_VIRTUALXML_BINDING(ADDNAMESPACE, AddNameSpace)
TALMIRA_VIRTUALXML_BINDING(SETCOMPLETEXML, SetCompleteXML)
TALMIRA_VIRTUALXML_BINDING(SETTIMBREFISCALINFO, SetTimbreFiscalInfo)
TALMIRA_VIRTUALXML_BINDING(SAVE, Save)
TALMIRA_VIRTUALXML_BINDING(LOAD, Load)
TALMIRA_VIRTUALXML_BINDING(PROCESSFILE, ProcessFile)
TALMIRA_VIRTUALXML_BINDING(CHECKFILE, CheckFile)
TALMIRA_VIRTUALXML_BINDING(SETDLLPATH, SetDllPath)
TALMIRA_VIRTUALXML_BINDING(SETMETODO, SetMetodo)
TALMIRA_VIRTUALXML_BINDING(SETFLAGS, SetFlags)
TALMIRA_VIRTUALXML_BINDING(GETVALUEINFILE, GetValueInFile)
TALMIRA_VIRTUALXML_BINDING(SHOWVALUE, ShowValue)
TALMIRA_VIRTUALXML_BINDING(GETVALUES, GetValues)
TALMIRA_VIRTUALXML_BINDING(GETTIMEWITHDELAY, GetTimeWithDelay)
TALMIRA_VIRTUALXML_BINDING(GETEMISORINFO, GetEmisorInfo)
TALMIRA_VIRTUALXML_BINDING(CANCELAUUID, CancelaUUID)
TALMIRA_VIRTUALXML_BINDING(CERKEYMATCH, CerKeyMatch)
TALMIRA_VIRTUALXML_BINDING(SETNOMINA, SetNomina)
TALMIRA_VIRTUALXML_BINDING(NOMINASETPERCEPCIONES, NominaSetPercepciones)
TALMIRA_VIRTUALXML_BINDING(NOMINAADDPERCEPCION, NominaAddPercepcion)
TALMIRA_VIRTUALXML_BINDING(NOMINASETDEDUCCIONES, NominaSetDeducciones)
TALMIRA_VIRTUALXML_BINDING(NOMINAADDDEDUCCION, NominaAddDeduccion)
TALMIRA_VIRTUALXML_BINDING(NOMINAADDINCAPACIDAD, NominaAddIncapacidad)
TALMIRA_VIRTUALXML_BINDING(NOMINAADDHORASEXTRAS, NominaAddHorasExtras)
TALMIRA_VIRTUALXML_BINDING(SETNOMINA12, SetNomina12)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETEMISOR, Nomina12SetEmisor)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETRECEPTOR, Nomina12SetReceptor)
TALMIRA_VIRTUALXML_BINDING(NOMINA12ADDSUBCONTRATACION, Nomina12AddSubContratacion)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETPERCEPCIONES, Nomina12SetPercepciones)
TALMIRA_VIRTUALXML_BINDING(NOMINA12ADDPERCEPCION, Nomina12AddPercepcion)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETJUBILACIONPENSIONRETIRO, Nomina12SetJubilacionPensionRetiro)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETSEPARACIONINDEMNIZACION, Nomina12SetSeparacionIndemnizacion)
TALMIRA_VIRTUALXML_BINDING(NOMINA12ADDOTROPAGO, Nomina12AddOtroPago)
TALMIRA_VIRTUALXML_BINDING(NOMINA12SETDEDUCCIONES, Nomina12SetDeducciones)
TALMIRA_VIRTUALXML_BINDING(NOMINA12ADDDEDUCCION, Nomina12AddDeduccion)
TALMIRA_VIRTUALXML_BINDING(NOMINA12ADDINCAPACIDAD, Nomina12AddIncapacidad)

#undef TALMIRA_VIRTUALXML_BINDING
