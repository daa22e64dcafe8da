#pragma once
// PaymentBankControls: the bank controls both payment windows make and use the same way.
#include "payments/CapturedPayment.h"

#include <QString>

class QLineEdit;
class QToolButton;
class QWidget;
class RowValues;
class TComboBox;

// The bank controls of a payment window, with the names and limits both windows give them: the
// payer's ("Entidad Emisora": "Banco/Nombre" oEdit7, "Cuenta" oEdit8, "R.F.C." oEdit9, "T/Cta.
// Pago" oCombobox5 with "" and "01 SPEI", the SPEI button oBtnBmp7, disabled) and the
// beneficiary's ("Entidad Destino": "Cuenta" oEdit10, "R.F.C." oEdit11). PaymentWindow makes them
// in the window's groups and binds the chain and the button; each window lays them out.
struct PaymentBankControls {
    QLineEdit* payerBank = nullptr;
    QLineEdit* payerAccount = nullptr;
    QLineEdit* payerRfc = nullptr;
    TComboBox* chain = nullptr;
    QToolButton* speiButton = nullptr;
    QLineEdit* beneficiaryAccount = nullptr;
    QLineEdit* beneficiaryRfc = nullptr;

    // The payer's controls are children of `payer`, the beneficiary's of `beneficiary`.
    void Create(QWidget* payer, QWidget* beneficiary);

    // The fields the form of payment cannot carry are greyed (what they hold is not sent); the
    // chain goes back to none where the form has none; then the SPEI button follows the chain.
    void FollowForm(const QString& form);
    // The SPEI button is enabled while the chain is "01 SPEI".
    void FollowChain();

    // What the receipt sends: each field's text while it is enabled, nothing while the form greys it.
    PaymentBank Sent() const;
    // The payer's bank as the customer's row holds it.
    void ShowPayer(const QString& bank, const QString& account, const QString& rfc);
    // The issuer's account and bank RFC (CTABANCO, RFCBANCO) as the beneficiary's.
    void ShowBeneficiary(const RowValues& issuer);
    // The next receipt starts without the payer's bank and without a chain.
    void ClearPayer();

    // The control of a refusal's bank field (PaymentField); null for another field.
    QWidget* Target(int field) const;
};
