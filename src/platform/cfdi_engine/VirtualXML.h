// VirtualXML: the CFDI engine's C interface.
//
// One document per handle: VirtualXML_New starts it, the setters fill it, VirtualXML_ProcesaDocumento
// validates, seals, has it stamped and writes the stamped XML (and its QR image beside it, the XML
// path + ".png"); VirtualXML_GetValue reads the results back and VirtualXML_Free releases it.
//
// Conventions of every function:
// - Texts are UTF-8, zero-terminated. A null pointer or an empty text leaves the attribute out.
//   The five predefined XML entities in a text are decoded first, so a caller that escapes a
//   value itself gets the same document as one that does not; every value is escaped once, when
//   the XML is written. File paths (certificate, key, XML, log) and the key password are taken
//   exactly as given, never decoded.
// - Concept-level calls (taxes, customs number, property-tax account) apply to the concept added
//   last; related documents of a payment to the payment set last.
// - A call with an unknown or released handle does nothing. No call crashes on bad input: every
//   failure ends as a status (value 1) that does not begin with "VIRTUALXML_OK", an explanation
//   (value 2) and a line in the log file; on failure no XML is written. A stamp once made is never
//   discarded: see VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN.
// - All functions use the C calling convention.
#ifndef VIRTUALXML_H
#define VIRTUALXML_H

#if defined(_WIN32)
#if defined(VIRTUALXML_BUILD)
#define VIRTUALXML_API __declspec(dllexport)
#else
#define VIRTUALXML_API __declspec(dllimport)
#endif
#define VIRTUALXML_CALL __cdecl
#else
#define VIRTUALXML_API __attribute__((visibility("default")))
#define VIRTUALXML_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef const char* VXText;

/* ---- Values and status texts ------------------------------------------------------------- */

/* Numbers of VirtualXML_GetValue. Every number not listed gives empty text. */
enum VirtualXMLValue {
    VIRTUALXML_VALUE_STATUS = 1,                 /* one of the VIRTUALXML_STATUS_ texts below */
    VIRTUALXML_VALUE_ERROR = 2,                  /* explanation of any status but VIRTUALXML_STATUS_OK */
    VIRTUALXML_VALUE_CERTIFICATE_NUMBER = 3,     /* issuer's certificate number (NoCertificado) */
    VIRTUALXML_VALUE_SEAL = 4,                   /* Sello */
    VIRTUALXML_VALUE_ORIGINAL_STRING = 5,        /* original string of the CFDI */
    VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER = 6, /* NoCertificadoSAT */
    VIRTUALXML_VALUE_SAT_SEAL = 7,               /* SelloSAT */
    VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING = 8,  /* original string of the stamp */
    VIRTUALXML_VALUE_UUID = 9,
    VIRTUALXML_VALUE_STAMP_DATE = 10,  /* FechaTimbrado */
    VIRTUALXML_VALUE_STAMP_COUNT = 14, /* stamps counted by the provider */
    VIRTUALXML_VALUE_PROVIDER_NAME = 18,
    VIRTUALXML_VALUE_PROVIDER_RFC = 20, /* RfcProvCertif */
    VIRTUALXML_VALUE_STAMPED_XML = 21   /* the stamped XML, as written or as it was to be written */
};

/* Status texts (value 1). A refusal is VIRTUALXML_STATUS_ERROR, a space and a code: the tax
   authority's code ("VIRTUALXML_ERROR CFDI33107") or the engine's own ("VIRTUALXML_ERROR LLAVE");
   its explanation (value 2) begins with the same code. */
