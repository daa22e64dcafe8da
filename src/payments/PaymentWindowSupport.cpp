/*
 * Lends a window's SPEI values to the dialog and enables or greys the bank fields by the form of
 * payment. SentText reads that enabled state to decide whether a text is sent, so
 * FollowPaymentForm has to run after each change of form.
 */
#include "payments/PaymentWindowSupport.h"

#include "payments/PaymentForms.h"
#include "payments/TFDatosSPEI.h"
#include "platform/kit/TComboBox.h"

#include <QLineEdit>

void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal)
{
    TFDatosSPEI dialog(opener);
    dialog.cArcXMLS = file;
    dialog.cNumCerS = certificate;
    dialog.cCadOriS = chain;
    dialog.cSelDigS = seal;
    dialog.ShowModal();
    file = dialog.cArcXMLS;
    certificate = dialog.cNumCerS;
    chain = dialog.cCadOriS;
    seal = dialog.cSelDigS;
}

void FollowPaymentForm(const QString& form, const PaymentBankFields& fields)
{
    // The rules depend on the two-character key alone: "01 Efectivo" is looked up as "01".
    const PaymentFormRules rules = PaymentFormRules::Of(form.left(2));
    for (QLineEdit* payer : fields.payer)
        payer->setEnabled(rules.payerAccount);
    for (QLineEdit* beneficiary : fields.beneficiary)
        beneficiary->setEnabled(rules.beneficiaryAccount);
    // A window may leave the chain null. Where the form has no chain, the choice is reset as well
    // as greyed, so no earlier choice remains.
    if (fields.chain) {
        if (!rules.chain)
            fields.chain->setCurrentIndex(0);
        fields.chain->setEnabled(rules.chain);
    }
}

QString SentText(const QLineEdit* field)
{
    return field->isEnabled() ? field->text() : QString();
}
