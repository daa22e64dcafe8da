#pragma once
// The checks a captured invoice, credit note or debit note passes before anything changes, in
// their order. A refusal is data: the box, its text and title and the control that takes the
// focus, so that the window can focus it and tests can read it.
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "foundation/Monedas.h"
#include "platform/kit/MessageService.h"

#include <optional>

enum class CaptureFocus {
    None,
    Series,         // series list
    Folio,          // folio edit
    Template,       // template list (its items reloaded first)
    Date,           // date edit
    Rfc,            // receiver RFC edit
    AddLine,        // add-line button
    Currency,       // currency list
    ExchangeRate,   // exchange-rate edit
};

struct CaptureRefusal {
    MsgKind box = MsgKind::Stop;
    QString text;
    QString title;
    CaptureFocus focus = CaptureFocus::None;
};

// Shows the refusal's box through the message service.
void ShowRefusal(const CaptureRefusal& refusal);

// The first check the document fails, nullopt when it passes them all: series, folio, template,
// date, RFC present, RFC form, lines with a non-zero total, then the currency (one of `currencies`,
// shown as code + " " + name) and, for a currency other than "MXN", a positive exchange rate.
std::optional<CaptureRefusal> ValidateCapturedDocument(const CapturedDocument& document, const InvoiceAmounts& amounts,
                                                       const CurrencyList& currencies);

// Currency items as the capture windows list them: code + " " + name per row of the list.
QStringList CurrencyItems(const CurrencyList& currencies);
