/*
 * Checks the arithmetic, rounding and conversions of Decimal, whose values are whole counts of
 * micro-units and so have six decimals. The helper D builds values from text and reports text that
 * does not parse. Two parameterised suites run one check over a table, the first for rounding and
 * the second for results around the limits of the range. A result beyond 9223372036854.775807 on
 * either side becomes a separate overflow value that later operations keep, and the last test
 * follows it through conversions and comparisons.
 */
#include <gtest/gtest.h>

#include "platform/kit/Decimal.h"
#include "support/QtPrinters.h"

#include <cmath>
#include <limits>

namespace {

// The check is not fatal: a bad literal marks a failure and the expression goes on with whatever
// fromString returned.
Decimal D(const char* text)
{
    bool ok = false;
    const Decimal d = Decimal::fromString(QString::fromLatin1(text), &ok);
    EXPECT_TRUE(ok) << text;
    return d;
}

// The value is text and not a double, because 2.345 as a double is already slightly below the half
// and would test something else.
struct RoundCase {
    const char* value;
    int places;
    const char* expected;
};

class DecimalRound : public ::testing::TestWithParam<RoundCase> {};

// Rounding and then printing must agree with printing directly, so an amount on screen matches the
// one that is computed with.
TEST_P(DecimalRound, HalfAwayFromZero)
{
    const RoundCase c = GetParam();
    EXPECT_EQ(D(c.value).round(c.places).toString(c.places), QString::fromLatin1(c.expected));
    EXPECT_EQ(D(c.value).toString(c.places), QString::fromLatin1(c.expected)) << "toString rounds the same way";
}

// 2.344999 gives 2.34 because rounding looks at the whole remainder, not digit by digit through
// 2.345. A negative that rounds to zero loses its sign, 99.995 carries into a new digit, and
// 0.1234565 has a seventh decimal that is already rounded when the text is read.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalRound,
                         ::testing::Values(RoundCase{"2.345", 2, "2.35"}, RoundCase{"-2.345", 2, "-2.35"},
                                           RoundCase{"2.344999", 2, "2.34"}, RoundCase{"0.005", 2, "0.01"},
                                           RoundCase{"-0.005", 2, "-0.01"}, RoundCase{"-0.004", 2, "0.00"},
                                           RoundCase{"1.5", 0, "2"}, RoundCase{"-1.5", 0, "-2"},
                                           RoundCase{"0.1234565", 6, "0.123457"}, RoundCase{"1234.5", 2, "1234.50"},
                                           RoundCase{"99.995", 2, "100.00"}));

TEST(Decimal, ParsesGroupedSignedAndEmptyText)
{
    EXPECT_EQ(D("1,234.50").micros(), 1234500000);
    EXPECT_EQ(D("-2.345").micros(), -2345000);
    EXPECT_EQ(D("  7 ").micros(), 7000000);
    EXPECT_EQ(D("").micros(), 0);
    EXPECT_EQ(D(".5").micros(), 500000);
    for (const char* bad : {"abc", "1.2.3", "12x", "-", "1e5"}) {
        // Set to true beforehand, so a false afterwards was written by fromString. Bad text gives
        // zero, which only this flag tells apart from a real zero.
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
    // Less than half a micro-unit is lost: 1000000.4 micro-units become 1000000.
    EXPECT_EQ(Decimal::fromDouble(1.0000004).micros(), 1000000);
}

TEST(Decimal, ArithmeticIsExactAndProductsRoundHalfAwayFromZero)
{
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("1000.00") * D("0.16"), D("160"));
    EXPECT_EQ(D("0.000001") * D("0.5"), D("0.000001"));  // 0.0000005 -> up
    EXPECT_EQ(D("-0.000001") * D("0.5"), D("-0.000001"));
    // Quotients are rounded at the sixth decimal, away from zero on a half, so 20 / 3 ends in 7
    // while 10 / 3 ends in 3.
    EXPECT_EQ(D("10") / D("3"), D("3.333333"));
    EXPECT_EQ(D("20") / D("3"), D("6.666667"));
    EXPECT_EQ(D("-20") / D("3"), D("-6.666667"));
    // Dividing by zero gives zero, not the overflow value, so isOverflow does not reveal it.
    EXPECT_TRUE((D("5") / Decimal()).isZero());
    // Large amounts keep their exactness through a product (128-bit intermediate).
    EXPECT_EQ(D("987654321.12") * D("1.16"), D("1145679012.4992"));
}

