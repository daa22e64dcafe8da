/*
 * Turns the engine's answers about a form of payment into flags, shapes and yes-or-no checks. Of
 * asks about each attribute with an empty value and keeps what the form takes. The Fits methods
 * then put a real value to the engine, but only when the matching flag is on, so default-made
 * rules accept nothing.
 */
#include "payments/PaymentForms.h"

#include "cfdi_library/VirtualXmlBindings.h"

namespace {

// What the engine answers of an attribute the form does not take.
bool Taken(const QString& answer)
{
    return answer != QString::fromUtf8(VIRTUALXML_FORM_DOES_NOT_TAKE);
}

// The engine's answer for an attribute the form takes, asked without a value: its shapes.
QString ShapesOf(const QString& answer)
{
    return Taken(answer) ? answer : QString();
}

}  // namespace

PaymentFormRules PaymentFormRules::Of(const QString& formKey)
{
    const auto ask = [&formKey](const char* attribute) {
        return VIRTUALXML_CHECKPAYMENTFORM(formKey, attribute, QString());
    };
    PaymentFormRules rules;
    rules.formKey = formKey;
    const QString payer = ask("CtaOrdenante"), beneficiary = ask("CtaBeneficiario");
    // One attribute the form does not take closes its whole group, and the group's shape then
    // stays empty too.
    rules.payerAccount = Taken(payer) && Taken(ask("RfcEmisorCtaOrd")) && Taken(ask("NomBancoOrdExt"));
    rules.beneficiaryAccount = Taken(beneficiary) && Taken(ask("RfcEmisorCtaBen"));
    rules.chain = Taken(ask("TipoCadPago"));
    rules.payerShape = rules.payerAccount ? ShapesOf(payer) : QString();
    rules.beneficiaryShape = rules.beneficiaryAccount ? ShapesOf(beneficiary) : QString();
    return rules;
}

bool PaymentFormRules::PayerAccountFits(const QString& account) const
{
    // An empty answer means the account fits; any text is the engine's objection.
    return payerAccount && VIRTUALXML_CHECKPAYMENTFORM(formKey, "CtaOrdenante", account).isEmpty();
}

bool PaymentFormRules::BeneficiaryAccountFits(const QString& account) const
{
    return beneficiaryAccount && VIRTUALXML_CHECKPAYMENTFORM(formKey, "CtaBeneficiario", account).isEmpty();
}

bool PaymentFormRules::SpeiValueFits(const char* attribute, const QString& text) const
{
    return chain && VIRTUALXML_CHECKPAYMENTFORM(formKey, attribute, text).isEmpty();
}
