#pragma once
// What both payment windows do the same way: the SPEI dialog over the window's four SPEI members,
// and the bank fields that follow the form of payment.
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;
class TComboBox;

// Opens the SPEI dialog over the four values and takes back what it returns.
void EditSpei(QWidget* opener, QString& file, QString& certificate, QString& chain, QString& seal);

// The bank fields of a payment window.
struct PaymentBankFields {
    QList<QLineEdit*> payer;        // bank name, account, bank RFC
    QList<QLineEdit*> beneficiary;  // account, bank RFC
    TComboBox* chain = nullptr;     // the SPEI chain
};

// The fields a form of payment cannot carry are greyed (what they hold is not sent); the SPEI
// chain goes back to none where the form has none.
void FollowPaymentForm(const QString& form, const PaymentBankFields& fields);

// What a bank field sends: its text while it is enabled, nothing while the form greys it.
QString SentText(const QLineEdit* field);
