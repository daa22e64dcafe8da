#include <gtest/gtest.h>

#include "platform/kit/Decimal.h"
#include "support/QtPrinters.h"

namespace {

Decimal D(const char* text)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

struct RoundCase { const char* value; int places; const char* expected; };

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRound, HalfAwayFromZero)
{
    const RoundCase c = GetParam();
    EXPECT_EQ(D(c.value).round(c.places).toString(c.places), QString::fromLatin1(c.expected));
    EXPECT_EQ(D(c.value).toString(c.places), QString::fromLatin1(c.expected)) << "toString rounds the same way";
}

INSTANTIATE_TEST_SUITE_P(Cases, DecimalRound, ::testing::Values(
    RoundCase{"2.345", 2, "2.35"},
    RoundCase{"-2.345", 2, "-2.35"},
    RoundCase{"2.344999", 2, "2.34"},
    RoundCase{"0.005", 2, "0.01"},
    RoundCase{"-0.005", 2, "-0.01"},
    RoundCase{"-0.004", 2, "0.00"},
    RoundCase{"1.5", 0, "2"},
    RoundCase{"-1.5", 0, "-2"},
    RoundCase{"0.1234565", 6, "0.123457"},
    RoundCase{"1234.5", 2, "1234.50"},
    RoundCase{"99.995", 2, "100.00"}));

TEST(Decimal, ParsesGroupedSignedAndEmptyText)
{
    EXPECT_EQ(D("1,234.50").micros(), 1234500000);
    EXPECT_EQ(D("-2.345").micros(), -2345000);
    EXPECT_EQ(D("  7 ").micros(), 7000000);
    EXPECT_EQ(D("").micros(), 0);
    EXPECT_EQ(D(".5").micros(), 500000);
    for (const char* bad : {"abc", "1.2.3", "12x", "-", "1e5"}) {
        bool ok = true;
        EXPECT_TRUE(Decimal::fromString(QString::fromLatin1(bad), &ok).isZero()) << bad;
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Decimal, FromDoubleTakesTheDecimalItPrints)
{
    // 2.345 is 2.34499999999999997... in binary; the decimal meant is what counts.
    EXPECT_EQ(Decimal::fromDouble(2.345).round(2).toString(2), QStringLiteral("2.35"));
    EXPECT_EQ(Decimal::fromDouble(-2.345).round(2).toString(2), QStringLiteral("-2.35"));
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(6), QStringLiteral("0.300000"));
    EXPECT_EQ(Decimal::fromDouble(1.0000004).micros(), 1000000);
}

TEST(Decimal, ArithmeticIsExactAndProductsRoundHalfAwayFromZero)
{
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("1000.00") * D("0.16"), D("160"));
    EXPECT_EQ(D("0.000001") * D("0.5"), D("0.000001"));      // 0.0000005 -> up
    EXPECT_EQ(D("-0.000001") * D("0.5"), D("-0.000001"));
    EXPECT_EQ(D("10") / D("3"), D("3.333333"));
    EXPECT_EQ(D("20") / D("3"), D("6.666667"));
    EXPECT_EQ(D("-20") / D("3"), D("-6.666667"));
    EXPECT_TRUE((D("5") / Decimal()).isZero());
    // Large amounts keep their exactness through a product (128-bit intermediate).
    EXPECT_EQ(D("987654321.12") * D("1.16"), D("1145679012.4992"));
}

TEST(Decimal, ComparesAndTravelsInAQVariant)
{
    EXPECT_LT(D("-1"), D("0.000001"));
    EXPECT_GT(D("2.5"), D("2.499999"));
    const QVariant v = D("12.34").toVariant();
    EXPECT_EQ(Decimal::fromVariant(v), D("12.34"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(qint64(3))), D("3"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(2.345)).round(2), D("2.35"));
    EXPECT_EQ(Decimal::fromVariant(QVariant(QStringLiteral("1,000.5"))), D("1000.5"));
    EXPECT_TRUE(Decimal::fromVariant(QVariant()).isZero());
    // Code that only sees the QVariant still gets the exact digits.
    EXPECT_EQ(v.toString(), QStringLiteral("12.340000"));
    EXPECT_DOUBLE_EQ(v.toDouble(), 12.34);
}

} // namespace
