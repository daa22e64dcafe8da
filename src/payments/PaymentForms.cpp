#include "payments/PaymentForms.h"

#include <QRegularExpression>

namespace {

bool Digits(const QString& text, std::initializer_list<int> lengths)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (int length : lengths)
        if (text.size() == length && digits.match(text).hasMatch())
            return true;
    return false;
}

// [0-9]{10,11}|[0-9]{15,16}|[0-9]{18}|[A-Z0-9_]{10,50}
bool AnyAccount(const QString& text)
{
    static const QRegularExpression account(QStringLiteral("^[A-Z0-9_]{10,50}$"));
    return Digits(text, {10, 11, 15, 16, 18}) || account.match(text).hasMatch();
}

const QString kAnyShape =
    QStringLiteral("10, 11, 15, 16 o 18 dígitos, o de 10 a 50 letras mayúsculas, dígitos o \"_\"");

}  // namespace

PaymentFormRules PaymentFormRules::Of(const QString& formKey)
{
    PaymentFormRules rules;
    const int form = formKey.length() == 2 ? formKey.toInt() : 0;
    switch (form) {
    case 2:  // cheque nominativo
        rules = {true, true, false, QStringLiteral("11 o 18 dígitos"), kAnyShape};
        break;
    case 3:  // transferencia electrónica de fondos
        rules = {true, true, true, QStringLiteral("10, 16 o 18 dígitos"), QStringLiteral("10 o 18 dígitos")};
        break;
    case 4:   // tarjeta de crédito
    case 28:  // tarjeta de débito
        rules = {true, true, false, QStringLiteral("16 dígitos"), kAnyShape};
        break;
    case 5:  // monedero electrónico
        rules = {true, true, false, kAnyShape, kAnyShape};
        break;
    case 6:  // dinero electrónico
        rules = {true, false, false, QStringLiteral("10 dígitos"), QString()};
        break;
    case 29:  // tarjeta de servicios
        rules = {true, true, false, QStringLiteral("15 o 16 dígitos"), kAnyShape};
        break;
    default:
        break;
    }
    if (rules.payerAccount)
        rules.formCode = form;
    return rules;
}

bool PaymentFormRules::PayerAccountFits(const QString& a) const
{
    switch (formCode) {
    case 2:
        return Digits(a, {11, 18});
    case 3:
        return Digits(a, {10, 16, 18});
    case 4:
    case 28:
        return Digits(a, {16});
    case 5:
        return AnyAccount(a);
    case 6:
        return Digits(a, {10});
    case 29:
        return Digits(a, {15, 16});
    default:
        return false;
    }
}

bool PaymentFormRules::BeneficiaryAccountFits(const QString& a) const
{
    if (!beneficiaryAccount)
        return false;
    return formCode == 3 ? Digits(a, {10, 18}) : AnyAccount(a);
}

namespace PaymentShapes {

bool IsForeignBankRfc(const QString& rfc)
{
    return rfc == QLatin1String("XEXX010101000");
}

bool IsBase64(const QString& text)
{
    // Groups of four characters of the alphabet, the last one padded with up to two "=".
    static const QRegularExpression shape(
        QStringLiteral("^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$"));
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    return !compact.isEmpty() && shape.match(compact).hasMatch();
}

}  // namespace PaymentShapes
