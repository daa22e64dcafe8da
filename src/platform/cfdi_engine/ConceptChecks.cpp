/*
 * Goes through a document's concepts in order and stops at the first broken rule, whose code and
 * Spanish explanation come back in a Refusal; with no broken rule the Refusal stays as it was
 * built. One checker holds the document, the currency's decimals and the current line, and its
 * checks pass control by a bool: false means the refusal is already filled. In each concept the
 * price, amount and discount come before the taxes, transfers first. Amounts are compared as whole
 * millionths, rates partly by their written text.
 */
#include "ConceptChecks.h"

#include "CheckNumbers.h"

#include <algorithm>
#include <initializer_list>

namespace cfdi {

namespace {

const char* taxName(const std::string& tax)
{
    return tax == "001" ? "ISR" : tax == "002" ? "IVA" : tax == "003" ? "IEPS" : "desconocido";
}

// Explanations are put together only when a rule is broken: a document of a thousand lines that
// passes builds none.
struct ConceptChecker {
    const Document& d;
    int places;
    Refusal refusal;
    std::size_t line = 0;

    // Returns false in every case, so a check can record its refusal and stop in one return
    // statement.
    bool refuse(const char* code, std::string explanation)
    {
        refusal = {code, std::move(explanation)};
        return false;
    }

    std::string where() const { return " del concepto de la línea " + std::to_string(line); }
    std::string taxWhat(const std::string& tax, bool transfer) const
    {
        return std::string(transfer ? "del traslado " : "de la retención ") + taxName(tax) + where();
    }

    // Counts the digits as written, not the value: with two places "10.500" has too many although
    // it equals 10.50. A missing value passes.
    bool tooManyDecimals(const Number& n) const { return n.present && n.decimals > places; }
    bool refuseDecimals(const char* code, const std::string& text, const std::string& what)
    {
        return refuse(code, "El valor " + text + " del campo " + what +
                                " tiene más decimales de los que admite la moneda " +
                                d.comprobante[comprobante::Moneda] + " (" + std::to_string(places) + ").");
    }

    bool oneConcept(const Concepto& c)
    {
        const auto& a = c.attributes;
        const Number quantity = number(a[concepto::Cantidad]), price = number(a[concepto::ValorUnitario]);
        const Number amount = number(a[concepto::Importe]), discount = number(a[concepto::Descuento]);
        const std::string& type = d.comprobante[comprobante::TipoDeComprobante];
        // A missing price reads as zero and is refused here too; document types other than these
        // three may carry a zero price.
        if ((type == "I" || type == "E" || type == "N") && price.micros <= 0)
            return refuse("CFDI33147", "El ValorUnitario" + where() +
                                           " debe ser mayor que cero en un comprobante de "
                                           "ingreso, egreso o nómina.");
        if (tooManyDecimals(amount))
            return refuseDecimals("CFDI33148", a[concepto::Importe], "Importe" + where());
        // With Cantidad 2.000, ValorUnitario 10.50 and two places the products are 1.9995 × 10.495
        // = 20.9847525 and 2.0005 × 10.505 = 21.0152525, so an Importe from 20.98 to 21.02 passes.
        // Fewer decimals in a factor widen the range.
        const Limits limits = productLimits(quantity, price, places);
        if (!limits.holds(amount.micros))
            return refuse("CFDI33149", "El Importe" + where() + " (" + a[concepto::Importe] +
                                           ") no corresponde a "
                                           "Cantidad × ValorUnitario (" +
                                           a[concepto::Cantidad] + " × " + a[concepto::ValorUnitario] +
                                           "): debe estar entre " + formatWide(limits.lower(), places) + " y " +
                                           formatWide(limits.upper(), places) + ".");
        if (discount.present) {
            // Written decimals again: a Descuento of 5.00 is refused beside an Importe of 100.
            if (discount.decimals > amount.decimals)
                return refuse("CFDI33150", "El Descuento" + where() + " (" + a[concepto::Descuento] +
                                               ") tiene más decimales que su Importe (" + a[concepto::Importe] + ").");
            if (discount.micros > amount.micros)
                return refuse("CFDI33151", "El Descuento" + where() + " (" + a[concepto::Descuento] +
                                               ") es mayor que su Importe (" + a[concepto::Importe] + ").");
        }
        for (const auto& t : c.transfers)
            if (!tax(t, true))
                return false;
        for (const auto& t : c.withholdings)
            if (!tax(t, false))
                return false;
        return true;
    }

