// The checks a certification provider makes before it stamps a CFDI 3.3: the schema, the moment
// of issue, the sums of amounts and taxes, currencies, the concepts (see ConceptChecks) and the
// payment receipts (see PaymentChecks). Each refusal carries the tax authority's error code and
// a plain Spanish explanation.
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

#include <string>

namespace cfdi {

// How far after the stamping moment a document may be dated (clocks differ), and how far before.
inline constexpr long long kDateAheadToleranceSeconds = 5 * 60;
inline constexpr long long kDateMaximumAgeSeconds = 72 * 3600;

// The first problem found, or no refusal when the document may be sealed; stampingMoment is the
// local "yyyy-mm-ddThh:mm:ss" at which it will be stamped. The seal attributes (NoCertificado,
// Sello, Certificado) are not looked at: the engine writes them afterwards. Values of codes and
// numbers lose the blanks the schema collapses away (see checkSchema).
Refusal checkDocument(Document& document, const std::string& stampingMoment);

// The local time now, "yyyy-mm-ddThh:mm:ss", with the zone read afresh (as the certificate's
// validity check reads it).
std::string localMomentNow();

// Decimals that amounts in the given currency may carry (ISO 4217; 2 when unknown, 0 for "XXX").
int currencyDecimals(const std::string& currency);

}  // namespace cfdi
