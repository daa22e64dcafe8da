#pragma once
// The rates and amounts of a captured fee or lease receipt, and the checks it passes before
// anything changes, in their order, each failure a refusal (box, text, title, focus).
#include "documents/CaptureRefusal.h"
#include "documents/PipelineEnvironment.h"
#include "foundation/Monedas.h"
#include "receipts/CapturedFeeLease.h"
#include "receipts/ReceiptAmounts.h"

#include <optional>

// The IVA rate of the lease window's field or, for a fee receipt, the parameters' CAP_DIR_IVA; the
// withheld rates CAP_RET_IVA and CAP_RET_ISR, each applied when its box is ticked.
ReceiptRates ReceiptRatesOf(const CapturedFeeLease& receipt, const RowValues& parameters);
// The receipt's amounts from its lines (quantity x price, two decimals) and those rates.
ReceiptAmounts ReceiptAmountsOf(const CapturedFeeLease& receipt, const RowValues& parameters);

// The grid column of a line's value in the window of `kind`; -1 when that window has none.
int ReceiptColumn(ReceiptKind kind, ReceiptLine::Field field);

// The first check the receipt fails, nullopt when it passes them all: series, folio, template,
// date, RFC present, RFC form, lines with a total other than zero, then the currency (one of
// `currencies`) and, for a currency other than "MXN", a positive exchange rate.
std::optional<CaptureRefusal> ValidateCapturedReceipt(const CapturedFeeLease& receipt, const ReceiptAmounts& amounts,
                                                      const CurrencyList& currencies);

// The values of the receipt as the engine receives them, checked before the folio is reserved so
// that a receipt the engine would refuse never spends one: the series (only when it goes into the
// CFDI), the receiver and the SAT data; the IVA rate and each withheld rate in use among those of
// the authority's rate catalogue, as the engine checks them;
// each line (quantity and unit price above 0, price and amount within eight integer digits, the
// engine's limits on product key, code, unit key, unit and description, and on a lease line its
// property-tax account, which it needs); then the document's amounts within eight integer digits
// and, for amounts typed by hand, the engine's arithmetic (each refusal names the field).
std::optional<CaptureRefusal> ValidateReceiptValues(const CapturedFeeLease& receipt, const ReceiptAmounts& amounts,
                                                    const ReceiptRates& rates, bool seriesInCfdi);

class DataSource;
// True when the first template registered for the kind `kindName` ("Honorarios", ...) is not
// there: none registered, or its file missing from the parameters' RUTA_FR3.
bool KindTemplateMissing(DataSource& db, const QString& kindName, const RowValues& parameters);
