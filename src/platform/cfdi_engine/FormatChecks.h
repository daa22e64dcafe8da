// The shapes the CFDI 3.3 schema and its catalogues give to the attributes a person types or
// picks: RFCs, UUIDs, postal codes, product and unit keys, customs numbers, property-tax accounts
// and the small catalogues (payment form and method, CFDI use, relation type, tax regime, taxes).
// A value out of shape is what a provider refuses as an ill-formed document (301).
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

namespace cfdi {

Refusal checkFormats(const Document &document);

}  // namespace cfdi
