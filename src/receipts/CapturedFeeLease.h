#pragma once
// The values a fee or lease receipt window hands to the document road: everything the user chose
// or typed for one receipt. Plain data; the window fills it from its controls, the road validates
// and uses it, tests build it directly.
//
// Items chosen from SAT lists are kept whole ("E48 Unidad de servicio"): the stored row keeps the
// whole item and the engine gets the key cut from it. The exchange rate is kept as typed, so that
// the engine and the stored row receive the precision the user typed.
#include "documents/CustomerDocument.h"
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

// One row of a receipt's lines grid.
struct ReceiptLine {
    // The values of a line; the lease grid shows them in this order, the fee grid without the
    // account and with the "S/R" mark last.
    enum Field { kCode, kDescription, kAccount, kUnit, kQuantity, kPrice, kAmount, kProductKey, kUnitKey, kExempt };

    QString code;         // "Equivalencia" (NoIdentificacion)
    QString description;  // "Descripción"
    QString account;      // "Cuenta Predial" (lease lines)
    QString unit;         // "Unidad"; "-" when left empty
    Decimal quantity;     // "Cantidad": two decimals (fee), whole (lease)
    Decimal price;        // "Precio Unitario", two decimals
    QString productKey;   // "Cve. Pr/Se" item
    QString unitKey;      // "Cve. Unidad" item
    bool exempt = false;  // "S/R" is "SI": the line bears no IVA withholding (fee lines)

    QString productKeyCode() const { return productKey.left(8); }
    QString unitKeyCode() const { return unitKey.left(3).trimmed(); }
};

enum class ReceiptKind { Fee, Lease };

// The six amount fields of a fee receipt as the user left them under "Permitir modificación
// manual de Importes e Impuestos": what is stored, printed and sent when they pass the engine's
// arithmetic (ValidateReceiptValues).
struct TypedReceiptAmounts {
    // The fields, as refusals number them (CaptureFocus::Field).
    enum Field { kNone, kSum, kIva, kSubtotal, kIvaWithheld, kIsrWithheld, kTotal };
    Decimal sum;          // "Hon./Sub."
    Decimal iva;          // "I.V.A."
    Decimal subtotal;     // "Subtotal"
    Decimal ivaWithheld;  // "Ret. I.V.A."
    Decimal isrWithheld;  // "Ret. I.S.R."
    Decimal total;        // "Total"
};

// Its identity's kind: "Honorarios", "Facturas", "Notas de Crédito"; "Arrendamiento".
// Currency, exchange rate, customer, SAT data and additional data (fee receipts): CustomerDocument.
struct CapturedFeeLease : CustomerDocument {
    ReceiptKind kind = ReceiptKind::Fee;

    bool withholdIva = false;  // "Aplica Retención de I.V.A."
    bool withholdIsr = false;  // "Aplica Retención de I.S.R."
    Decimal ivaPercent;        // the lease window's rate field; a fee receipt takes CAP_DIR_IVA

    QList<ReceiptLine> lines;
    // Set when the amounts were open to manual change: nothing is recomputed over them.
    std::optional<TypedReceiptAmounts> typedAmounts;

    bool lease() const { return kind == ReceiptKind::Lease; }
};
