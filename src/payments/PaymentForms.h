#pragma once
// What a form of payment allows a payment to carry: the payer's account and bank RFC, the
// beneficiary's account and bank RFC, and the SPEI payment chain; and the shapes of those
// values as the payments complement accepts them. The steps send only what the form allows and
// refuse a value of the wrong shape before the folio is reserved.
#include <QString>

struct PaymentFormRules {
    bool payerAccount = false;         // CtaOrdenante, RfcEmisorCtaOrd, NomBancoOrdExt
    bool beneficiaryAccount = false;   // CtaBeneficiario, RfcEmisorCtaBen
    bool chain = false;                // TipoCadPago with CertPago, CadPago and SelloPago (SPEI)
    QString payerShape;                // the shapes accepted, as a message says them
    QString beneficiaryShape;
    int formCode = 0;                  // 3 for "03"; 0 for a form that allows no bank data

    // The form of payment's key ("03" of "03 Transferencia electrónica de fondos").
    static PaymentFormRules Of(const QString& formKey);
    bool PayerAccountFits(const QString& account) const;
    bool BeneficiaryAccountFits(const QString& account) const;
};

namespace PaymentShapes {

// The RFC of a bank: a legal person's RFC (three letters, a date, three characters).
bool IsBankRfc(const QString& rfc);
// XEXX010101000: the payer's bank is abroad (then its name is required).
bool IsForeignBankRfc(const QString& rfc);
// A UUID written whole: 8-4-4-4-12 hexadecimal digits.
bool IsUuid(const QString& uuid);
// A clock time hh:mm:ss (00:00:00 to 23:59:59).
bool IsClockTime(const QString& time);
// Base 64 text (certificate and seal of a SPEI receipt).
bool IsBase64(const QString& text);

}  // namespace PaymentShapes
