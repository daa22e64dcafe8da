#include "ProviderChecks.h"

#include "Amount.h"
#include "FormatChecks.h"
#include "XmlText.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

namespace cfdi {

namespace {

// A visit is called as visit(element, attribute, use, value) and answers whether to go on.
template <std::size_t N, class Visit>
bool visitAll(const char *element, const AttributeSpec (&spec)[N], const Attributes<N> &a, const Visit &visit)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!visit(element, spec[i].name, spec[i].use, a[i]))
            return false;
    return true;
}

// Every attribute of the document with its element; stops when visit answers false.
template <class Visit>
bool visitDocument(const Document &d, const Visit &visit)
{
    if (!visitAll("Comprobante", comprobante::spec, d.comprobante, visit))
        return false;
    if (!d.relationType.empty() || !d.relatedUuids.empty()) {
        if (!visit("CfdiRelacionados", "TipoRelacion", Use::Required, d.relationType))
            return false;
        for (const auto &uuid : d.relatedUuids)
            if (!visit("CfdiRelacionado", "UUID", Use::Required, uuid))
                return false;
    }
    if (d.hasIssuer && !visitAll("Emisor", emisor::spec, d.issuer, visit))
        return false;
    if (d.hasReceiver && !visitAll("Receptor", receptor::spec, d.receiver, visit))
        return false;
    for (const Concepto &c : d.concepts) {
        if (!visitAll("Concepto", concepto::spec, c.attributes, visit))
            return false;
        for (const auto &t : c.transfers)
            if (!visitAll("Concepto/Traslado", conceptTax::transferSpec, t, visit))
                return false;
        for (const auto &t : c.withholdings)
            if (!visitAll("Concepto/Retencion", conceptTax::withholdingSpec, t, visit))
                return false;
        for (const auto &n : c.customsNumbers)
            if (!visit("InformacionAduanera", "NumeroPedimento", Use::Required, n))
                return false;
        if (!visit("CuentaPredial", "Numero", Use::Optional, c.propertyAccount))
            return false;
    }
    if (d.hasTaxes) {
        if (!visit("Impuestos", "TotalImpuestosTrasladados", Use::Optional, d.totalTransferred) ||
            !visit("Impuestos", "TotalImpuestosRetenidos", Use::Optional, d.totalWithheld))
            return false;
        for (const auto &t : d.transfers)
            if (!visitAll("Impuestos/Traslado", documentTransfer::spec, t, visit))
                return false;
        for (const auto &t : d.withholdings)
            if (!visitAll("Impuestos/Retencion", documentWithholding::spec, t, visit))
                return false;
    }
    for (const Pago &p : d.payments) {
        if (!visitAll("Pago", pago::spec, p.attributes, visit))
            return false;
        for (const auto &dr : p.documents)
            if (!visitAll("DoctoRelacionado", doctoRelacionado::spec, dr, visit))
                return false;
    }
    if (d.hasLocalTaxes) {
        if (!visitAll("ImpuestosLocales", localTaxes::spec, d.localTaxes, visit))
            return false;
        for (const auto &t : d.localWithheld)
            if (!visitAll("RetencionesLocales", localTax::withheldSpec, t, visit))
                return false;
        for (const auto &t : d.localTransferred)
            if (!visitAll("TrasladosLocales", localTax::transferredSpec, t, visit))
                return false;
    }
    return true;
}

bool isSealAttribute(std::string_view element, std::string_view attribute)
{
    return element == "Comprobante" &&
           (attribute == "NoCertificado" || attribute == "Sello" || attribute == "Certificado");
}

// Attributes whose values are decimal amounts, rates or quantities.
bool isNumeric(std::string_view attribute)
{
    static constexpr std::string_view kNames[] = {
        "SubTotal", "Descuento", "TipoCambio", "Total", "Cantidad", "ValorUnitario", "Importe", "Base",
        "TasaOCuota", "TotalImpuestosTrasladados", "TotalImpuestosRetenidos", "Monto", "TipoCambioP",
        "TipoCambioDR", "ImpSaldoAnt", "ImpPagado", "ImpSaldoInsoluto", "TotaldeRetenciones",
        "TotaldeTraslados", "TasadeRetencion", "TasadeTraslado"};
    for (auto name : kNames)
        if (attribute == name)
            return true;
    return false;
}

