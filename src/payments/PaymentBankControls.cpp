/*
 * Builds the bank fields of a payment window and keeps them in step with the chosen form of
 * payment. Create must run first, as the other methods use the widgets it makes. FollowForm then
 * enables what the form allows, and Sent reads the fields back, leaving out the disabled ones.
 */
#include "payments/PaymentBankControls.h"

#include "documents/PipelineEnvironment.h"
#include "payments/PaymentForms.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

const QString kSpeiItem = QStringLiteral("01 SPEI");

QLineEdit* BankEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// A disabled field keeps its text on screen but is sent as empty, so switching the form back
// brings the typed data into use again.
QString SentText(const QLineEdit* field)
{
    return field->isEnabled() ? field->text() : QString();
}

}  // namespace

void PaymentBankControls::Create(QWidget* payer, QWidget* beneficiary)
{
    payerBank = BankEdit(payer, "oEdit7", 300);
    payerAccount = BankEdit(payer, "oEdit8", 50);
    payerRfc = BankEdit(payer, "oEdit9", 13);
    chain = new TComboBox(payer);
    chain->setObjectName(QStringLiteral("oCombobox5"));
    // The blank item must stay first, since index 0 is how the other methods select "no chain".
    chain->SetItems({QString(), kSpeiItem});
    speiButton = MakeBitmapButton(payer, QStringLiteral("oBtnBmp7"), QStringLiteral("SPEI"),
                                  TitledToolTip(QStringLiteral("Datos del SPEI")), QStringLiteral("SPEI"));
    speiButton->setEnabled(false);
    beneficiaryAccount = BankEdit(beneficiary, "oEdit10", 50);
    beneficiaryRfc = BankEdit(beneficiary, "oEdit11", 12);
}

void PaymentBankControls::FollowForm(const QString& form)
{
    // The rules are looked up by the first two characters of the form's item, so its text must
    // begin with the code.
    const PaymentFormRules rules = PaymentFormRules::Of(form.left(2));
    for (QLineEdit* field : {payerBank, payerAccount, payerRfc})
        field->setEnabled(rules.payerAccount);
    for (QLineEdit* field : {beneficiaryAccount, beneficiaryRfc})
        field->setEnabled(rules.beneficiaryAccount);
    // Unlike the text fields, the chain is reset when the form does not allow it. This comes
    // before FollowChain, which reads the selected item to decide on the SPEI button.
    if (!rules.chain)
        chain->setCurrentIndex(0);
    chain->setEnabled(rules.chain);
    FollowChain();
}

void PaymentBankControls::FollowChain()
{
    speiButton->setEnabled(chain->Text().startsWith(kSpeiItem));
}

PaymentBank PaymentBankControls::Sent() const
{
    // The values are given by position and must keep the order of the members of PaymentBank.
    return {SentText(payerBank), SentText(payerAccount), SentText(payerRfc), SentText(beneficiaryAccount),
            SentText(beneficiaryRfc)};
}

void PaymentBankControls::ShowPayer(const QString& bank, const QString& account, const QString& rfc)
{
    payerBank->setText(bank);
    payerAccount->setText(account);
    payerRfc->setText(rfc);
}

void PaymentBankControls::ShowBeneficiary(const RowValues& issuer)
{
    beneficiaryAccount->setText(issuer.trimmed(QStringLiteral("CTABANCO")));
    beneficiaryRfc->setText(issuer.trimmed(QStringLiteral("RFCBANCO")));
}

// Empties the payer's side only; the beneficiary's account and RFC stay as shown.
void PaymentBankControls::ClearPayer()
{
    ShowPayer(QString(), QString(), QString());
    chain->setCurrentIndex(0);
}

// Turns the field number of a refusal into the widget to focus. A number that belongs to none of
// these controls gives nullptr, so the caller has to test for it.
QWidget* PaymentBankControls::Target(int field) const
{
    using namespace PaymentField;
    switch (field) {
    case kPayerBank:
        return payerBank;
    case kPayerAccount:
        return payerAccount;
    case kPayerRfc:
        return payerRfc;
    case kChainType:
        return chain;
    case kSpeiButton:
        return speiButton;
    case kBeneficiaryAccount:
        return beneficiaryAccount;
    case kBeneficiaryRfc:
        return beneficiaryRfc;
    default:
        return nullptr;
    }
}