#define VIRTUALXML_STATUS_OK "VIRTUALXML_OK"
#define VIRTUALXML_STATUS_ERROR "VIRTUALXML_ERROR"
/* The handle is unknown or was released. */
#define VIRTUALXML_STATUS_UNKNOWN_HANDLE VIRTUALXML_STATUS_ERROR " HANDLE"
/* The engine failed inside; the document was not stamped. */
#define VIRTUALXML_STATUS_INTERNAL VIRTUALXML_STATUS_ERROR " INTERNO"
/* Refused before stamping: a stamped XML is already at the path given, and it is never replaced. */
#define VIRTUALXML_STATUS_XML_EXISTS VIRTUALXML_STATUS_ERROR " XML_EXISTENTE"
/* Neither success nor refusal: the document WAS stamped, but its XML file could not be written.
   Every value of the stamp is there, the stamped XML text too (VIRTUALXML_VALUE_STAMPED_XML);
   value 2 says why the file was not written. The caller keeps the stamp and writes the file
   again; the document is not stamped twice. */
#define VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN "VIRTUALXML_TIMBRADO_SIN_ARCHIVO"

/* Results of VirtualXML_ProcesaDocumento; value 1 tells the same. */
enum VirtualXMLProcessResult {
    VIRTUALXML_NOT_STAMPED = 0,
    VIRTUALXML_STAMPED = 1,            /* VIRTUALXML_STATUS_OK */
    VIRTUALXML_STAMPED_NOT_WRITTEN = 2 /* VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN */
};

/* ---- Documents (CFDI 3.3) ---------------------------------------------------------------- */

/* Starts a document of the given CFDI version ("3.3") and returns its handle (above 0). */
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_New(VXText version);
/* Stamping account: user name and password. */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetVirtualPACInfo(int handle, VXText user, VXText password);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetComprobanteInfo_cfdi33(
    int handle, VXText serie, VXText folio, VXText fecha, VXText formaPago, VXText condicionesDePago, VXText subTotal,
    VXText descuento, VXText moneda, VXText tipoCambio, VXText total, VXText tipoDeComprobante, VXText metodoPago,
    VXText lugarExpedicion, VXText confirmacion);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetCfdiRelacionados_cfdi33(int handle, VXText tipoRelacion);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddCfdiRelacionado_cfdi33(int handle, VXText uuid);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetEmisorInfo_cfdi33(int handle, VXText rfc, VXText nombre,
                                                                    VXText regimenFiscal);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetReceptorInfo_cfdi33(int handle, VXText rfc, VXText nombre,
                                                                      VXText residenciaFiscal, VXText numRegIdTrib,
                                                                      VXText usoCFDI);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConcepto_cfdi33(int handle, VXText claveProdServ,
                                                                  VXText noIdentificacion, VXText cantidad,
                                                                  VXText claveUnidad, VXText unidad, VXText descripcion,
                                                                  VXText valorUnitario, VXText importe,
                                                                  VXText descuento);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoTraslado_cfdi33(int handle, VXText base, VXText impuesto,
                                                                          VXText tipoFactor, VXText tasaOCuota,
                                                                          VXText importe);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoRetencion_cfdi33(int handle, VXText base, VXText impuesto,
                                                                           VXText tipoFactor, VXText tasaOCuota,
                                                                           VXText importe);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoInformacionAduanera_cfdi33(int handle,
                                                                                     VXText numeroPedimento);
/* Property-tax account of the last concept; an empty number is refused when the document is processed. */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoCuentaPredial_cfdi33(int handle, VXText numero);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetImpuestosInfo_cfdi33(int handle, VXText totalImpuestosTrasladados,
                                                                       VXText totalImpuestosRetenidos);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddTraslado_cfdi33(int handle, VXText impuesto, VXText tipoFactor,
                                                                  VXText tasaOCuota, VXText importe);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddRetencion_cfdi33(int handle, VXText impuesto, VXText importe);
