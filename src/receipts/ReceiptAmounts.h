#pragma once
// IVA, withholdings and total of a fee or lease receipt, computed from its line amounts and
// rates. Pure and exact: the window shows these values, the road hands the same per-line values
// to the CFDI engine, stores the document's totals and prints them.
//
// Rules: each line's amount is quantity x price rounded to two decimals (LineAmount). Per line the
// IVA, the IVA withheld and the ISR withheld are the amount times the rate the engine receives
// (the percentage as a fraction of six decimals: 10.666667 % is 0.106667), each rounded to two
// decimals (QUITADEC), so that every tax of a line is its base times its stated rate. A line marked
// exempt bears no IVA withholding. The document's values are the sums of its lines'; the total is
// the amounts plus the IVA less both withholdings.
#include "documents/LineAmount.h"
#include "platform/kit/Decimal.h"

#include <QList>

struct ReceiptRates {
    Decimal ivaPercent;          // CAP_DIR_IVA (fee), the rate field (lease)
    bool withholdIva = false;    // "Aplica Retención de I.V.A."
    Decimal ivaWithheldPercent;  // CAP_RET_IVA
    bool withholdIsr = false;    // "Aplica Retención de I.S.R."
    Decimal isrWithheldPercent;  // CAP_RET_ISR
};

struct ReceiptLineInput {
    Decimal amount;                         // LineAmount of the line
    bool exemptFromIvaWithholding = false;  // "S/R" = "SI"
};

struct ReceiptLineAmounts {
    Decimal amount;
    Decimal iva;
    bool bearsIvaWithholding = false;
    Decimal ivaWithheld;  // 0 when it bears none
    bool bearsIsrWithholding = false;
    Decimal isrWithheld;
};

struct ReceiptAmounts {
    QList<ReceiptLineAmounts> lines;
    Decimal subtotal;     // the amounts' sum: "Hon./Sub.", "Renta"
    Decimal iva;          // "I.V.A."
    Decimal ivaWithheld;  // "Ret. I.V.A."
    Decimal isrWithheld;  // "Ret. I.S.R."
    Decimal total;        // "Total"

    Decimal subtotalWithIva() const { return subtotal + iva; }  // "Subtotal"
    Decimal withheld() const { return ivaWithheld + isrWithheld; }
    // Some line bears the withholding of that tax (even one that rounds to 0.00).
    bool anyIvaWithholding() const;
    bool anyIsrWithholding() const;
    bool anyWithholding() const { return anyIvaWithholding() || anyIsrWithholding(); }
};

// The number rounded to two decimals, half away from zero (106.666670 -> 106.67, 0.016 -> 0.02,
// 0.004 -> 0).
Decimal QUITADEC(const Decimal& value);

// The tax of `base` at `percent`: base x the fraction the engine receives, two decimals.
Decimal TaxAtRate(const Decimal& base, const Decimal& percent);

ReceiptAmounts ComputeReceiptAmounts(const QList<ReceiptLineInput>& lines, const ReceiptRates& rates);
