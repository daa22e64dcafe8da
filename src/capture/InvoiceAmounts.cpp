#include "capture/InvoiceAmounts.h"

namespace {
const Decimal kHundred(100);

Decimal PercentOf(Decimal base, Decimal percent)
{
    // The product keeps six decimals exactly for two-decimal inputs; the division by 100 of a
    // six-decimal value could round, so divide last and round once to two decimals.
    return (base * percent / kHundred).round(2);
}
}  // namespace

InvoiceAmounts ComputeInvoiceAmounts(const QList<Decimal>& lineAmounts, const AmountRates& rates)
{
    InvoiceAmounts r;
    r.lines.reserve(lineAmounts.size());
    for (const Decimal& raw : lineAmounts) {
        LineAmounts line;
        line.amount = raw.round(2);
        line.discount = rates.discountPercent.isZero() ? Decimal() : PercentOf(line.amount, rates.discountPercent);
        line.base = line.amount - line.discount;
        line.ieps = rates.iepsApplied ? PercentOf(line.base, rates.iepsPercent) : Decimal();
        line.iva = PercentOf(line.base, rates.ivaPercent);
        r.subtotal += line.amount;
        r.discount += line.discount;
        r.ieps += line.ieps;
        r.iva += line.iva;
        r.lines.append(line);
    }
    if (rates.localTaxes) {
        r.localTransferred = PercentOf(r.subtotal, rates.localTransferredPercent);
        r.localWithheld = PercentOf(r.subtotal, rates.localWithheldPercent);
    }
    r.total = r.subtotal - r.discount + r.ieps + r.iva + r.localTransferred - r.localWithheld;
    return r;
}