std::string money(std::int64_t micros, int decimals) { return formatMicros(micros, decimals); }

// Micro-units of a value already known to parse (missing counts as zero).
std::int64_t micros(const std::string &value)
{
    const auto a = parseAmount(value);
    return a ? a->micros : 0;
}

int decimalsOf(const std::string &value)
{
    const auto a = parseAmount(value);
    return a ? a->decimals : 0;
}

bool validDateTime(const std::string &s)
{
    int y, mo, d, h, mi, sec;
    char tail;
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (s[i] < '0' || s[i] > '9')
            return false;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 2010 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || sec > 59)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(mo == 2 && d == 29 && !leap);
}

struct Checker {
    const Document &d;
    Refusal refusal;

    bool refuse(std::string code, std::string explanation)
    {
        if (!refusal.refused())
            refusal = {std::move(code), std::move(explanation)};
        return false;
    }

    const std::string &attr(std::size_t i) const { return d.comprobante[i]; }

    bool structure()
    {
        if (!d.callProblem.empty())
            return refuse("301", d.callProblem);
        if (attr(comprobante::Version) != "3.3")
            return refuse("301", "La versión '" + attr(comprobante::Version) +
                                     "' no es admitida; este motor emite CFDI versión 3.3.");
        const bool ok = visitDocument(d, [this](const char *element, const char *attribute, Use,
                                                const std::string &value) {
            const std::string problem = textProblem(value);
            if (!problem.empty())
                return refuse("301", std::string("El valor del atributo ") + attribute + " del nodo " + element +
                                         " " + problem + ".");
            return true;
        });
        if (!ok)
            return false;
        if (!d.hasIssuer)
            return refuse("301", "Falta el nodo Emisor: no se indicaron los datos del emisor.");
        if (!d.hasReceiver)
            return refuse("301", "Falta el nodo Receptor: no se indicaron los datos del receptor.");
        if (d.concepts.empty())
            return refuse("301", "El comprobante no tiene conceptos: debe llevar al menos uno.");
        if (!d.relatedUuids.empty() && d.relationType.empty())
            return refuse("301", "Falta el atributo requerido TipoRelacion del nodo CfdiRelacionados.");
        if (!d.relationType.empty() && d.relatedUuids.empty())
            return refuse("301", "El nodo CfdiRelacionados no tiene ningún UUID relacionado.");
        for (const Pago &p : d.payments)
            if (p.documents.empty())
                return refuse("301", "Un pago del complemento de pagos no tiene documento relacionado.");
        const bool complete = visitDocument(d, [this](const char *element, const char *attribute, Use use,
                                                      const std::string &value) {
            if (use == Use::Required && value.empty() && !isSealAttribute(element, attribute))
                return refuse("301", std::string("Falta el atributo requerido ") + attribute + " del nodo " +
                                         element + ".");
            if (!value.empty() && isNumeric(attribute)) {
                const auto amount = parseAmount(value);
                if (!amount || amount->micros < 0)
                    return refuse("301", std::string("El valor '") + value + "' del atributo " + attribute +
                                             " del nodo " + element + " no es un número válido.");
            }
            return true;
        });
        if (!complete)
            return false;
        if (Refusal format = checkFormats(d); format.refused())
            return refuse(format.code, format.explanation);
        return true;
    }

    bool dates()
    {
        if (!validDateTime(attr(comprobante::Fecha)))
            return refuse("CFDI33101", "El campo Fecha '" + attr(comprobante::Fecha) +
                                           "' no cumple con el patrón requerido (aaaa-mm-ddThh:mm:ss).");
        for (const Pago &p : d.payments)
            if (!validDateTime(p.attributes[pago::FechaPago]))
                return refuse("301", "El campo FechaPago '" + p.attributes[pago::FechaPago] +
                                         "' no cumple con el patrón requerido (aaaa-mm-ddThh:mm:ss).");
        return true;
    }

