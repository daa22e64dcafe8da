#pragma once
// The checks a captured invoice, credit note or debit note passes before anything changes, in
// their order, each failure a refusal (box, text, title, focus).
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/CaptureChecks.h"
#include "documents/CaptureRefusal.h"
#include "foundation/Monedas.h"

#include <optional>

// The first check the document fails, nullopt when it passes them all: series, folio, template,
// date, RFC present, RFC form, lines with a non-zero total, then the currency (one of `currencies`,
// shown as code + " " + name) and, for a currency other than "MXN", a positive exchange rate.
std::optional<CaptureRefusal> ValidateCapturedDocument(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                       const CurrencyList& currencies);

// The values of the document as the engine receives them, checked before the folio is reserved
// so that a document the engine would refuse never spends one. nullopt when they pass; else the
// first failure, in this order: the series (only when it goes into the CFDI), the receiver's RFC
// and name, the SAT data (payment form, method, conditions, use; a related UUID needs a relation
// type and is 36 characters of the UUID form), the use against the kind of person the RFC names
// (VIRTUALXML_CHECKRECEIVER), the discount percentage (0 to 100), then each line
// (quantity and unit price above 0, price and amount within what an amount can carry, product
// key, code, unit key, unit, description, customs number) and the document's amounts. The limits
// and forbidden characters are the engine's own (VIRTUALXML_CHECKVALUE).
std::optional<CaptureRefusal> ValidateCapturedValues(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                     bool seriesInCfdi);

// The rates handed to the engine (IVA, and IEPS when applied) must be in the authority's catalogue
// of rates and quotas; nullopt when they are. `ivaPercent` and `iepsPercent` are percentages.
std::optional<CaptureRefusal> ValidateTaxRates(const Decimal& ivaPercent, std::optional<Decimal> iepsPercent);
