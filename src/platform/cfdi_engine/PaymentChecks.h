// What a provider checks in a payment receipt (type P with the payments complement): the fixed
// shape of the document and its one concept, and each payment and paid document (amounts above
// zero, balances that add up, exchange rates, and the bank and SPEI fields each form of payment
// allows).
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

#include <string_view>

namespace cfdi {

Refusal checkPaymentReceipt(const Document& document);

// What a form of payment (FormaDePagoP, "03") says of one bank or SPEI attribute of its Pago
// (RfcEmisorCtaOrd, NomBancoOrdExt, CtaOrdenante, RfcEmisorCtaBen, CtaBeneficiario, TipoCadPago,
// CertPago, CadPago, SelloPago), from the one table the payment check applies.
struct BankFieldRule {
    bool known = false;  // the attribute is one of those
    bool taken = false;  // the form lets the Pago carry it
    // The values the form takes for it beyond the schema's facets (the accounts' shapes, the SPEI
    // certificate and seal in strict base 64); null: any value the facets take.
    bool (*fits)(std::string_view) = nullptr;
    const char* shapes = nullptr;  // those values, as a message says them
};
BankFieldRule bankFieldRule(std::string_view form, std::string_view attribute);

// Base 64 text and nothing else: the letters of the alphabet in groups of four, the last padded
// with "=", XML blanks between them. The schema's facet, as libxml2 reads it, passes over any
// other character; a provider does not.
bool isStrictBase64(std::string_view text);

}  // namespace cfdi
