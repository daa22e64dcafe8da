#include "ProviderChecks.h"

#include "Catalogues.h"
#include "CheckNumbers.h"
#include "ConceptChecks.h"
#include "FormatChecks.h"
#include "PartyChecks.h"
#include "PaymentChecks.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <tuple>

namespace cfdi {

namespace {

// Days since 1970-01-01 of a civil date.
long long daysFromCivil(long long y, long long m, long long d)
{
    // The year is counted from March so that the leap day falls at its end. January and February
    // therefore belong to the year before: 1970-01-01 is worked out with y = 1969.
    y -= m <= 2;
    // Blocks of 400 years have a constant 146097 days. Division truncates towards zero, so a
    // negative year is shifted by 399 first to land in the block below.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Day of the year with 1 March as 0; (153 * n + 2) / 5 gives the days before the n-th month
    // after March. For 1 January n is 10, so doy is 1532 / 5 = 306.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Moves day 0 from 0000-03-01 to 1970-01-01. For that date era is 4 and doe is 135080, so
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool secondsOf(const std::string& s, long long& out)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (s.size() != 19 || std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &sec) != 6)
        return false;
    out = daysFromCivil(y, mo, d) * 86400 + h * 3600LL + mi * 60LL + sec;
    return true;
}

std::string money(Wide micros, int decimals)
{
    return formatWide(micros, decimals);
}
Wide micros(const std::string& value)
{
    return number(value).micros;
}

struct Checker {
    Document& d;
    const std::string& moment;
    Refusal refusal;

    bool refuse(std::string code, std::string explanation)
    {
        if (!refusal.refused())
            refusal = {std::move(code), std::move(explanation)};
        return false;
    }
    bool refuse(const Refusal& r) { return refuse(r.code, r.explanation); }

    const std::string& attr(std::size_t i) const { return d.comprobante[i]; }

    bool structure()
    {
        if (!d.callProblem.empty())
            return refuse("301", d.callProblem);
        if (attr(comprobante::Version) != "3.3")
            return refuse("301", "La versión '" + attr(comprobante::Version) +
                                     "' no es admitida; este motor emite CFDI versión 3.3.");
        if (!d.hasIssuer)
            return refuse("301", "Falta el nodo Emisor: no se indicaron los datos del emisor.");
        if (!d.hasReceiver)
            return refuse("301", "Falta el nodo Receptor: no se indicaron los datos del receptor.");
        if (d.concepts.empty())
            return refuse("301", "El comprobante no tiene conceptos: debe llevar al menos uno.");
        if (!d.relatedUuids.empty() && d.relationType.empty())
            return refuse("301", "Falta el atributo requerido TipoRelacion del nodo CfdiRelacionados: se indicaron "
                                 "CFDI relacionados sin el tipo de relación.");
        if (!d.relationType.empty() && d.relatedUuids.empty())
            return refuse("301", "Falta el atributo requerido UUID del nodo CfdiRelacionado: se indicó el tipo de "
                                 "relación sin ningún CFDI relacionado.");
        for (const Pago& p : d.payments)
            if (p.documents.empty())
                return refuse("CRP997", "Un pago del complemento de pagos no tiene documento relacionado.");
        if (Refusal schema = checkSchema(d); schema.refused())
            return refuse(schema);
        canonicalRates();
        return true;
    }

    // Exchange rates, tax rates and quotas are written without leading zeros ("01" as "1",
    // "0002030.58" as "2030.58", "00.160000" as "0.160000"): the value the schema accepted, in the
    // form the providers' rules compare as text (TipoCambioDR "1").
    void canonicalRates()
    {
        const auto canonical = [](std::string& value) {
            std::size_t zeros = 0;
            while (zeros + 1 < value.size() && value[zeros] == '0' && value[zeros + 1] != '.')
                ++zeros;
            value.erase(0, zeros);
        };
        canonical(d.comprobante[comprobante::TipoCambio]);
        for (Concepto& c : d.concepts) {
            for (auto& t : c.transfers)
                canonical(t[conceptTax::TasaOCuota]);
            for (auto& t : c.withholdings)
                canonical(t[conceptTax::TasaOCuota]);
        }
        for (auto& t : d.transfers)
            canonical(t[documentTransfer::TasaOCuota]);
        for (Pago& p : d.payments) {
            canonical(p.attributes[pago::TipoCambioP]);
            for (auto& dr : p.documents)
                canonical(dr[doctoRelacionado::TipoCambioDR]);
        }
        for (auto* items : {&d.localWithheld, &d.localTransferred})
            for (auto& t : *items)
                canonical(t[localTax::Tasa]);
    }

