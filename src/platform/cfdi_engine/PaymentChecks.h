// What a provider checks in a payment receipt (type P with the payments complement): the fixed
// shape of the document and its one concept, and each payment and paid document (amounts above
// zero, balances that add up, exchange rates, and the bank and SPEI fields each form of payment
// allows).
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

namespace cfdi {

Refusal checkPaymentReceipt(const Document& document);

}  // namespace cfdi