    bool currency()
    {
        const std::string &moneda = attr(comprobante::Moneda);
        const std::string &tipoCambio = attr(comprobante::TipoCambio);
        if (moneda == "MXN" && !tipoCambio.empty() && micros(tipoCambio) != 1000000)
            return refuse("CFDI33113", "El campo TipoCambio no tiene el valor \"1\" y la moneda indicada es MXN.");
        if (moneda != "MXN" && moneda != "XXX" && tipoCambio.empty())
            return refuse("CFDI33114", "El campo TipoCambio se debe registrar cuando el campo Moneda tiene un "
                                       "valor distinto de MXN y XXX.");
        if (moneda == "XXX" && !tipoCambio.empty())
            return refuse("CFDI33115", "El campo TipoCambio no se debe registrar cuando el campo Moneda tiene "
                                       "el valor XXX.");
        return true;
    }

    bool withinDecimals(const std::string &value, int places, const char *code, const char *what)
    {
        if (value.empty() || decimalsOf(value) <= places)
            return true;
        return refuse(code, std::string("El valor del campo ") + what + " (" + value +
                                ") excede la cantidad de decimales que soporta la moneda " +
                                attr(comprobante::Moneda) + " (" + std::to_string(places) + ").");
    }

    bool paymentReceipt()
    {
        const bool isPayment = attr(comprobante::TipoDeComprobante) == "P";
        if (!isPayment) {
            if (d.hasPayments)
                return refuse("301", "El complemento de pagos solo se admite en comprobantes de tipo P.");
            return true;
        }
        if (!d.hasPayments || d.payments.empty())
            return refuse("301", "El comprobante de tipo P debe llevar el complemento de pagos con al menos un pago.");
        struct Rule {
            const char *code;
            bool broken;
            const char *explanation;
        };
        const Concepto &c = d.concepts.front();
        const auto &ca = c.attributes;
        const Rule rules[] = {
            {"CRP102", micros(attr(comprobante::SubTotal)) != 0, "El valor del campo SubTotal debe ser cero \"0\"."},
            {"CRP103", attr(comprobante::Moneda) != "XXX", "El campo Moneda debe tener el valor \"XXX\"."},
            {"CRP104", !attr(comprobante::FormaPago).empty(), "El campo FormaPago no se debe registrar en el CFDI."},
            {"CRP105", !attr(comprobante::MetodoPago).empty(), "El campo MetodoPago no se debe registrar en el CFDI."},
            {"CRP106", !attr(comprobante::CondicionesDePago).empty(),
             "El campo CondicionesDePago no se debe registrar en el CFDI."},
            {"CRP107", !attr(comprobante::Descuento).empty(), "El campo Descuento no se debe registrar en el CFDI."},
            {"CRP108", !attr(comprobante::TipoCambio).empty(), "El campo TipoCambio no se debe registrar en el CFDI."},
            {"CRP109", micros(attr(comprobante::Total)) != 0, "El valor del campo Total debe ser cero \"0\"."},
            {"CRP110", d.receiver[receptor::UsoCFDI] != "P01", "El campo UsoCFDI debe tener el valor \"P01\"."},
            {"301", d.concepts.size() != 1, "El comprobante de tipo P debe tener un solo concepto."},
            {"CRP111", ca[concepto::ClaveProdServ] != "84111506",
             "El campo ClaveProdServ del concepto debe tener el valor \"84111506\"."},
            {"CRP112", !ca[concepto::NoIdentificacion].empty(),
             "El campo NoIdentificacion del concepto no se debe registrar."},
            {"CRP113", micros(ca[concepto::Cantidad]) != 1000000 || ca[concepto::Cantidad].find('.') != std::string::npos,
             "El campo Cantidad del concepto debe tener el valor \"1\"."},
            {"CRP114", ca[concepto::ClaveUnidad] != "ACT", "El campo ClaveUnidad del concepto debe tener el valor \"ACT\"."},
            {"CRP115", !ca[concepto::Unidad].empty(), "El campo Unidad del concepto no se debe registrar."},
            {"CRP116", ca[concepto::Descripcion] != "Pago", "El campo Descripcion del concepto debe tener el valor \"Pago\"."},
            {"CRP117", micros(ca[concepto::ValorUnitario]) != 0, "El campo ValorUnitario del concepto debe ser cero \"0\"."},
            {"CRP118", micros(ca[concepto::Importe]) != 0, "El campo Importe del concepto debe ser cero \"0\"."},
            {"CRP119", !ca[concepto::Descuento].empty(), "El campo Descuento del concepto no se debe registrar."},
            {"CRP120", !c.transfers.empty() || !c.withholdings.empty(), "El concepto no debe llevar impuestos."},
            {"CRP121", d.hasTaxes, "El comprobante de tipo P no debe llevar el nodo Impuestos."},
        };
        for (const Rule &rule : rules)
            if (rule.broken)
                return refuse(rule.code, rule.explanation);
        return true;
    }

