#pragma once
// Discount, taxes and total of an invoice, credit note or debit note, computed from its line
// amounts and rates. Pure and exact: the window shows these values, the pipeline hands the
// same per-line values to the CFDI engine and stores the document totals.
//
// Rules: each line's amount is quantity x price rounded to two decimals; per line the discount
// is ROUND(a x p / 100, 2), IEPS and IVA are ROUND((a - d) x rate / 100, 2) (IEPS is not part
// of the IVA base); the document's discount, IEPS and IVA are the sums of the rounded line
// values. Local taxes (when on) apply to the sum of the lines before the discount and are
// rounded to two decimals, so that the total equals the sum of what the document carries.
#include "documents/LineAmount.h"
#include "platform/kit/Decimal.h"

#include <QList>

struct AmountRates {
    Decimal discountPercent;
    Decimal ivaPercent;
    bool iepsApplied = false;
    Decimal iepsPercent;      // CAP_DIR_IEPS
    bool localTaxes = false;  // INC_IMP_LOCAL
    Decimal localTransferredPercent;
    Decimal localWithheldPercent;
};

struct LineAmounts {
    Decimal amount;    // Importe: quantity x price, two decimals
    Decimal discount;  // Descuento
    Decimal base;      // amount - discount: base of IVA and IEPS
    Decimal iva;
    Decimal ieps;  // 0 when IEPS is not applied
};

struct InvoiceAmounts {
    QList<LineAmounts> lines;
    Decimal subtotal;          // sum of the line amounts (nSubtotal)
    Decimal discount;          // nDescuento
    Decimal ieps;              // nIEPS
    Decimal iva;               // nIVA
    Decimal localTransferred;  // nImpLoc_Tra, two decimals; 0 when local taxes are off
    Decimal localWithheld;     // nImpLoc_Ret
    Decimal total;             // nTotal

    Decimal transferredTaxes() const { return iva + ieps; }
    Decimal netSubtotal() const { return subtotal - discount; }
};

// The computation over line amounts (already rounded by LineAmount).
InvoiceAmounts ComputeInvoiceAmounts(const QList<Decimal>& lineAmounts, const AmountRates& rates);