/* Payments complement (Pagos 1.0): one call per payment, then its paid documents. */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Pagos10SetPago(
    int handle, VXText fechaPago, VXText formaDePagoP, VXText monedaP, VXText tipoCambioP, VXText monto,
    VXText numOperacion, VXText rfcEmisorCtaOrd, VXText nomBancoOrdExt, VXText ctaOrdenante, VXText rfcEmisorCtaBen,
    VXText ctaBeneficiario, VXText tipoCadPago, VXText certPago, VXText cadPago, VXText selloPago);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Pagos10AddPagoDoctoRelacionado(
    int handle, VXText idDocumento, VXText serie, VXText folio, VXText monedaDR, VXText tipoCambioDR,
    VXText metodoDePagoDR, VXText numParcialidad, VXText impSaldoAnt, VXText impPagado, VXText impSaldoInsoluto);
/* Local taxes complement (implocal 1.0). The totals are optional: when not set they are the sums
   of the entries. Rates are percentages with two decimals ("2.50"). */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetImpuestosLocalesInfo(int handle, VXText totaldeRetenciones,
                                                                       VXText totaldeTraslados);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddImpuestoLocalRetenido(int handle, VXText impLocRetenido,
                                                                        VXText tasadeRetencion, VXText importe);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddImpuestoLocalTrasladado(int handle, VXText impLocTrasladado,
                                                                          VXText tasadeTraslado, VXText importe);

VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetLogFile(int handle, VXText path);
/* Validates, seals with the certificate (.cer, DER X.509) and the private key (.key, encrypted
   PKCS#8 DER) opened with its password, stamps and writes the stamped XML to xmlPath. A stamped
   XML already at xmlPath is never replaced (VIRTUALXML_STATUS_XML_EXISTS, before stamping).
   Returns a VirtualXMLProcessResult. */
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_ProcesaDocumento(int handle, VXText cerPath, VXText keyPath,
                                                               VXText keyPassword, VXText xmlPath);
/* Values after processing, numbered by VirtualXMLValue. The text stays valid until the next call
   on the handle. */
VIRTUALXML_API VXText VIRTUALXML_CALL VirtualXML_GetValue(int handle, int number);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Free(int handle);

/* ---- Checking one value before a document is built --------------------------------------
   NULL when value passes the schema facets of attribute in element (the element's local name:
   "Comprobante", "Emisor", "Receptor", "Concepto", "Traslado", "Retencion", "CuentaPredial",
   "Pago", "DoctoRelacionado"...), else a static plain Spanish rule that names the attribute
   ("Unidad: máximo 20 caracteres", "Descripcion no puede contener |"). An empty value is an
   attribute left out: it passes unless the attribute is required. The value is read as the
   setters read it (entities decoded). The same facets are checked before a document is sealed. */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckValue(VXText element, VXText attribute, VXText value);
/* Checks one tax of a concept against the authority's catalogue of rates and quotas before any
   document is built: impuesto "001" ISR, "002" IVA, "003" IEPS; tipoFactor "Tasa" or "Cuota";
   tasaOCuota with six decimals; retencion 0 for a transfer, 1 for a withholding. NULL when the
   catalogue has it, else the plain Spanish rule it breaks (the same rule sealing applies). */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckTaxRate(VXText impuesto, VXText tipoFactor,
                                                                   VXText tasaOCuota, int retencion);
/* Checks the receiver as it will go into Receptor before any document is built: the use of the
   document against the kind of person the RFC names (deductions D01-D10 only for a person's RFC of
   13 characters), ResidenciaFiscal (a country of the catalogue c_Pais, never MEX) and NumRegIdTrib
   only with the generic foreign RFC XEXX010101000, NumRegIdTrib only with ResidenciaFiscal. Empty values are attributes
   left out. NULL when it passes, else the plain Spanish rule it breaks (the same rule sealing applies), valid until the
   next call on the same thread. */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckReceiver(VXText rfc, VXText residenciaFiscal,
                                                                    VXText numRegIdTrib, VXText usoCFDI);