    bool amounts()
    {
        const std::string &tipo = attr(comprobante::TipoDeComprobante);
        if (tipo == "P")
            return true;
        const int places = currencyDecimals(attr(comprobante::Moneda));
        const std::string &subTotal = attr(comprobante::SubTotal);
        if (!withinDecimals(subTotal, places, "CFDI33106", "SubTotal"))
            return false;
        std::int64_t conceptSum = 0, discountSum = 0;
        bool anyDiscount = false;
        for (const Concepto &c : d.concepts) {
            conceptSum += micros(c.attributes[concepto::Importe]);
            if (!c.attributes[concepto::Descuento].empty()) {
                anyDiscount = true;
                discountSum += micros(c.attributes[concepto::Descuento]);
            }
        }
        if (tipo == "T") {
            if (micros(subTotal) != 0)
                return refuse("CFDI33108", "El TipoDeComprobante es T y el SubTotal no es igual a 0.");
        } else if (roundMicros(conceptSum, places) != micros(subTotal)) {
            return refuse("CFDI33107", "El SubTotal (" + subTotal + ") no es igual a la suma de los importes de "
                                       "los conceptos (" + money(conceptSum, places) + ").");
        }
        const std::string &descuento = attr(comprobante::Descuento);
        if (!withinDecimals(descuento, places, "CFDI33111", "Descuento"))
            return false;
        if (micros(descuento) > micros(subTotal))
            return refuse("CFDI33109", "El Descuento (" + descuento + ") no es menor o igual que el SubTotal (" +
                                           subTotal + ").");
        if ((anyDiscount || !descuento.empty()) && roundMicros(discountSum, places) != micros(descuento)) {
            if (descuento.empty())
                return refuse("CFDI33110", "Hay conceptos con descuento y el comprobante no registra el campo "
                                           "Descuento (la suma es " + money(discountSum, places) + ").");
            return refuse("CFDI33110", "El Descuento del comprobante (" + descuento + ") no es igual a la suma de "
                                       "los descuentos de los conceptos (" + money(discountSum, places) + ").");
        }
        return taxes(places) && localTaxSums() && total(places);
    }

