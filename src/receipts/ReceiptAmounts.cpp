/*
 * Computes a receipt's taxes line by line and adds up the rounded results, so the document's
 * values equal the sums of what its lines state. ComputeReceiptAmounts takes each tax from
 * TaxAtRate and records which lines bear a withholding; the any... methods read those marks and
 * not the sums.
 */
#include "receipts/ReceiptAmounts.h"

#include <algorithm>

bool ReceiptAmounts::anyIvaWithholding() const
{
    return std::any_of(lines.begin(), lines.end(), [](const ReceiptLineAmounts& l) { return l.bearsIvaWithholding; });
}

bool ReceiptAmounts::anyIsrWithholding() const
{
    return std::any_of(lines.begin(), lines.end(), [](const ReceiptLineAmounts& l) { return l.bearsIsrWithholding; });
}

Decimal QUITADEC(const Decimal& value)
{
    return value.round(2);
}

Decimal TaxAtRate(const Decimal& base, const Decimal& percent)
{
    // The percentage becomes a six-decimal fraction before multiplying: 1000000.00 at 10.666667 %
    // gives 106667.00, not 106666.67.
    return QUITADEC(base * PercentToFraction(percent));
}

// Result lines keep the order and number of the input, which lets callers pair them by index.
// Example: 1000.00 with IVA 16 %, IVA withheld 10.666667 % and ISR 10 % gives 160.00, 106.67 and
// 100.00, total 953.33.
ReceiptAmounts ComputeReceiptAmounts(const QList<ReceiptLineInput>& input, const ReceiptRates& rates)
{
    ReceiptAmounts r;
    r.lines.reserve(input.size());
    for (const ReceiptLineInput& in : input) {
        ReceiptLineAmounts line;
        line.amount = in.amount.round(2);
        line.iva = TaxAtRate(line.amount, rates.ivaPercent);
        line.bearsIvaWithholding = rates.withholdIva && !in.exemptFromIvaWithholding;
        if (line.bearsIvaWithholding)
            line.ivaWithheld = TaxAtRate(line.amount, rates.ivaWithheldPercent);
        line.bearsIsrWithholding = rates.withholdIsr;
        if (line.bearsIsrWithholding)
            line.isrWithheld = TaxAtRate(line.amount, rates.isrWithheldPercent);
        r.subtotal += line.amount;
        r.iva += line.iva;
        r.ivaWithheld += line.ivaWithheld;
        r.isrWithheld += line.isrWithheld;
        r.lines.append(line);
    }
    r.total = r.subtotal + r.iva - r.ivaWithheld - r.isrWithheld;
    return r;
}