    // The provider stamps only documents issued within the last 72 hours and not in the future.
    bool moment_()
    {
        long long issued = 0, now = 0;
        if (!secondsOf(attr(comprobante::Fecha), issued) || !secondsOf(moment, now))
            return true;  // the schema has checked the date; a clock that cannot be read checks nothing
        if (issued - now > kDateAheadToleranceSeconds)
            return refuse("401", "La fecha del comprobante (" + attr(comprobante::Fecha) +
                                     ") es posterior al momento "
                                     "de timbrarlo (" +
                                     moment +
                                     "): un comprobante no puede tener fecha futura (se "
                                     "toleran 5 minutos de diferencia entre relojes).");
        if (now - issued > kDateMaximumAgeSeconds)
            return refuse("401", "La fecha del comprobante (" + attr(comprobante::Fecha) +
                                     ") es de más de 72 horas "
                                     "antes del momento de timbrarlo (" +
                                     moment +
                                     "): el proveedor solo timbra "
                                     "comprobantes de las últimas 72 horas.");
        return true;
    }

    bool currency()
    {
        const std::string& moneda = attr(comprobante::Moneda);
        const std::string& tipoCambio = attr(comprobante::TipoCambio);
        if (!isCurrencyKey(moneda))
            return refuse("CFDI33112", "El valor del campo Moneda (" + moneda +
                                           ") no está en el catálogo de monedas "
                                           "c_Moneda del SAT.");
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

    bool parties()
    {
        if (Refusal r = checkParties(d); r.refused())
            return refuse(r);
        return true;
    }

    // Payroll (N) needs its complement, which this engine does not write; a transfer (T) states no
    // method of payment; a payment receipt is related only as a substitution (04), and its other
    // rules are in PaymentChecks.
    bool kind()
    {
        const std::string& tipo = attr(comprobante::TipoDeComprobante);
        if (tipo == "N")
            return refuse("NOMINA", "El TipoDeComprobante es N (nómina): este motor no genera el complemento de "
                                    "nómina que todo recibo de nómina lleva, así que no puede emitirlo.");
        if (const char* code = tipo == "P" ? paymentRelationRule(d.relationType) : nullptr)
            return refuse(code, "El TipoRelacion de los CFDI relacionados (" + d.relationType +
                                    ") no se admite "
                                    "en un comprobante de tipo P: un recibo de pago solo se relaciona con la "
                                    "clave 04 (sustitución de los CFDI previos).");
        if (!confirmation())
            return false;
        if (tipo == "T" && !attr(comprobante::MetodoPago).empty())
            return refuse("CFDI33123", "Se debe omitir el campo MetodoPago (" + attr(comprobante::MetodoPago) +
                                           ") cuando el TipoDeComprobante es T (traslado).");
        return true;
    }

    // A Confirmacion is the key a provider issues for a TipoCambio or a Total beyond the authority's
    // limits. The stamping provider of this engine issues none: in pesos, or with no currency, no
    // exchange rate can be beyond them and the Total of every kind it stamps has no limit below the
    // schema's (CFDI33126); in another currency the key cannot be one it issued (CFDI33127).
    bool confirmation()
    {
        const std::string& key = attr(comprobante::Confirmacion);
        if (key.empty())
            return true;
        const std::string& moneda = attr(comprobante::Moneda);
        if (moneda == "MXN" || moneda == "XXX")
            return refuse("CFDI33126", "El campo Confirmacion (" + key +
                                           ") no debe registrarse: el TipoCambio y el "
                                           "Total del comprobante están dentro de los límites y no requieren clave de "
                                           "confirmación.");
        return refuse("CFDI33127", "El campo Confirmacion (" + key +
                                       ") no es una clave de confirmación emitida por el "
                                       "proveedor de timbrado: este proveedor no emite claves de confirmación.");
    }

    bool withinDecimals(const std::string& value, int places, const char* code, const char* what)
    {
        if (value.empty() || number(value).decimals <= places)
            return true;
        return refuse(code, std::string("El valor del campo ") + what + " (" + value +
                                ") excede la cantidad de decimales que soporta la moneda " + attr(comprobante::Moneda) +
                                " (" + std::to_string(places) + ").");
    }

    bool payments()
    {
        const bool isPayment = attr(comprobante::TipoDeComprobante) == "P";
        // For the other types this decides the step: without a complement the left side is true,
        // and with one refuse() records CRP101 and makes the whole expression false.
        if (!isPayment)
            return !d.hasPayments ||
                   refuse("CRP101", "El complemento de pagos solo se admite en comprobantes de tipo P.");
        if (Refusal r = checkPaymentReceipt(d); r.refused())
            return refuse(r);
        return true;
    }

    bool amounts()
    {
        const std::string& tipo = attr(comprobante::TipoDeComprobante);
        if (tipo == "P")
            return true;
        const int places = currencyDecimals(attr(comprobante::Moneda));
        const std::string& subTotal = attr(comprobante::SubTotal);
        if (!withinDecimals(subTotal, places, "CFDI33106", "SubTotal"))
            return false;
        if (Refusal r = checkConcepts(d, places); r.refused())
            return refuse(r);
        Wide conceptSum = 0, discountSum = 0;
        bool anyDiscount = false;
        for (const Concepto& c : d.concepts) {
            conceptSum += micros(c.attributes[concepto::Importe]);
            if (!c.attributes[concepto::Descuento].empty()) {
                anyDiscount = true;
                discountSum += micros(c.attributes[concepto::Descuento]);
            }
        }
        if (tipo == "T") {
            if (micros(subTotal) != 0)
                return refuse("CFDI33108", "El TipoDeComprobante es T y el SubTotal no es igual a 0.");
            if (d.hasTaxes)
                return refuse("CFDI33179", "Un comprobante de traslado (tipo T) no debe llevar el nodo Impuestos.");
            for (std::size_t i = 0; i < d.concepts.size(); ++i)
                if (!d.concepts[i].attributes[concepto::Descuento].empty())
                    return refuse("CFDI33110", "El concepto de la línea " + std::to_string(i + 1) +
                                                   " registra Descuento "
                                                   "y el TipoDeComprobante es T: solo los comprobantes I, E o N llevan "
                                                   "descuentos en sus conceptos.");
        } else if (roundWide(conceptSum, places) != micros(subTotal)) {
            return refuse("CFDI33107", "El SubTotal (" + subTotal +
                                           ") no es igual a la suma de los importes de "
                                           "los conceptos (" +
                                           money(conceptSum, places) + ").");
        }
        const std::string& descuento = attr(comprobante::Descuento);
        if (!withinDecimals(descuento, places, "CFDI33111", "Descuento"))
            return false;
        if (micros(descuento) > micros(subTotal))
            return refuse("CFDI33109",
                          "El Descuento (" + descuento + ") no es menor o igual que el SubTotal (" + subTotal + ").");
        if ((anyDiscount || !descuento.empty()) && roundWide(discountSum, places) != micros(descuento)) {
            // The matrix gives this rule no code of its own (CFDI33110 is a concept's Descuento on a
            // kind other than I, E or N): the engine's own name.
            if (descuento.empty())
                return refuse("DESCUENTO", "Hay conceptos con descuento y el comprobante no registra el campo "
                                           "Descuento (la suma es " +
                                               money(discountSum, places) + ").");
            return refuse("DESCUENTO", "El Descuento del comprobante (" + descuento +
                                           ") no es igual a la suma de "
                                           "los descuentos de los conceptos (" +
                                           money(discountSum, places) + ").");
        }
        return taxes(places) && localTaxSums() && total(places);
    }

    bool taxes(int places)
    {
        using TransferKey = std::tuple<std::string, std::string, std::string>;
        std::map<TransferKey, Wide> conceptTransfers;
        std::map<std::string, Wide> conceptWithholdings;
        for (const Concepto& c : d.concepts) {
            for (const auto& t : c.transfers)
                if (!t[conceptTax::Importe].empty())
                    conceptTransfers[{t[conceptTax::Impuesto], t[conceptTax::TipoFactor], t[conceptTax::TasaOCuota]}] +=
                        micros(t[conceptTax::Importe]);
            for (const auto& t : c.withholdings)
                conceptWithholdings[t[conceptTax::Impuesto]] += micros(t[conceptTax::Importe]);
        }
        std::map<TransferKey, Wide> documentTransfers;
        Wide transferSum = 0;
        for (const auto& t : d.transfers) {
            const TransferKey key{t[documentTransfer::Impuesto], t[documentTransfer::TipoFactor],
                                  t[documentTransfer::TasaOCuota]};
            if (!rateInCatalogue(std::get<0>(key), std::get<1>(key), std::get<2>(key), true))
                return refuse("CFDI33193", "La TasaOCuota " + std::get<2>(key) + " del traslado " + std::get<0>(key) +
                                               " (factor " + std::get<1>(key) +
                                               ") del comprobante no está en el "
                                               "catálogo de tasas y cuotas para ese impuesto y factor.");
            if (!withinDecimals(t[documentTransfer::Importe], places, "CFDI33194", "Importe del traslado"))
                return false;
            if (documentTransfers.count(key))
                return refuse("CFDI33192", "Debe haber sólo un traslado por cada combinación de impuesto (" +
                                               std::get<0>(key) + "), factor y tasa.");
            documentTransfers[key] = micros(t[documentTransfer::Importe]);
            transferSum += documentTransfers[key];
        }
        for (const auto& [key, sum] : conceptTransfers) {
            const auto found = documentTransfers.find(key);
            const std::string name = std::get<0>(key) + " " + std::get<1>(key) + " " + std::get<2>(key);
            if (found == documentTransfers.end())
                return refuse("CFDI33195", "Los conceptos trasladan el impuesto " + name + " (" + money(sum, places) +
                                               ") y el comprobante no lo registra en sus traslados.");
            if (roundWide(sum, places) != found->second)
                return refuse("CFDI33195", "El Importe del traslado " + name + " (" + money(found->second, places) +
                                               ") no es igual a la suma de los "
                                               "conceptos (" +
                                               money(sum, places) + ").");
        }
        for (const auto& [key, amount] : documentTransfers)
            if (!conceptTransfers.count(key))
                return refuse("CFDI33195", "El traslado " + std::get<0>(key) + " " + std::get<2>(key) +
                                               " del comprobante no corresponde a ningún traslado de los conceptos.");
        std::map<std::string, Wide> documentWithholdings;
        Wide withholdingSum = 0;
        for (const auto& t : d.withholdings) {
            const std::string& tax = t[documentWithholding::Impuesto];
            if (!withinDecimals(t[documentWithholding::Importe], places, "CFDI33188", "Importe de la retención"))
                return false;
            if (documentWithholdings.count(tax))
                return refuse("CFDI33186", "Debe haber sólo una retención por cada impuesto (" + tax + ").");
            documentWithholdings[tax] = micros(t[documentWithholding::Importe]);
            withholdingSum += documentWithholdings[tax];
        }
        for (const auto& [tax, sum] : conceptWithholdings) {
            const auto found = documentWithholdings.find(tax);
            if (found == documentWithholdings.end())
                return refuse("CFDI33189", "Los conceptos retienen el impuesto " + tax + " (" + money(sum, places) +
                                               ") y el comprobante no lo registra en sus retenciones.");
            if (roundWide(sum, places) != found->second)
                return refuse("CFDI33189", "El Importe de la retención " + tax + " (" + money(found->second, places) +
                                               ") no es igual a la suma de los conceptos (" + money(sum, places) +
                                               ").");
        }
        for (const auto& [tax, amount] : documentWithholdings)
            if (!conceptWithholdings.count(tax))
                return refuse("CFDI33189", "La retención " + tax +
                                               " del comprobante no corresponde a ninguna retención de los conceptos.");
        if (!withinDecimals(d.totalTransferred, places, "CFDI33182", "TotalImpuestosTrasladados") ||
            !withinDecimals(d.totalWithheld, places, "CFDI33180", "TotalImpuestosRetenidos"))
            return false;
        if (!d.transfers.empty() && d.totalTransferred.empty())
            return refuse("CFDI33190", "Hay traslados y falta el campo TotalImpuestosTrasladados.");
        if (d.transfers.empty() && !d.totalTransferred.empty())
            return refuse("CFDI33183", "El comprobante registra TotalImpuestosTrasladados (" + d.totalTransferred +
                                           ") sin ningún traslado: el campo se registra solo cuando hay traslados.");
        if (micros(d.totalTransferred) != transferSum)
            return refuse("CFDI33183", "El TotalImpuestosTrasladados (" + d.totalTransferred +
                                           ") no es igual a la "
                                           "suma de los traslados (" +
                                           money(transferSum, places) + ").");
        if (!d.withholdings.empty() && d.totalWithheld.empty())
            return refuse("CFDI33184", "Hay retenciones y falta el campo TotalImpuestosRetenidos.");
        if (d.withholdings.empty() && !d.totalWithheld.empty())
            return refuse("CFDI33181",
                          "El comprobante registra TotalImpuestosRetenidos (" + d.totalWithheld +
                              ") sin ninguna retención: el campo se registra solo cuando hay retenciones.");
        if (micros(d.totalWithheld) != withholdingSum)
            return refuse("CFDI33181", "El TotalImpuestosRetenidos (" + d.totalWithheld +
                                           ") no es igual a la suma "
                                           "de las retenciones (" +
                                           money(withholdingSum, places) + ").");
        return true;
    }

    bool localTaxSums()
    {
        if (!d.hasLocalTaxes)
            return true;
        const auto sum = [](const std::vector<Attributes<localTax::Count>>& items) {
            Wide s = 0;
            for (const auto& t : items)
                s += micros(t[localTax::Importe]);
            return s;
        };
        for (const auto* items : {&d.localWithheld, &d.localTransferred})
            for (const auto& t : *items)
                if (micros(t[localTax::Tasa]) < 0 || micros(t[localTax::Importe]) < 0)
                    return refuse("IMPLOCAL", "Un impuesto local (" + t[localTax::Nombre] +
                                                  ") tiene una tasa o un "
                                                  "importe negativo.");
        const std::string& withheld = d.localTaxes[localTaxes::TotaldeRetenciones];
        const std::string& transferred = d.localTaxes[localTaxes::TotaldeTraslados];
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
        const std::string& totalText = attr(comprobante::Total);
        if (!withinDecimals(totalText, places, "CFDI33118", "Total"))
            return false;
        Wide expected = micros(attr(comprobante::SubTotal)) - micros(attr(comprobante::Descuento)) +
                        micros(d.totalTransferred) - micros(d.totalWithheld);
        if (d.hasLocalTaxes)
            expected += micros(d.localTaxes[localTaxes::TotaldeTraslados]) -
                        micros(d.localTaxes[localTaxes::TotaldeRetenciones]);
        expected = roundWide(expected, places);
        if (expected != micros(totalText))
            return refuse("CFDI33118", "El Total (" + totalText +
                                           ") no corresponde con el SubTotal, menos los "
                                           "descuentos, más los impuestos trasladados, menos los retenidos (" +
                                           money(expected, places) + ").");
        return true;
    }
};

}  // namespace

// The result has the 19 characters that secondsOf() requires, so it can be passed to checkDocument
// as the stamping moment.
std::string localMomentNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
#if defined(_WIN32)
    // The Microsoft localtime_s takes the result first and the time second, the reverse of
    // localtime_r.
    _tzset();
    localtime_s(&t, &now);
#else
    // localtime_r is not required to read the zone settings again, so a change of TZ while the
    // process runs could go unnoticed without this call.
    tzset();
    localtime_r(&now, &t);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &t);
    return text;
}

int currencyDecimals(const std::string& currency)
{
    static const std::map<std::string, int, std::less<>> kExceptions = {
        {"BHD", 3}, {"BIF", 0}, {"CLF", 4}, {"CLP", 0}, {"DJF", 0}, {"GNF", 0}, {"IQD", 3}, {"ISK", 0}, {"JOD", 3},
        {"JPY", 0}, {"KMF", 0}, {"KRW", 0}, {"KWD", 3}, {"LYD", 3}, {"OMR", 3}, {"PYG", 0}, {"RWF", 0}, {"TND", 3},
        {"UGX", 0}, {"UYI", 0}, {"UYW", 4}, {"VND", 0}, {"VUV", 0}, {"XAF", 0}, {"XOF", 0}, {"XPF", 0}, {"XXX", 0}};
    const auto found = kExceptions.find(currency);
    return found == kExceptions.end() ? 2 : found->second;
}

Refusal checkDocument(Document& document, const std::string& stampingMoment)
{
    Checker checker{document, stampingMoment, {}};
    (void)(checker.structure() && checker.moment_() && checker.currency() && checker.parties() && checker.kind() &&
           checker.payments() && checker.amounts());
    return checker.refusal;
}

}  // namespace cfdi