    bool taxes(int places)
    {
        using TransferKey = std::tuple<std::string, std::string, std::string>;
        std::map<TransferKey, std::int64_t> conceptTransfers;
        std::map<std::string, std::int64_t> conceptWithholdings;
        for (const Concepto &c : d.concepts) {
            for (const auto &t : c.transfers)
                if (!t[conceptTax::Importe].empty())
                    conceptTransfers[{t[conceptTax::Impuesto], t[conceptTax::TipoFactor], t[conceptTax::TasaOCuota]}] +=
                        micros(t[conceptTax::Importe]);
            for (const auto &t : c.withholdings)
                conceptWithholdings[t[conceptTax::Impuesto]] += micros(t[conceptTax::Importe]);
        }
        std::map<TransferKey, std::int64_t> documentTransfers;
        std::int64_t transferSum = 0;
        for (const auto &t : d.transfers) {
            const TransferKey key{t[documentTransfer::Impuesto], t[documentTransfer::TipoFactor],
                                  t[documentTransfer::TasaOCuota]};
            if (!withinDecimals(t[documentTransfer::Importe], places, "CFDI33193", "Importe del traslado"))
                return false;
            if (documentTransfers.count(key))
                return refuse("CFDI33186", "Debe haber sólo un traslado por cada combinación de impuesto (" +
                                               std::get<0>(key) + "), factor y tasa.");
            documentTransfers[key] = micros(t[documentTransfer::Importe]);
            transferSum += documentTransfers[key];
        }
        for (const auto &[key, sum] : conceptTransfers) {
            const auto found = documentTransfers.find(key);
            const std::string name = std::get<0>(key) + " " + std::get<1>(key) + " " + std::get<2>(key);
            if (found == documentTransfers.end())
                return refuse("CFDI33192", "Los conceptos trasladan el impuesto " + name + " (" + money(sum, places) +
                                               ") y el comprobante no lo registra en sus traslados.");
            if (roundMicros(sum, places) != found->second)
                return refuse("CFDI33192", "El Importe del traslado " + name + " (" +
                                               money(found->second, places) + ") no es igual a la suma de los "
                                               "conceptos (" + money(sum, places) + ").");
        }
        for (const auto &[key, amount] : documentTransfers)
            if (!conceptTransfers.count(key))
                return refuse("CFDI33192", "El traslado " + std::get<0>(key) + " " + std::get<2>(key) +
                                               " del comprobante no corresponde a ningún traslado de los conceptos.");
        std::map<std::string, std::int64_t> documentWithholdings;
        std::int64_t withholdingSum = 0;
        for (const auto &t : d.withholdings) {
            const std::string &tax = t[documentWithholding::Impuesto];
            if (!withinDecimals(t[documentWithholding::Importe], places, "CFDI33188", "Importe de la retención"))
                return false;
            if (documentWithholdings.count(tax))
                return refuse("CFDI33184", "Debe haber sólo una retención por cada impuesto (" + tax + ").");
            documentWithholdings[tax] = micros(t[documentWithholding::Importe]);
            withholdingSum += documentWithholdings[tax];
        }
        for (const auto &[tax, sum] : conceptWithholdings) {
            const auto found = documentWithholdings.find(tax);
            if (found == documentWithholdings.end())
                return refuse("CFDI33189", "Los conceptos retienen el impuesto " + tax + " (" + money(sum, places) +
                                               ") y el comprobante no lo registra en sus retenciones.");
            if (roundMicros(sum, places) != found->second)
                return refuse("CFDI33189", "El Importe de la retención " + tax + " (" + money(found->second, places) +
                                               ") no es igual a la suma de los conceptos (" + money(sum, places) + ").");
        }
        for (const auto &[tax, amount] : documentWithholdings)
            if (!conceptWithholdings.count(tax))
                return refuse("CFDI33189", "La retención " + tax +
                                               " del comprobante no corresponde a ninguna retención de los conceptos.");
        if (!withinDecimals(d.totalTransferred, places, "CFDI33182", "TotalImpuestosTrasladados") ||
            !withinDecimals(d.totalWithheld, places, "CFDI33180", "TotalImpuestosRetenidos"))
            return false;
        if (!d.transfers.empty() && d.totalTransferred.empty())
            return refuse("CFDI33183", "Hay traslados y falta el campo TotalImpuestosTrasladados.");
        if (micros(d.totalTransferred) != transferSum)
            return refuse("CFDI33183", "El TotalImpuestosTrasladados (" + d.totalTransferred + ") no es igual a la "
                                       "suma de los traslados (" + money(transferSum, places) + ").");
        if (!d.withholdings.empty() && d.totalWithheld.empty())
            return refuse("CFDI33181", "Hay retenciones y falta el campo TotalImpuestosRetenidos.");
        if (micros(d.totalWithheld) != withholdingSum)
            return refuse("CFDI33181", "El TotalImpuestosRetenidos (" + d.totalWithheld + ") no es igual a la suma "
                                       "de las retenciones (" + money(withholdingSum, places) + ").");
        return true;
    }

