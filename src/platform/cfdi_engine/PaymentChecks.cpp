/*
 * Judges a payment receipt by walking from the document to its payments and on to the documents
 * they pay, stopping at the first rule that fails. PaymentChecker carries the refusal through that
 * walk: its methods return false once they have stored one, and their callers pass the false up.
 * Rules that depend on a few values alone are free functions returning a code or null, so
 * paymentRule can answer for a single attribute with the code the full check gives. The bank
 * fields work the same way from one table, kBankForms, read by both bankFields and bankFieldRule.
 * Amounts are compared as whole millionths, so the sums involve no floating point.
 */
#include "PaymentChecks.h"

#include "Catalogues.h"
#include "CheckNumbers.h"
#include "ProviderChecks.h"
#include "SchemaFacets.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace cfdi {

namespace {

bool isDigits(std::string_view s, std::size_t low, std::size_t high)
{
    // Both bounds are inclusive, so equal bounds ask for an exact length: 18, 18 takes 18 digits
    // and nothing else.
    return s.size() >= low && s.size() <= high &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool isAccountText(std::string_view s)
{
    // Lower-case letters, spaces and hyphens fail, so an account must arrive without separators.
    return s.size() >= 10 && s.size() <= 50 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}
// [0-9]{10,11}|[0-9]{15,16}|[0-9]{18}|[A-Z0-9_]{10,50}
bool anyAccount(std::string_view s)
{
    // The alternatives overlap: 12 digits fit none of the digit lengths but still pass as account
    // text.
    return isDigits(s, 10, 11) || isDigits(s, 15, 16) || isDigits(s, 18, 18) || isAccountText(s);
}

// What each form of payment allows of the bank fields, with the shapes of its accounts.
struct PaymentForm {
    // Compared whole with FormaDePagoP, so the leading zero counts: "3" does not find the row
    // "03".
    const char* code;
    bool (*ordering)(std::string_view);     // null: no ordering account, nor its bank's RFC or name
    bool (*beneficiary)(std::string_view);  // null: no beneficiary account nor its RFC
    // bankFields appends this text to a message after the predicate has rejected an account, so a
    // row with a predicate needs a text too; null goes with a null predicate.
    const char* orderingShape;
    const char* beneficiaryShape;
    bool chain;  // TipoCadPago and the SPEI values
};

// Describes anyAccount in words; the two have to change together, as do the predicate and the text
// within a row of the table.
constexpr const char* kAnyShape = "10, 11, 15, 16 o 18 dígitos, o de 10 a 50 letras mayúsculas, dígitos o \"_\"";
// One row for each form that takes bank data. "06" takes an ordering account but nothing of the
// beneficiary, and "03" is the one row with chain set, which the CRP216 message in bankFields
// names literally: setting chain in another row makes that message incomplete.
const PaymentForm kBankForms[] = {
    {"02", [](std::string_view s) { return isDigits(s, 11, 11) || isDigits(s, 18, 18); }, anyAccount, "11 o 18 dígitos",
     kAnyShape, false},
    {"03", [](std::string_view s) { return isDigits(s, 10, 10) || isDigits(s, 16, 16) || isDigits(s, 18, 18); },
     [](std::string_view s) { return isDigits(s, 10, 10) || isDigits(s, 18, 18); }, "10, 16 o 18 dígitos",
     "10 o 18 dígitos", true},
    {"04", [](std::string_view s) { return isDigits(s, 16, 16); }, anyAccount, "16 dígitos", kAnyShape, false},
    {"05", anyAccount, anyAccount, kAnyShape, kAnyShape, false},
    {"06", [](std::string_view s) { return isDigits(s, 10, 10); }, nullptr, "10 dígitos", nullptr, false},
    {"28", [](std::string_view s) { return isDigits(s, 16, 16); }, anyAccount, "16 dígitos", kAnyShape, false},
    {"29", [](std::string_view s) { return isDigits(s, 15, 16); }, anyAccount, "15 o 16 dígitos", kAnyShape, false},
};
// Stands for the codes outside kBankForms, such as "01": with both predicates null and chain
// false, any bank or SPEI field is refused.
const PaymentForm kWithoutBank = {"", nullptr, nullptr, nullptr, nullptr, false};

const PaymentForm& formOf(std::string_view code)
{
    // The result refers to a constant with static lifetime, so callers may keep the reference.
    for (const PaymentForm& f : kBankForms)
        if (code == f.code)
            return f;
    return kWithoutBank;
}

constexpr const char* kStrictBase64Shape =
    "texto en base 64 (grupos de cuatro caracteres A-Z, a-z, 0-9, + o /, sin otros signos)";

// Keeps a reference to the document, which must outlive the checker. Once a method has returned
// false the caller has to return as well, or a later check could overwrite the first refusal.
struct PaymentChecker {
    const Document& d;
    // Stays as it was initialised when every check passes; that untouched value is what the caller
    // receives as "no refusal".
    Refusal refusal;

    // Returning false lets a check store its refusal and stop in a single return statement.
    bool refuse(const char* code, std::string explanation)
    {
        refusal = {code, std::move(explanation)};
        return false;
    }

    const std::string& attr(std::size_t i) const { return d.comprobante[i]; }

    bool document()
    {
        // Comes before the table below, so a receipt without payments gets CRP101 whatever else is
        // wrong with it.
        if (!d.hasPayments || d.payments.empty())
            return refuse("CRP101",
                          "El comprobante de tipo P debe llevar el complemento de pagos con al menos un pago.");
        // front() needs a non-empty list, so the document must reach this check with at least one
        // concept.
        const Concepto& c = d.concepts.front();
        const auto& ca = c.attributes;
        // The amounts of a payment receipt are the text "0" itself: "0.00", "000" or "-0" are
        // refused as well, as the providers' rules and the public validators read them.
        const auto zero = [](const std::string& text) { return text == "0"; };
        struct Rule {
            const char* code;
            bool broken;
            const char* explanation;
        };
        // All the conditions are evaluated while the array is built, before any is reported, so
        // none may rely on an earlier one having held. The order of the rows decides which code
        // wins: with SubTotal "0.00" and Moneda "MXN" the answer is CRP102, not CRP103.
        const Rule rules[] = {
            {"CRP102", !zero(attr(comprobante::SubTotal)), "El valor del campo SubTotal debe ser cero \"0\"."},
            {"CRP103", attr(comprobante::Moneda) != "XXX", "El campo Moneda debe tener el valor \"XXX\"."},
            {"CRP104", !attr(comprobante::FormaPago).empty(), "El campo FormaPago no se debe registrar en el CFDI."},
            {"CRP105", !attr(comprobante::MetodoPago).empty(), "El campo MetodoPago no se debe registrar en el CFDI."},
            {"CRP106", !attr(comprobante::CondicionesDePago).empty(),
             "El campo CondicionesDePago no se debe registrar en el CFDI."},
            {"CRP107", !attr(comprobante::Descuento).empty(), "El campo Descuento no se debe registrar en el CFDI."},
            {"CRP108", !attr(comprobante::TipoCambio).empty(), "El campo TipoCambio no se debe registrar en el CFDI."},
            {"CRP109", !zero(attr(comprobante::Total)), "El valor del campo Total debe ser cero \"0\"."},
            {"CRP110", d.receiver[receptor::UsoCFDI] != "P01", "El campo UsoCFDI debe tener el valor \"P01\"."},
            {"CRP111", d.concepts.size() != 1, "El comprobante de tipo P debe tener un solo concepto."},
            {"CRP112",
             !c.transfers.empty() || !c.withholdings.empty() || !c.customsNumbers.empty() || c.hasPropertyAccount,
             "El concepto del comprobante de tipo P no debe llevar impuestos, pedimentos ni cuenta predial."},
            {"CRP113", ca[concepto::ClaveProdServ] != "84111506",
             "El campo ClaveProdServ del concepto debe tener el valor \"84111506\"."},
            {"CRP114", !ca[concepto::NoIdentificacion].empty(),
             "El campo NoIdentificacion del concepto no se debe registrar."},
            {"CRP115", ca[concepto::Cantidad] != "1", "El campo Cantidad del concepto debe tener el valor \"1\"."},
            {"CRP116", ca[concepto::ClaveUnidad] != "ACT",
             "El campo ClaveUnidad del concepto debe tener el valor \"ACT\"."},
            {"CRP117", !ca[concepto::Unidad].empty(), "El campo Unidad del concepto no se debe registrar."},
            {"CRP118", ca[concepto::Descripcion] != "Pago",
             "El campo Descripcion del concepto debe tener el valor \"Pago\"."},
            {"CRP119", !zero(ca[concepto::ValorUnitario]), "El campo ValorUnitario del concepto debe ser cero \"0\"."},
            {"CRP120", !zero(ca[concepto::Importe]), "El campo Importe del concepto debe ser cero \"0\"."},
            {"CRP121", !ca[concepto::Descuento].empty(), "El campo Descuento del concepto no se debe registrar."},
            {"CRP122", d.hasTaxes, "El comprobante de tipo P no debe llevar el nodo Impuestos."},
        };
        for (const Rule& rule : rules)
            if (rule.broken)
                return refuse(rule.code, rule.explanation);
        // Counts from 1 because the number appears in the messages ("del pago 1").
        std::size_t n = 0;
        for (const Pago& p : d.payments)
            if (!payment(p, ++n))
                return false;
        return true;
    }

    bool decimals(const Number& n, const std::string& text, const std::string& currency, const char* code,
                  const std::string& what)
    {
        // An absent value passes, since whether a field is required is decided elsewhere. With a
        // currency of two decimals, 10.505 has three and is refused under the code the caller
        // supplies.
        const int places = currencyDecimals(currency);
        if (!n.present || n.decimals <= places)
            return true;
        return refuse(code, "El valor " + text + " del campo " + what +
                                " tiene más decimales de los que admite la "
                                "moneda " +
                                currency + " (" + std::to_string(places) + ").");
    }

    // The order matters: the currency is known to be in the catalogue before its decimals are
    // used, and the Monto is known to be positive before the paid amounts are weighed against it.
    bool payment(const Pago& p, std::size_t n)
    {
        const auto& a = p.attributes;
        const std::string which = " del pago " + std::to_string(n), label = "El pago " + std::to_string(n);
        const std::string &form = a[pago::FormaDePagoP], &currency = a[pago::MonedaP];
        if (const char* code = formOfPaymentRule(form))
            return refuse(code, "La FormaDePagoP" + which + " no puede ser 99 (por definir): indique cómo se pagó.");
        if (const char* code = paymentCurrencyRule(currency))
            return refuse(code, "La MonedaP" + which + " no puede ser XXX.");
        if (!isCurrencyKey(currency))
            return refuse("MONEDA", "La MonedaP" + which + " (" + currency +
                                        ") no está en el catálogo de monedas "
                                        "c_Moneda del SAT.");
        if (const char* code = paymentRateRule(currency, a[pago::TipoCambioP])) {
            // A string_view compares the characters; comparing the const char* itself with
            // "CRP203" would compare addresses. The last branch of the message serves TIPOCAMBIO.
            const std::string_view c = code;
            return refuse(code, c == "CRP203"   ? label + " es en " + currency + ": debe registrar TipoCambioP."
                                : c == "CRP204" ? label + " es en MXN: no debe registrar TipoCambioP."
                                                : "El TipoCambioP" + which + " (" + a[pago::TipoCambioP] +
                                                      ") debe ser mayor que 0.000001.");
        }
        const Number amount = number(a[pago::Monto]);
        if (const char* code = paymentAmountRule(amount))
            return refuse(code, "El Monto" + which + " (" + a[pago::Monto] + ") debe ser mayor que cero.");
        if (!decimals(amount, a[pago::Monto], currency, "CRP208", "Monto" + which))
            return false;
        if (!bankFields(p, which, label))
            return false;
        // Two running sums in millionths of the payment's currency: paid is the least the
        // documents account for, most the greatest. With no documents both stay at 0, and a
        // positive Monto then fails the upper test.
        Wide paid = 0, most = 0;
        for (const auto& dr : p.documents) {
            if (!paidDocument(p, dr, which))
                return false;
            // The document is checked first, so these texts have already passed its sign, decimals
            // and rate rules when they are added up.
            const Number imp = number(dr[doctoRelacionado::ImpPagado]);
            const Number rate = number(dr[doctoRelacionado::TipoCambioDR]);
            // A document without ImpPagado counts as paid with the whole Monto. TipoCambioDR
            // divides: 100.00 at 0.05 gives 100000000 * 1000000 / 50000 = 2000000000 millionths,
            // or 2000.00. Multiplying before dividing keeps the millionths that a division first
            // would lose.
            const Wide value = imp.present ? imp.micros : amount.micros;
            // In the payment's currency, rounded down so that only a real excess is refused.
            paid += rate.present && rate.micros > 0 ? value * 1000000 / rate.micros : value;
            most += mostPaid(imp, rate, value);
        }
        const int places = currencyDecimals(currency);
        // The lower limit takes the rates as written. An ImpPagado of 100.00 at 20.5 gives
        // 4.878048, so a Monto of 4.87 is refused here while 4.88 goes on to the upper limit.
        if (paid > amount.micros)
            return refuse("CRP206", "La suma de ImpPagado de los documentos" + which + " (" + formatWide(paid, places) +
                                        " " + currency + ") es mayor que su Monto (" + a[pago::Monto] + ").");
        // The Monto lies between the least and the most the paid amounts can stand for (each amount
        // and each exchange rate moved by half a unit of its last decimal), the most rounded to the
        // currency's decimals as the public validators round it.
        const Wide upper = roundWide(most, places);
        if (amount.micros > upper)
            return refuse("CRP206", "El Monto" + which + " (" + a[pago::Monto] +
                                        ") es mayor que la suma de ImpPagado "
                                        "de sus documentos (a lo más " +
                                        formatWide(upper, places) + " " + currency +
                                        "): registre en el pago solo lo que se aplica a los documentos.");
        return true;
    }

    // The most a paid amount stands for in the payment's currency, in millionths rounded up: the
    // amount moved up and the rate moved down by half a unit of their last decimals; an amount
    // without a rate, or with a whole rate, stands for itself.
    static Wide mostPaid(const Number& imp, const Number& rate, Wide value)
    {
        // Mirrors the condition used for paid in payment(): where that sum takes the value
        // undivided, this one must too, or the two limits would be in different currencies.
        if (!rate.present || rate.micros <= 0)
            return value;
        // Adding the divisor less one rounds the division up. 100.00 at a rate of 3 gives
        // 33.333334 here, against 33.333333 in the lower sum.
        if (rate.decimals == 0)
            return (value * 1000000 + rate.micros - 1) / rate.micros;
        // Half a unit of the last decimal, in units of 10^-7 because half a millionth is not a
        // whole number of millionths. For 100.00 this is 5 * 10^4, or 0.005. An absent ImpPagado
        // is not moved, since the Monto stands in for it.
        const Wide halfAmount = imp.present ? 5 * power10(6 - std::min(imp.decimals, 6)) : 0;
        const Wide halfRate = 5 * power10(6 - std::min(rate.decimals, 6));
        const Wide low = rate.micros * 10 - halfRate;  // in units of 10^-7
        // Keeps the divisor below positive.
        if (low <= 0)
            return value;
        // Both terms are in units of 10^-7, so the scale cancels and the result is in millionths
        // again. For 100.00 at 20.5: high is 1000050000 (100.005), low is 204500000 (20.45), and
        // the quotient rounded up is 4890221, or 4.890221.
        const Wide high = value * 10 + halfAmount;
        return (high * 1000000 + low - 1) / low;
    }

    bool bankFields(const Pago& p, const std::string& which, const std::string& label)
    {
        const auto& a = p.attributes;
        const std::string& code = a[pago::FormaDePagoP];
        const PaymentForm& form = formOf(code);
        const std::string forma = " con la forma de pago " + code + which;
        // Asked before the form is considered, so the foreign RFC without a bank name gives CRP211
        // even with a form such as "01", where the RFC itself would give CRP238.
        if (const char* rule = foreignBankRule(a[pago::RfcEmisorCtaOrd], a[pago::NomBancoOrdExt]))
            return refuse(rule, "El RFC del banco ordenante" + which +
                                    " es XEXX010101000 (extranjero): debe registrar NomBancoOrdExt.");
        // A form that takes an ordering account does not demand one: an empty CtaOrdenante passes,
        // and its shape is tested when it is present.
        if (!form.ordering) {
            if (!a[pago::RfcEmisorCtaOrd].empty())
                return refuse("CRP238", "El campo RfcEmisorCtaOrd no se debe registrar" + forma + ".");
            if (!a[pago::CtaOrdenante].empty())
                return refuse("CRP212", "El campo CtaOrdenante no se debe registrar" + forma + ".");
            // The catalogue of forms gives the ordering bank's name only to the forms with an
            // ordering account; the authority's matrix has no code for it.
            if (!a[pago::NomBancoOrdExt].empty())
                return refuse("NOMBANCOORDEXT", "El campo NomBancoOrdExt no se debe registrar" + forma + ".");
        } else if (!a[pago::CtaOrdenante].empty() && !form.ordering(a[pago::CtaOrdenante])) {
            return refuse("CRP213", "La CtaOrdenante" + which + " (" + a[pago::CtaOrdenante] +
                                        ") no tiene la forma que "
                                        "admite la forma de pago " +
                                        code + ": " + form.orderingShape + ".");
        }
        // The same scheme for the beneficiary's side, decided separately from the ordering side:
        // form "06" passes its ordering account above and is refused a beneficiary account here.
        if (!form.beneficiary) {
            if (!a[pago::RfcEmisorCtaBen].empty())
                return refuse("CRP214", "El campo RfcEmisorCtaBen no se debe registrar" + forma + ".");
            if (!a[pago::CtaBeneficiario].empty())
                return refuse("CRP215", "El campo CtaBeneficiario no se debe registrar" + forma + ".");
        } else if (!a[pago::CtaBeneficiario].empty() && !form.beneficiary(a[pago::CtaBeneficiario])) {
            return refuse("CRP239", "La CtaBeneficiario" + which + " (" + a[pago::CtaBeneficiario] +
                                        ") no tiene la "
                                        "forma que admite la forma de pago " +
                                        code + ": " + form.beneficiaryShape + ".");
        }
        const bool chain = !a[pago::TipoCadPago].empty();
        // Once this has passed, a present TipoCadPago means the form takes the SPEI values, so the
        // loops below need to look at chain alone.
        if (chain && !form.chain)
            return refuse("CRP216", "El campo TipoCadPago solo se registra con la forma de pago 03 (transferencia); " +
                                        label + " tiene la forma " + code + ".");
        // Reports the first value at fault in this order: the first missing one when TipoCadPago
        // is present, the first present one when it is not. Because it runs before the base 64
        // loop, a missing certificate or seal is reported as missing rather than as malformed.
        for (const auto& [index, name] : {std::pair{pago::CertPago, "CertPago"}, std::pair{pago::CadPago, "CadPago"},
                                          std::pair{pago::SelloPago, "SelloPago"}})
            if (const char* rule = speiValueRule(name, a[index], a[pago::TipoCadPago]))
                return refuse(rule, chain ? label +
                                                " registra TipoCadPago (SPEI): debe registrar también CertPago, "
                                                "CadPago y SelloPago; falta " +
                                                name + "."
                                          : std::string("El campo ") + name + " solo se registra con TipoCadPago; " +
                                                label + " no lo tiene.");
        // The schema's facet passes over characters outside the alphabet; the provider does not.
        for (const auto& [index, name] :
             {std::pair{pago::CertPago, "CertPago"}, std::pair{pago::SelloPago, "SelloPago"}})
            if (chain && !isStrictBase64(a[index]))
                return refuse("BASE64", std::string("El ") + name + which + " no es " + kStrictBase64Shape + ".");
        return true;
    }

    // Takes the whole payment as well as the document, because the rate rule needs the payment's
    // currency and the PPD rule the number of documents.
    bool paidDocument(const Pago& p, const Attributes<doctoRelacionado::Count>& dr, const std::string& which)
    {
        const std::string &paymentCurrency = p.attributes[pago::MonedaP], &currency = dr[doctoRelacionado::MonedaDR];
        const std::string what = " del documento " + dr[doctoRelacionado::IdDocumento] + which;
        if (const char* code = paidCurrencyRule(currency))
            return refuse(code, "La MonedaDR" + what + " no puede ser XXX.");
        // Must precede the decimals checks below, which use this currency and not that of the
        // payment.
        if (!isCurrencyKey(currency))
            return refuse("MONEDA", "La MonedaDR" + what + " (" + currency +
                                        ") no está en el catálogo de monedas "
                                        "c_Moneda del SAT.");
        const std::string& rateText = dr[doctoRelacionado::TipoCambioDR];
        if (const char* code = paidRateRule(rateText, currency, paymentCurrency)) {
            const std::string_view c = code;
            const std::string& id = dr[doctoRelacionado::IdDocumento];
            return refuse(code, c == "CRP218" ? "El documento " + id + " es en " + currency + " y el pago en " +
                                                    paymentCurrency + ": debe registrar TipoCambioDR."
                                : c == "CRP219" ? "El documento " + id +
                                                      " es en la moneda del pago: no debe registrar TipoCambioDR."
                                                : "El documento " + id +
                                                      " es en MXN y el pago en otra moneda: TipoCambioDR debe "
                                                      "ser \"1\" (se registró \"" +
                                                      rateText + "\").");
        }
        const std::string &before = dr[doctoRelacionado::ImpSaldoAnt], &paid = dr[doctoRelacionado::ImpPagado],
                          &after = dr[doctoRelacionado::ImpSaldoInsoluto];
        if (dr[doctoRelacionado::MetodoDePagoDR] == "PPD") {
            // payment() reads an absent ImpPagado as the whole Monto. That cannot be right for
            // several documents at once, nor for an amount in another currency, so in those cases
            // the field is demanded.
            const bool paidRequired = p.documents.size() > 1 || !rateText.empty();
            // Holds a reference into the document's attributes, which outlive the loop. The rows
            // are tried in order, so the first missing field gives the code.
            struct Required {
                const std::string& value;
                bool required;
                const char *code, *name;
            };
            for (const Required& r :
                 {Required{dr[doctoRelacionado::NumParcialidad], true, "CRP233", "NumParcialidad"},
                  Required{before, true, "CRP234", "ImpSaldoAnt"}, Required{paid, paidRequired, "CRP235", "ImpPagado"},
                  Required{after, true, "CRP236", "ImpSaldoInsoluto"}})
                if (r.required && r.value.empty())
                    return refuse(r.code, std::string("El documento ") + dr[doctoRelacionado::IdDocumento] +
                                              " se paga en parcialidades (PPD): debe registrar " + r.name + ".");
        }
        // Fields may still be absent here when the method is not PPD, so the checks that follow
        // look at present before judging a value.
        const Number saldoAnt = number(before), pagado = number(paid), insoluto = number(after);
        if (const char* code = balanceBeforeRule(saldoAnt))
            return refuse(code, "El ImpSaldoAnt" + what + " (" + before + ") debe ser mayor que cero.");
        if (!decimals(saldoAnt, before, currency, "CRP222", "ImpSaldoAnt" + what))
            return false;
        if (const char* code = paidAmountRule(pagado))
            return refuse(code, "El ImpPagado" + what + " (" + paid + ") debe ser mayor que cero.");
        if (!decimals(pagado, paid, currency, "CRP224", "ImpPagado" + what))
            return false;
        if (!decimals(insoluto, after, currency, "CRP225", "ImpSaldoInsoluto" + what))
            return false;
        // Precedes the subtraction below, so the expected remaining balance is not negative by the
        // time it is compared.
        if (const char* code = paidWithinBalanceRule(pagado, saldoAnt))
            return refuse(code, "El ImpPagado" + what + " (" + paid + ") es mayor que el saldo anterior ImpSaldoAnt (" +
                                    before + "): no se puede pagar más de lo que se debe.");
        // Needed apart from the subtraction, which is skipped when ImpSaldoAnt or ImpPagado is
        // absent; a negative balance is still refused then.
        if (insoluto.present && insoluto.micros < 0)
            return refuse("CRP226", "El ImpSaldoInsoluto" + what + " (" + after + ") no puede ser negativo.");
        // Exact, with no tolerance: 1000.00 less 400.00 must leave 600000000 millionths, and
        // 600.01 is refused.
        if (saldoAnt.present && pagado.present && insoluto.present &&
            insoluto.micros != saldoAnt.micros - pagado.micros)
            return refuse("CRP226", "El ImpSaldoInsoluto" + what + " (" + after +
                                        ") debe ser ImpSaldoAnt menos ImpPagado (" + before + " - " + paid + " = " +
                                        formatWide(saldoAnt.micros - pagado.micros, currencyDecimals(currency)) + ").");
        return true;
    }
};

}  // namespace

// The codes returned by this and the following rules are string literals, so callers may keep the
// pointers.
const char* formOfPaymentRule(std::string_view form)
{
    return form == "99" ? "CRP201" : nullptr;
}

const char* paymentCurrencyRule(std::string_view currency)
{
    return currency == "XXX" ? "CRP202" : nullptr;
}

// The currency decides whether a rate belongs at all before its size is looked at, so MXN with a
// rate of 0 gives CRP204, not TIPOCAMBIO. In millionths the smallest rate accepted is 2, that is
// 0.000002.
const char* paymentRateRule(std::string_view currency, const std::string& rate)
{
    if (currency != "MXN" && rate.empty())
        return "CRP203";
    if (currency == "MXN" && !rate.empty())
        return "CRP204";
    // The schema admits 0.000001 itself; a rate of a payment must be above it.
    if (!rate.empty() && number(rate).micros <= 1)
        return "TIPOCAMBIO";
    return nullptr;
}

const char* speiValueRule(std::string_view attribute, std::string_view value, std::string_view chainType)
{
    // Pairs each attribute with the code for its absence beside TipoCadPago and the code for its
    // presence without it.
    static constexpr struct {
        const char *name, *required, *forbidden;
    } kSpei[] = {{"CertPago", "CRP227", "CRP228"}, {"CadPago", "CRP229", "CRP230"}, {"SelloPago", "CRP231", "CRP232"}};
    for (const auto& s : kSpei)
        if (attribute == s.name) {
            // With a chain type and an empty CadPago the answer is CRP229; with no chain type and
            // a CadPago present it is CRP230. Both empty or both present satisfy the rule.
            if (!chainType.empty() && value.empty())
                return s.required;
            return chainType.empty() && !value.empty() ? s.forbidden : nullptr;
        }
    // An attribute outside the table also gives null, which here does not mean that a rule was
    // checked; paymentRule filters the names before calling.
    return nullptr;
}

// Judges micros without asking whether the amount is present, unlike the rules for the balances
// and paid amounts of a document.
const char* paymentAmountRule(const Number& amount)
{
    return amount.micros <= 0 ? "CRP207" : nullptr;
}

const char* foreignBankRule(std::string_view bankRfc, std::string_view bankName)
{
    // Repeats the value of kGenericForeignRfc from PartyChecks.h, so a change to that constant
    // does not reach this rule.
    return bankRfc == "XEXX010101000" && bankName.empty() ? "CRP211" : nullptr;
}

const char* paidCurrencyRule(std::string_view currency)
{
    return currency == "XXX" ? "CRP217" : nullptr;
}

const char* paidRateRule(std::string_view rate, std::string_view currency, std::string_view paymentCurrency)
{
    if (currency != paymentCurrency && rate.empty())
        return "CRP218";
    if (currency == paymentCurrency && !rate.empty())
        return "CRP219";
    // Compares text, so "1.0" is refused. The test on paymentCurrency is needed: with both
    // currencies MXN and no rate, which is correct, the rate differs from "1" and would otherwise
    // be refused.
    if (currency == "MXN" && paymentCurrency != "MXN" && rate != "1")
        return "CRP220";
    return nullptr;
}

// An absent balance satisfies the rule; its presence is demanded separately, for PPD documents, in
// paidDocument.
const char* balanceBeforeRule(const Number& balance)
{
    return balance.present && balance.micros <= 0 ? "CRP221" : nullptr;
}

const char* paidAmountRule(const Number& paid)
{
    return paid.present && paid.micros <= 0 ? "CRP223" : nullptr;
}

const char* paidWithinBalanceRule(const Number& paid, const Number& balance)
{
    // Equality passes, as it is a payment in full. The code is shared with the checks of
    // ImpSaldoInsoluto in paidDocument, so CRP226 alone does not tell which one failed.
    return paid.present && balance.present && paid.micros > balance.micros ? "CRP226" : nullptr;
}

const char* paymentRelationRule(std::string_view relationType)
{
    // An empty type passes, so a receipt that relates to no other document is not refused.
    return !relationType.empty() && relationType != "04" ? "RELACION" : nullptr;
}

const char* paymentRule(std::string_view element, std::string_view attribute, const std::string& value,
                        const std::string& other, const std::string& third, bool& known)
{
    // Set first and withdrawn at the end, so a branch that returns leaves it true. Null with known
    // true means that the rule holds; null with known false means that nothing was checked.
    known = true;
    if (element == "Pago") {
        if (attribute == "FormaDePagoP")
            return formOfPaymentRule(value);
        if (attribute == "MonedaP")
            return paymentCurrencyRule(value);
        // The arguments swap places here, because paymentRateRule takes the currency first; other
        // must hold MonedaP.
        if (attribute == "TipoCambioP")
            return paymentRateRule(other, value);
        if (attribute == "Monto")
            return paymentAmountRule(number(value));
        if (attribute == "NomBancoOrdExt")
            return foreignBankRule(other, value);
        if (attribute == "CertPago" || attribute == "CadPago" || attribute == "SelloPago")
            return speiValueRule(attribute, value, other);
    } else if (element == "DoctoRelacionado") {
        if (attribute == "MonedaDR")
            return paidCurrencyRule(value);
        // Here other is the document's MonedaDR and third the payment's MonedaP; exchanging them
        // would change the outcome of the MXN rule.
        if (attribute == "TipoCambioDR")
            return paidRateRule(value, other, third);
        if (attribute == "ImpSaldoAnt")
            return balanceBeforeRule(number(value));
        // Two rules apply, and the sign goes first: an ImpPagado of 0 gives CRP223 whatever
        // ImpSaldoAnt is passed in other.
        if (attribute == "ImpPagado") {
            const Number paid = number(value);
            const char* code = paidAmountRule(paid);
            return code ? code : paidWithinBalanceRule(paid, number(other));
        }
    } else if (element == "CfdiRelacionados" && attribute == "TipoRelacion") {
        return paymentRelationRule(value);
    }
    known = false;
    return nullptr;
}

BankFieldRule bankFieldRule(std::string_view form, std::string_view attribute)
{
    // An unlisted form yields kWithoutBank, so the known attributes come back with taken false
    // instead of as an error.
    const PaymentForm& f = formOf(form);
    const auto is = [attribute](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), attribute) != names.end();
    };
    // When the form takes no ordering account, fits and shapes are null as well. A null fits
    // therefore means "any value" only while taken is true, and taken has to be read first.
    if (attribute == "CtaOrdenante")
        return {true, f.ordering != nullptr, f.ordering, f.orderingShape};
    if (is({"RfcEmisorCtaOrd", "NomBancoOrdExt"}))
        return {true, f.ordering != nullptr};
    if (attribute == "CtaBeneficiario")
        return {true, f.beneficiary != nullptr, f.beneficiary, f.beneficiaryShape};
    if (attribute == "RfcEmisorCtaBen")
        return {true, f.beneficiary != nullptr};
    if (is({"CertPago", "SelloPago"}))
        return {true, f.chain, isStrictBase64, kStrictBase64Shape};
    // CadPago follows the chain like the certificate and the seal but carries no predicate, just
    // as bankFields leaves it out of its base 64 test.
    if (is({"TipoCadPago", "CadPago"}))
        return {true, f.chain};
    return {};
}

bool isStrictBase64(std::string_view text)
{
    // Records that something other than blanks was seen, so empty or blank text is refused before
    // the facet is asked.
    bool letters = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
              c == '='))
            return false;
        letters = true;
    }
    // The groups, the padding and its unused bits as the schema's facet reads them.
    static const Facet* const facet = findFacet("Pago", "CertPago");
    // The facet is looked up once, on the first call, and dereferenced without a test, so the
    // Pago/CertPago entry must exist. The same facet serves SelloPago, as bankFields passes both
    // values through here.
    return letters && facetRule(*facet, text) == nullptr;
}

Refusal checkPaymentReceipt(const Document& d)
{
    PaymentChecker checker{d, {}};
    // The returned bool can be dropped, because a failure has already left its code and
    // explanation in refusal.
    checker.document();
    return checker.refusal;
}

}  // namespace cfdi
