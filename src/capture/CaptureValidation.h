#pragma once
// The checks a captured invoice, credit note or debit note passes before anything changes, in
// their order, each failure a refusal (box, text, title, focus).
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/CaptureRefusal.h"
#include "foundation/Monedas.h"

#include <optional>

// The first check the document fails, nullopt when it passes them all: series, folio, template,
// date, RFC present, RFC form, lines with a non-zero total, then the currency (one of `currencies`,
// shown as code + " " + name) and, for a currency other than "MXN", a positive exchange rate.
std::optional<CaptureRefusal> ValidateCapturedDocument(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                       const CurrencyList& currencies);

// Currency items as the capture windows list them: code + " " + name per row of the list.
QStringList CurrencyItems(const CurrencyList& currencies);
