// What a provider checks in a payment receipt (type P with the payments complement): the fixed
// shape of the document and its one concept, and each payment and paid document (amounts above
// zero, balances that add up, exchange rates, and the bank and SPEI fields each form of payment
// allows).
#pragma once

#include "CfdiDocument.h"
#include "CheckNumbers.h"
#include "Refusal.h"

#include <string>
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

// The provider's rules of a payment that hold or not on given values, each the one code the
// sealing check applies: the code of the refusal ("CRP201"), or null when the rule holds.
const char* formOfPaymentRule(std::string_view form);                             // CRP201: not 99
const char* paymentCurrencyRule(std::string_view currency);                       // CRP202: not XXX
const char* paymentRateRule(std::string_view currency, const std::string& rate);  // CRP203, CRP204, TIPOCAMBIO
// CertPago, CadPago, SelloPago: each with TipoCadPago (CRP227, CRP229, CRP231), none without it
// (CRP228, CRP230, CRP232).
const char* speiValueRule(std::string_view attribute, std::string_view value, std::string_view chainType);
const char* paymentAmountRule(const Number& amount);                               // CRP207: above zero
const char* foreignBankRule(std::string_view bankRfc, std::string_view bankName);  // CRP211: a name abroad
const char* paidCurrencyRule(std::string_view currency);                           // CRP217: not XXX
const char* paidRateRule(std::string_view rate, std::string_view currency,
                         std::string_view paymentCurrency);                    // CRP218, CRP219, CRP220
const char* balanceBeforeRule(const Number& balance);                          // CRP221: above zero
const char* paidAmountRule(const Number& paid);                                // CRP223: above zero
const char* paidWithinBalanceRule(const Number& paid, const Number& balance);  // CRP226: not above it
const char* paymentRelationRule(std::string_view relationType);                // RELACION: only 04

// The same rules asked by the attribute they concern (see VirtualXML_CheckPaymentRule): `other`
// and `third` are the values the rule weighs `value` against. `known` is false when no rule
// concerns the attribute.
const char* paymentRule(std::string_view element, std::string_view attribute, const std::string& value,
                        const std::string& other, const std::string& third, bool& known);

}  // namespace cfdi