    // The checks run from form to arithmetic: the rate must be present and in the catalogue before
    // it multiplies the base. Inside, the local tax is the Impuesto text and hides the method's
    // own name.
    bool tax(const Attributes<conceptTax::Count>& t, bool transfer)
    {
        const std::string &tax = t[conceptTax::Impuesto], &factor = t[conceptTax::TipoFactor];
        const std::string &rateText = t[conceptTax::TasaOCuota], &amountText = t[conceptTax::Importe];
        const Number base = number(t[conceptTax::Base]), rate = number(rateText), amount = number(amountText);
        if (tooManyDecimals(base))
            return refuseDecimals(transfer ? "CFDI33153" : "CFDI33162", t[conceptTax::Base],
                                  "Base " + taxWhat(tax, transfer));
        // Exento ends in this block either way, before the check below that demands a rate and an
        // amount.
        if (factor == "Exento") {
            if (!transfer)
                return refuse("CFDI33166", "La retención " + std::string(taxName(tax)) + where() +
                                               " no puede tener el tipo de factor Exento.");
            if (rate.present || amount.present)
                return refuse("CFDI33157", "El traslado " + std::string(taxName(tax)) + where() +
                                               " es Exento: no debe registrar TasaOCuota ni Importe.");
            return true;
        }
        if (!rate.present || !amount.present)
            return refuse("CFDI33158", "El traslado " + std::string(taxName(tax)) + where() + " es de tipo " + factor +
                                           ": debe registrar TasaOCuota e Importe.");
        if (!rateInCatalogue(tax, factor, rateText, transfer))
            return refuse(transfer ? "CFDI33159" : "CFDI33167",
                          "La TasaOCuota " + rateText + " " + taxWhat(tax, transfer) + " (factor " + factor +
                              ") no está en el catálogo de tasas y cuotas; IVA trasladado: 0.000000, 0.080000 o "
                              "0.160000; IVA retenido: de 0.000000 a 0.160000; ISR retenido: de 0.000000 a 0.350000; "
                              "IEPS: las tasas fijas del catálogo o una cuota de 0.000000 a 43.770000.");
        if (tooManyDecimals(amount))
            return refuseDecimals(transfer ? "CFDI33160" : "CFDI33168", amountText,
                                  "Importe " + taxWhat(tax, transfer));
        // A Base of 100.00 at 0.160000 with two places gives 99.995 × 0.16 = 15.9992 and 100.005 ×
        // 0.16 = 16.0008, so 15.99 to 16.01 passes. A rate of zero makes both limits zero and
        // leaves zero as the only valid Importe.
        const Limits limits = taxLimits(base, rate, places);
        if (!limits.holds(amount.micros))
            return refuse(transfer ? "CFDI33161" : "CFDI33169",
                          "El Importe " + taxWhat(tax, transfer) + " (" + amountText +
                              ") no corresponde a Base × "
                              "TasaOCuota (" +
                              t[conceptTax::Base] + " × " + rateText + "): debe estar entre " +
                              formatWide(limits.lower(), places) + " y " + formatWide(limits.upper(), places) + ".");
        return true;
    }
};

bool oneOf(const std::string& value, std::initializer_list<const char*> values)
{
    return std::any_of(values.begin(), values.end(), [&](const char* v) { return value == v; });
}

}  // namespace

bool rateInCatalogue(const std::string& tax, const std::string& factor, const std::string& rate, bool transfer)
{
    // The catalogue writes every rate and quota with six decimals.
    const Number n = number(rate);
    // Six written decimals are required, so "0.16" fails where "0.160000" goes on. Negative rates
    // must stop here because upTo tests just the upper end.
    if (!n.present || n.decimals != 6 || n.micros < 0)
        return false;
    // The maximum is in millionths: 160000 stands for 0.160000 and 43770000 for 43.770000.
    const auto upTo = [&](Wide maximum) { return n.micros <= maximum; };
    static const std::initializer_list<const char*> kIepsRates = {
        "0.265000", "0.300000", "0.530000", "0.500000", "1.600000", "0.304000", "0.250000",
        "0.090000", "0.080000", "0.070000", "0.060000", "0.030000", "0.000000"};
    // Transferred IVA must match one of three written rates, while withheld IVA may be anything
    // from zero to 0.160000: "0.106667" passes as withheld and fails as transferred.
    if (tax == "002" && factor == "Tasa")
        return transfer ? oneOf(rate, {"0.000000", "0.080000", "0.160000"}) : upTo(160000);
    if (tax == "001" && factor == "Tasa")
        return !transfer && upTo(350000);
    if (tax == "003" && factor == "Tasa")
        return oneOf(rate, kIepsRates);
    if (tax == "003" && factor == "Cuota")
        return upTo(43770000);
    // Any other pair of tax and factor ends here, Exento among them, so tax() has to settle Exento
    // before asking.
    return false;
}

Refusal checkConcepts(const Document& d, int places)
{
    ConceptChecker checker{d, places, {}};
    for (const Concepto& c : d.concepts) {
        ++checker.line;
        if (!checker.oneConcept(c))
            break;
    }
    return checker.refusal;
}

}  // namespace cfdi
