#pragma once
// The values a capture window hands to the document pipeline: everything the user chose or
// typed for one invoice, credit note or debit note. Plain data; the window fills it from its
// controls, the pipeline validates and uses it, tests build it directly.
//
// Items chosen from SAT lists (payment form, method, use, relation type, product and unit
// keys) are kept whole ("01 Efectivo"): the stored row keeps the whole item and the engine
// gets the key cut from it. Numbers the engine must receive with the precision the user typed
// (quantity, exchange rate) are kept as the typed text.
#include "documents/CustomerDocument.h"
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

// One row of the lines grid.
struct CapturedLine {
    // The values of a line in the order of the grid's columns.
    enum Field { kCode, kDescription, kUnit, kQuantity, kPrice, kAmount, kProductKey, kUnitKey, kCustomsNumber };

    QString code;           // "Equivalencia" (NoIdentificacion)
    QString description;    // "Descripción"
    QString unit;           // "Unidad"; "-" when left empty
    QString quantityText;   // "Cantidad" as typed, up to six decimals ("1.333333")
    Decimal price;          // "Precio Unitario", two decimals
    QString productKey;     // "Cve. Pr/Se" item: key, blank, description
    QString unitKey;        // "Cve. Unidad" item: key, blank, description
    QString customsNumber;  // "Num.Pedimento"; empty when none

    Decimal quantity() const { return Decimal::fromString(quantityText.trimmed()); }
    // The keys the engine receives, cut from the items.
    QString productKeyCode() const { return productKey.left(8); }
    QString unitKeyCode() const { return unitKey.left(3).trimmed(); }
};

// Its identity's kind: "Facturas", "Notas de Crédito", "Notas de Cargo".
// Currency, exchange rate, customer, SAT data and additional data: CustomerDocument.
struct CapturedDocument : CustomerDocument {
    Decimal discountPercent;          // "%" beside "Descuento", two decimals
    Decimal ivaPercent;               // "%" beside "I.V.A.", two decimals
    bool iepsApplied = false;         // "Aplicar I.E.P.S. en todas las partidas"
    Decimal localTransferredPercent;  // used only when local taxes are on
    Decimal localWithheldPercent;

    QList<CapturedLine> lines;
    QString comments;  // "Comentarios del Documento" as typed
};
