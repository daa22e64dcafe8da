// The checks a certification provider makes before it stamps a CFDI 3.3: required attributes,
// formats, the sums of amounts and taxes, currencies and the fixed shape of payment receipts.
// Each refusal carries the tax authority's error code and a plain Spanish explanation.
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

namespace cfdi {

// The first problem found, or no refusal when the document may be sealed. The seal attributes
// (NoCertificado, Sello, Certificado) are not looked at: the engine writes them afterwards.
Refusal checkDocument(const Document &document);

// Decimals that amounts in the given currency may carry (ISO 4217; 2 when unknown, 0 for "XXX").
int currencyDecimals(const std::string &currency);

}  // namespace cfdi
