#pragma once
// What a form of payment allows a payment to carry: the payer's account and bank RFC, the
// beneficiary's account and bank RFC, and the SPEI payment chain, with the shapes of the accounts
// each form takes. The engine holds the table (VIRTUALXML_CHECKPAYMENTFORM); these answer from it.
// The steps send only what the form allows and refuse an account of the wrong shape before the
// folio is reserved; every other value is asked of the engine (VIRTUALXML_CHECKVALUE for the
// facets, VIRTUALXML_CHECKPAYMENTRULE for the provider's rules).
#include <QString>

struct PaymentFormRules {
    bool payerAccount = false;        // CtaOrdenante, RfcEmisorCtaOrd, NomBancoOrdExt
    bool beneficiaryAccount = false;  // CtaBeneficiario, RfcEmisorCtaBen
    bool chain = false;               // TipoCadPago with CertPago, CadPago and SelloPago (SPEI)
    QString payerShape;               // the shapes accepted, as a message says them
    QString beneficiaryShape;
    QString formKey;  // "03"

    // The form of payment's key ("03" of "03 Transferencia electrónica de fondos").
    static PaymentFormRules Of(const QString& formKey);
    bool PayerAccountFits(const QString& account) const;
    bool BeneficiaryAccountFits(const QString& account) const;
    // The certificate or the seal of a SPEI receipt (`attribute` "CertPago", "SelloPago") as the
    // form takes them: base 64 text only (the schema's facet alone passes over other characters).
    bool SpeiValueFits(const char* attribute, const QString& text) const;
};
