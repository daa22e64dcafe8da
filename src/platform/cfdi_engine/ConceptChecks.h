// What a provider checks in each concept of an income, expense, transfer or payroll document
// beyond the schema: Cantidad x ValorUnitario against Importe within the authority's limits, the
// discount, and each tax's base, factor, rate or quota (the rate catalogue) and amount.
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

#include <string>

namespace cfdi {

Refusal checkConcepts(const Document& document, int currencyPlaces);

// Whether a tax with this factor and rate or quota is in the rate catalogue, for transferred
// (transfer) or withheld taxes; rate is the written text ("0.160000").
bool rateInCatalogue(const std::string& tax, const std::string& factor, const std::string& rate, bool transfer);

}  // namespace cfdi
