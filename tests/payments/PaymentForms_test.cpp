// What the payment road takes from the engine of each form of payment: the bank data it lets a
// payment carry, the shapes of its accounts as the refusals quote them, and the SPEI values.
#include "payments/PaymentForms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two alternatives joined in one text. "CUENTA_1234" fits through the second one, having 11
// characters from the allowed set, while "CUENTA-1234" fits neither because of its hyphen.
const QString kAnyShape =
    QStringLiteral("10, 11, 15, 16 o 18 dígitos, o de 10 a 50 letras mayúsculas, dígitos o \"_\"");

// One form key with the answers expected for it. The sample accounts are tried on the payer's side
// alone, and an empty shape goes with a side that takes no account.
struct FormCase {
    const char* key;
    bool payer, beneficiary, chain;
    QString payerShape, beneficiaryShape;
    std::vector<const char*> payerFits, payerDoesNot;
};

// The samples sit close to the limits: the same 15 digits are refused for 28, which wants 16, and
// accepted for 29, which takes 15 or 16. An empty key expects the answers of 01 and 99, no bank
// data at all.
const FormCase kForms[] = {
    {"01", false, false, false, {}, {}, {}, {"1234567890"}},
    {"02", true, true, false, QStringLiteral("11 o 18 dígitos"), kAnyShape, {"12345678901"}, {"1234567890"}},
    {"03",
     true,
     true,
     true,
     QStringLiteral("10, 16 o 18 dígitos"),
     QStringLiteral("10 o 18 dígitos"),
     {"1234567890", "012180001234567891"},
     {"012345678901"}},
    {"04", true, true, false, QStringLiteral("16 dígitos"), kAnyShape, {"4152313812345678"}, {"1234567890"}},
    {"05", true, true, false, kAnyShape, kAnyShape, {"CUENTA_1234"}, {"CUENTA-1234"}},
    {"06", true, false, false, QStringLiteral("10 dígitos"), {}, {"1234567890"}, {"12345678901"}},
    {"28", true, true, false, QStringLiteral("16 dígitos"), kAnyShape, {"4152313812345678"}, {"415231381234567"}},
    {"29", true, true, false, QStringLiteral("15 o 16 dígitos"), kAnyShape, {"415231381234567"}, {"1234567890"}},
    {"99", false, false, false, {}, {}, {}, {"1234567890"}},
    {"", false, false, false, {}, {}, {}, {"1234567890"}},
};

class FormRules : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormRules, AreTheEnginesAnswers)
{
    const FormCase& c = GetParam();
    const PaymentFormRules rules = PaymentFormRules::Of(QString::fromLatin1(c.key));
    EXPECT_EQ(rules.payerAccount, c.payer);
    EXPECT_EQ(rules.beneficiaryAccount, c.beneficiary);
    EXPECT_EQ(rules.chain, c.chain);
    EXPECT_EQ(rules.payerShape, c.payerShape);
    EXPECT_EQ(rules.beneficiaryShape, c.beneficiaryShape);
    for (const char* account : c.payerFits)
        EXPECT_TRUE(rules.PayerAccountFits(QString::fromLatin1(account))) << account;
    for (const char* account : c.payerDoesNot)
        EXPECT_FALSE(rules.PayerAccountFits(QString::fromLatin1(account))) << account;
    // A form without beneficiary data fits no beneficiary account.
    EXPECT_EQ(rules.BeneficiaryAccountFits(QStringLiteral("012180001234567891")), c.beneficiary);
}

// Makes one test of each row of the table; without it the parameterized test above would have no
// rows to run on.
INSTANTIATE_TEST_SUITE_P(Table, FormRules, ::testing::ValuesIn(kForms));

TEST(FormRules, TransferBeneficiaryAccountOfTenOrEighteenDigits)
{
    const PaymentFormRules transfer = PaymentFormRules::Of(QStringLiteral("03"));
    EXPECT_TRUE(transfer.BeneficiaryAccountFits(QStringLiteral("1234567890")));
    // These 16 digits are a length the payer's side of a transfer accepts, so the two sides must
    // not share one rule.
    EXPECT_FALSE(transfer.BeneficiaryAccountFits(QStringLiteral("4152313812345678")));
    EXPECT_TRUE(PaymentFormRules::Of(QStringLiteral("02")).BeneficiaryAccountFits(QStringLiteral("CUENTA_1234")));
}

TEST(SpeiValues, AreBase64AndNothingElseWithATransfer)
{
    const PaymentFormRules transfer = PaymentFormRules::Of(QStringLiteral("03"));
    for (const char* attribute : {"CertPago", "SelloPago"}) {
        // White space is tolerated, both a line break inside the value and blanks around it.
        for (const char* text : {"QUJD", "QUJDRA==", "QUJD\nRA==", " QUJD "})
            EXPECT_TRUE(transfer.SpeiValueFits(attribute, QString::fromLatin1(text))) << attribute << " " << text;
        // In turn: characters outside the alphabet, twice; seven characters, so the padding is one
        // short; a last letter "B" that leaves stray bits set before "==", where "A" leaves none;
        // then nothing, and only blanks.
        for (const QString& text : {QStringLiteral("N° 123"), QStringLiteral("QU|JD"), QStringLiteral("QUJDRA="),
                                    QStringLiteral("QUJDRB=="), QString(), QStringLiteral("  ")})
            EXPECT_FALSE(transfer.SpeiValueFits(attribute, text)) << attribute << " " << text.toStdString();
        // A form without the SPEI chain takes no SPEI value.
        EXPECT_FALSE(PaymentFormRules::Of(QStringLiteral("02")).SpeiValueFits(attribute, QStringLiteral("QUJD")));
    }
}

}  // namespace