/* Checks the issuer before any document is built: the RFC must be the one in the seal certificate
   at cerPath (a path taken as given; a certificate that cannot be read is left to the sealing,
   which says why), and the regime (empty: not checked) must fit the kind of person the RFC names.
   NULL when it passes, else the plain Spanish rule it breaks, valid until the next call on the
   same thread. */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckIssuer(VXText cerPath, VXText rfc, VXText regimenFiscal);
/* Checks one bank or SPEI attribute of a Pago against its form of payment (formaDePagoP, "03")
   before any document is built: RfcEmisorCtaOrd, NomBancoOrdExt, CtaOrdenante (the ordering
   account's data), RfcEmisorCtaBen, CtaBeneficiario (the beneficiary account's), TipoCadPago,
   CertPago, CadPago, SelloPago (the SPEI payment chain). NULL when the form takes the attribute
   and the value fits it; the values of the accounts (shapes that depend on the form) and of
   CertPago and SelloPago (base 64 and nothing else) are looked at, those of the others are the
   facets' (VirtualXML_CheckValue). Else a static text: VIRTUALXML_FORM_DOES_NOT_TAKE when the form
   does not take the attribute, whatever the value (an empty value asks just that); the values the
   form takes, as a message says them ("10, 16 o 18 dígitos"), when the value does not fit (an
   empty value fits none of them, so that it asks for them); or a text saying that the attribute
   is not one of those. The same table applies when the document is sealed. */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckPaymentForm(VXText formaDePagoP, VXText attribute,
                                                                       VXText value);
#define VIRTUALXML_FORM_DOES_NOT_TAKE "La forma de pago no lleva este dato"
/* Checks one of the provider's rules of a payment receipt on given values before any document is
   built, each the same rule sealing applies with the same code. The rule is named by the
   attribute it concerns (element, attribute), value is that attribute's, other and third those
   it is weighed against (NULL where the rule weighs none):
     "Pago" "FormaDePagoP"   a form of payment, never 99 (por definir)                   CRP201
     "Pago" "MonedaP"        a payment's currency, never XXX                             CRP202
     "Pago" "TipoCambioP"    its exchange rate; other: MonedaP. Required in a currency
                             other than MXN (CRP203), never in MXN (CRP204), and above
                             0.000001 (TIPOCAMBIO)
     "Pago" "Monto"          the amount, above zero                                      CRP207
     "Pago" "NomBancoOrdExt" the ordering bank's name; other: RfcEmisorCtaOrd. Required
                             when that RFC is the foreign one, XEXX010101000             CRP211
     "Pago" "CertPago", "CadPago", "SelloPago"  a SPEI value; other: TipoCadPago. Each
                             required with it (CRP227, CRP229, CRP231), none without it
                             (CRP228, CRP230, CRP232)
     "DoctoRelacionado" "MonedaDR"    a paid document's currency, never XXX              CRP217
     "DoctoRelacionado" "TipoCambioDR" its exchange rate; other: MonedaDR, third: MonedaP.
                             Required when the currencies differ (CRP218), never when
                             they are the same (CRP219), "1" for a document in MXN paid
                             in another currency (CRP220)
     "DoctoRelacionado" "ImpSaldoAnt" the balance before, above zero                     CRP221
     "DoctoRelacionado" "ImpPagado"   the amount paid, above zero (CRP223); other:
                             ImpSaldoAnt, which it may not exceed (CRP226)
     "CfdiRelacionados" "TipoRelacion" the relation of a payment receipt: only 04        RELACION
   Empty values are attributes left out (an empty TipoCambioP in MXN, ImpSaldoAnt or ImpPagado
   holds; Monto is required, and an empty one is not above zero); the values are read as the
   setters read them and are expected to pass their facets (VirtualXML_CheckValue) first, a
   number the facets refuse counting as zero. Each rule is asked alone (MonedaP XXX is not looked
   at when its rate is asked). NULL when the rule holds, else the static code of the refusal
   ("CRP226"); VIRTUALXML_NO_PAYMENT_RULE when no rule above concerns the attribute. */