TEST(Decimal, ComparesAndTravelsInAQVariant)
{
    EXPECT_LT(D("-1"), D("0.000001"));
    EXPECT_GT(D("2.5"), D("2.499999"));
    // The QVariant keeps the exact amount. Integers, doubles and grouped text are also accepted on
    // the way back, and an empty QVariant counts as zero.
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

// Every operation either gives the exact result or the overflow value, never a wrapped number.
struct OverflowCase {
    // The result is computed while the table is built, not inside the test. A null exact means
    // that overflow is expected; otherwise it is the full text with six decimals.
    const char* what;
    Decimal result;
    const char* exact;
};

class DecimalOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(DecimalOverflow, GivesTheExactResultOrTheOverflowValue)
{
    const OverflowCase c = GetParam();
    if (c.exact == nullptr) {
        EXPECT_TRUE(c.result.isOverflow()) << c.what << " gave " << c.result.toString().toStdString();
        EXPECT_EQ(c.result.toString(), QStringLiteral("DESBORDAMIENTO")) << c.what;
    } else {
        EXPECT_FALSE(c.result.isOverflow()) << c.what;
        EXPECT_EQ(c.result.toString(), QString::fromLatin1(c.exact)) << c.what;
    }
}

// The largest amount is 2^63 - 1 micro-units. The lower limit is its negative, so -2^63, although
// it fits in 64 bits, already counts as overflow; that keeps negation and abs inside the range.
const Decimal kMax = Decimal::fromMicros(Decimal::kMaxMicros);
const Decimal kOne = Decimal(1);

INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalOverflow,
    ::testing::Values(
        // 18446744.07381 x 1000000 once came out as 100.45 (the product cast back to 64 bits).
        OverflowCase{"product past the range", D("18446744.07381") * D("1000000"), nullptr},
        OverflowCase{"largest product that fits", D("9223372.036854") * D("1000000"), "9223372036854.000000"},
        OverflowCase{"sum past the range", kMax + Decimal::fromMicros(1), nullptr},
        OverflowCase{"difference past the range", -kMax - Decimal::fromMicros(1), nullptr},
        // 32 x 576460752303.423488 is exactly 2^64 micro-units: once summed to 0.00.
        OverflowCase{"32 equal amounts",
                     [] {
                         // Each amount is 2^59 micro-units, so the sixteenth addition reaches 2^63
                         // and overflows. The other sixteen must keep that state instead of
                         // wrapping back to zero.
                         Decimal s;
                         for (int i = 0; i < 32; ++i)
                             s += D("576460752303.423488");
                         return s;
                     }(),
                     nullptr},
        OverflowCase{"rounding up at the top", kMax.round(2), nullptr},
        OverflowCase{"rounding down at the top", kMax.round(6), "9223372036854.775807"},
        OverflowCase{"quotient past the range", kMax / D("0.5"), nullptr},
        OverflowCase{"overflow stays", (kMax + kOne) * Decimal() + kOne, nullptr},
        OverflowCase{"negated overflow stays", -(kMax + kOne), nullptr},
        OverflowCase{"abs of the most negative", (-kMax).abs(), "9223372036854.775807"},
        OverflowCase{"text past the range", Decimal::fromString(u"9223372036855"), nullptr},
        OverflowCase{"text of twenty digits", Decimal::fromString(u"99999999999999999999"), nullptr},
        OverflowCase{"text of the last micro", Decimal::fromString(u"9223372036854.775807"), "9223372036854.775807"},
        OverflowCase{"text one micro past", Decimal::fromString(u"-9223372036854.775808"), nullptr},
        OverflowCase{"text rounding past the range", Decimal::fromString(u"9223372036854.7758075"), nullptr},
        OverflowCase{"largest integer", Decimal::fromVariant(QVariant(std::numeric_limits<qint64>::max())), nullptr},
        OverflowCase{"largest unsigned", Decimal::fromVariant(QVariant(std::numeric_limits<quint64>::max())), nullptr},
        OverflowCase{"large integer that fits", Decimal::fromVariant(QVariant(qint64(9223372036854))),
                     "9223372036854.000000"},
        OverflowCase{"double 1e300", Decimal::fromDouble(1e300), nullptr},
        OverflowCase{"infinite double", Decimal::fromVariant(QVariant(std::numeric_limits<double>::infinity())),
                     nullptr}));

TEST(Decimal, TheOverflowValueIsReportedEverywhereItGoes)
{
    const Decimal o = Decimal::overflow();
    bool ok = true;
    EXPECT_TRUE(Decimal::fromString(u"123456789012345678", &ok).isOverflow());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(Decimal::fromVariant(QVariant(1e300), &ok).isOverflow());
    EXPECT_FALSE(ok);
    // The checked forms report the same condition as an empty optional, for callers that want to
    // branch at once.
    EXPECT_FALSE(Decimal::checkedMul(D("18446744.07381"), D("1000000")).has_value());
    EXPECT_EQ(Decimal::checkedAdd(D("1.5"), D("2.25")), std::optional<Decimal>(D("3.75")));
    // Unordered against numbers: neither zero, nor positive, nor negative.
    EXPECT_FALSE(o.isZero());
    EXPECT_FALSE(o.isNegative());
    // The overflow value compares like a NaN: less, greater and equal are all false. Code must not
    // conclude from a failed less-than that a value is at least zero; it has to ask isOverflow.
    EXPECT_FALSE(o < Decimal());
    EXPECT_FALSE(o > Decimal());
    EXPECT_FALSE(o == Decimal());
    EXPECT_TRUE(std::isnan(o.toDouble()));
    // Code that sees only the QVariant gets the word and not a plausible number.
    EXPECT_EQ(o.toVariant().toString(), QStringLiteral("DESBORDAMIENTO"));
}

}  // namespace