    bool localTaxSums()
    {
        if (!d.hasLocalTaxes)
            return true;
        const auto sum = [](const std::vector<Attributes<localTax::Count>> &items) {
            std::int64_t s = 0;
            for (const auto &t : items)
                s += micros(t[localTax::Importe]);
            return s;
        };
        const auto twoDecimals = [&](const std::string &value, const char *what) {
            if (decimalsOf(value) <= 2)
                return true;
            return refuse("301", std::string("El valor ") + value + " de " + what +
                                     " de los impuestos locales admite a lo más dos decimales.");
        };
        for (const auto *items : {&d.localWithheld, &d.localTransferred})
            for (const auto &t : *items)
                if (!twoDecimals(t[localTax::Tasa], "la tasa") || !twoDecimals(t[localTax::Importe], "un importe"))
                    return false;
        const std::string &withheld = d.localTaxes[localTaxes::TotaldeRetenciones];
        const std::string &transferred = d.localTaxes[localTaxes::TotaldeTraslados];
        if (!twoDecimals(withheld, "TotaldeRetenciones") || !twoDecimals(transferred, "TotaldeTraslados"))
            return false;
        if (micros(withheld) != sum(d.localWithheld))
            return refuse("IMPLOCAL", "El TotaldeRetenciones de los impuestos locales (" + withheld +
                                          ") no es igual a la suma de sus retenciones (" +
                                          money(sum(d.localWithheld), 2) + ").");
        if (micros(transferred) != sum(d.localTransferred))
            return refuse("IMPLOCAL", "El TotaldeTraslados de los impuestos locales (" + transferred +
                                          ") no es igual a la suma de sus traslados (" +
                                          money(sum(d.localTransferred), 2) + ").");
        return true;
    }

    bool total(int places)
    {
        const std::string &totalText = attr(comprobante::Total);
        if (!withinDecimals(totalText, places, "CFDI33118", "Total"))
            return false;
        std::int64_t expected = micros(attr(comprobante::SubTotal)) - micros(attr(comprobante::Descuento)) +
                                micros(d.totalTransferred) - micros(d.totalWithheld);
        if (d.hasLocalTaxes)
            expected += micros(d.localTaxes[localTaxes::TotaldeTraslados]) -
                        micros(d.localTaxes[localTaxes::TotaldeRetenciones]);
        expected = roundMicros(expected, places);
        if (expected != micros(totalText))
            return refuse("CFDI33118", "El Total (" + totalText + ") no corresponde con el SubTotal, menos los "
                                       "descuentos, más los impuestos trasladados, menos los retenidos (" +
                                       money(expected, places) + ").");
        return true;
    }
};

}  // namespace

int currencyDecimals(const std::string &currency)
{
    static const std::map<std::string, int, std::less<>> kExceptions = {
        {"BHD", 3}, {"BIF", 0}, {"CLF", 4}, {"CLP", 0}, {"DJF", 0}, {"GNF", 0}, {"IQD", 3}, {"ISK", 0},
        {"JOD", 3}, {"JPY", 0}, {"KMF", 0}, {"KRW", 0}, {"KWD", 3}, {"LYD", 3}, {"OMR", 3}, {"PYG", 0},
        {"RWF", 0}, {"TND", 3}, {"UGX", 0}, {"UYI", 0}, {"UYW", 4}, {"VND", 0}, {"VUV", 0}, {"XAF", 0},
        {"XOF", 0}, {"XPF", 0}, {"XXX", 0}};
    const auto found = kExceptions.find(currency);
    return found == kExceptions.end() ? 2 : found->second;
}

Refusal checkDocument(const Document &document)
{
    Checker checker{document, {}};
    (void)(checker.structure() && checker.dates() && checker.currency() && checker.paymentReceipt() &&
           checker.amounts());
    return checker.refusal;
}

}  // namespace cfdi