VIRTUALXML_API const char* VIRTUALXML_CALL VirtualXML_CheckPaymentRule(VXText element, VXText attribute, VXText value,
                                                                       VXText other, VXText third);
#define VIRTUALXML_NO_PAYMENT_RULE "SIN_REGLA"

/* ---- Further functions ---------------------------------------------------------------------
   They exist so that every binding of the application finds its function. None of them builds a
   part of a CFDI 3.3 document here: a document that receives one of the document calls below is
   refused when processed, saying which function is not available; the others do nothing and
   return 0 or empty text. */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetCiberSATInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetTralixInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetFacturarEnLineaInfo(int, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetComprobanteInfo(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                  VXText, VXText, VXText, VXText, VXText, VXText,
                                                                  VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetComprobanteCFDInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetComprobanteInfoEx(int, VXText, VXText, VXText, VXText, VXText,
                                                                    VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetComprobanteFecha(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetEmisorInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetEmisorDomicilio(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                  VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetEmisorExpedidoEn(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                   VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddEmisorRegimenFiscal(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetReceptorInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetReceptorDomicilio(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                    VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConcepto(int, VXText, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddInformacionAduanera(int, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddinstEducativas(int, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddCuentaPredial(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetImpuestosInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddRetencion(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddTraslado(int, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddDonatarias(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoComplementoIedu_cfdi33(int, VXText, VXText, VXText, VXText,
                                                                                 VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddConceptoParte_cfdi33(int, VXText, VXText, VXText, VXText, VXText,
                                                                       VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetAddendaText_cfdi33(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddComplemento_cfdi33(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetAddenda_cfdi33(int, VXText);
/* Announces the payments complement; VirtualXML_Pagos10SetPago alone does the same. */
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetPagos10(int);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_FirmaSellaDocto(int, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetAddendaText(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetAddenda(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddComplemento(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddComplementoConcepto(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_AddNameSpace(int, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetCompleteXML(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetTimbreFiscalInfo(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Save(int, VXText);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_Load(VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_ProcessFile(VXText);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_CheckFile(VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetDllPath(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetMetodo(int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetFlags(int, int);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_GetValueInFile(int, int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_ShowValue(int, int, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_GetValues(int, VXText, int);
VIRTUALXML_API VXText VIRTUALXML_CALL VirtualXML_GetTimeWithDelay(int, int);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_GetEmisorInfo(VXText, VXText, VXText, VXText);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_CancelaUUID(VXText, VXText, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API int VIRTUALXML_CALL VirtualXML_CerKeyMatch(int, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetNomina(int, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
                                                         VXText, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
                                                         VXText, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaSetPercepciones(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaAddPercepcion(int, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaSetDeducciones(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaAddDeduccion(int, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaAddIncapacidad(int, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_NominaAddHorasExtras(int, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_SetNomina12(int, VXText, VXText, VXText, VXText, VXText, VXText, VXText,
                                                           VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetEmisor(int, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetReceptor(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                   VXText, VXText, VXText, VXText, VXText, VXText,
                                                                   VXText, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12AddSubContratacion(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetPercepciones(int, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12AddPercepcion(int, VXText, VXText, VXText, VXText, VXText,
                                                                     VXText, VXText, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetJubilacionPensionRetiro(int, VXText, VXText, VXText, VXText,
                                                                                  VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetSeparacionIndemnizacion(int, VXText, VXText, VXText, VXText,
                                                                                  VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12AddOtroPago(int, VXText, VXText, VXText, VXText, VXText, VXText,
                                                                   VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12SetDeducciones(int, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12AddDeduccion(int, VXText, VXText, VXText, VXText);
VIRTUALXML_API void VIRTUALXML_CALL VirtualXML_Nomina12AddIncapacidad(int, VXText, VXText, VXText);

#ifdef __cplusplus
}
#endif

#endif
