// The amounts and taxes of a captured document: the worked examples, rounding half away from
// zero at each step, and the rule that the document totals are sums of rounded line values.
#include "capture/InvoiceAmounts.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

// The line values are amounts, with quantity and price already multiplied. The expected texts are
// filled by position, in the order subtotal, discount, IEPS, IVA, local transferred, local
// withheld, total.
struct AmountsCase {
    const char* name;
    QList<const char*> lines;
    AmountRates rates;
    const char *subtotal, *discount, *ieps, *iva, *localTra, *localRet, *total;
};

// The IEPS rate stays at 8 even when ieps is false, so those cases prove that the flag switches
// the tax off and not a rate of zero. The local rates work the same way with local.
AmountRates Rates(const char* discount, const char* iva, bool ieps, const char* iepsRate = "8", bool local = false,
                  const char* tra = "0", const char* ret = "0")
{
    AmountRates r;
    r.discountPercent = D(discount);
    r.ivaPercent = D(iva);
    r.iepsApplied = ieps;
    r.iepsPercent = D(iepsRate);
    r.localTaxes = local;
    r.localTransferredPercent = D(tra);
    r.localWithheldPercent = D(ret);
    return r;
}

class AmountsTable : public ::testing::TestWithParam<AmountsCase> {};

TEST_P(AmountsTable, ComputesEveryResult)
{
    const AmountsCase& c = GetParam();
    QList<Decimal> amounts;
    for (const char* a : c.lines)
        amounts << D(a);
    // The expected values are all derived from this one call, so a mistake in a line value shows
    // up in its sum and again in the total.
    const InvoiceAmounts r = ComputeInvoiceAmounts(amounts, c.rates);
    EXPECT_EQ(r.subtotal, D(c.subtotal)) << c.name;
    EXPECT_EQ(r.discount, D(c.discount)) << c.name;
    EXPECT_EQ(r.ieps, D(c.ieps)) << c.name;
    EXPECT_EQ(r.iva, D(c.iva)) << c.name;
    EXPECT_EQ(r.localTransferred, D(c.localTra)) << c.name;
    EXPECT_EQ(r.localWithheld, D(c.localRet)) << c.name;
    EXPECT_EQ(r.total, D(c.total)) << c.name;
}

// In the second case the line of 100 gives discount 10, base 90, IEPS 7.20 and IVA 14.40, and the
// line of 50 gives 5, 45, 3.60 and 7.20. The total is 150 - 15 + 10.80 + 21.60 = 167.40; IVA is
// taken on the base without IEPS. Tests are named by index because the case names hold blanks and
// commas, which GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Examples, AmountsTable,
    ::testing::Values(
        AmountsCase{"no lines", {}, Rates("10", "16", true), "0", "0", "0", "0", "0", "0", "0"},
        AmountsCase{"discount, IVA and IEPS",
                    {"100", "50"},
                    Rates("10", "16", true),
                    "150",
                    "15",
                    "10.80",
                    "21.60",
                    "0",
                    "0",
                    "167.40"},
        AmountsCase{
            "IEPS not applied", {"100", "50"}, Rates("10", "16", false), "150", "15", "0", "21.60", "0", "0", "156.60"},
        AmountsCase{"local taxes on the lines before the discount",
                    {"100", "50"},
                    Rates("0", "16", false, "8", true, "2", "1"),
                    "150",
                    "0",
                    "0",
                    "24",
                    "3",
                    "1.50",
                    "175.50"},
        AmountsCase{"local taxes off ignore their rates",
                    {"100"},
                    Rates("0", "16", false, "8", false, "2", "1"),
                    "100",
                    "0",
                    "0",
                    "16",
                    "0",
                    "0",
                    "116"},
        // 0.15 x 10 % = 0.015 -> 0.02 per line (half away from zero); summed, not recomputed.
        AmountsCase{"line discounts rounded before summing",
                    {"0.15", "0.15", "0.15"},
                    Rates("10", "0", false),
                    "0.45",
                    "0.06",
                    "0",
                    "0",
                    "0",
                    "0",
                    "0.39"},
        // (10.03 - 0) x 16 % = 1.6048 -> 1.60; 3 lines -> 4.80, not ROUND(30.09 x 0.16) = 4.81.
        AmountsCase{"IVA is the sum of rounded line IVA",
                    {"10.03", "10.03", "10.03"},
                    Rates("0", "16", false),
                    "30.09",
                    "0",
                    "0",
                    "4.80",
                    "0",
                    "0",
                    "34.89"},
        AmountsCase{"negative half rounds away from zero",
                    {"-0.15"},
                    Rates("10", "0", false),
                    "-0.15",
                    "-0.02",
                    "0",
                    "0",
                    "0",
                    "0",
                    "-0.13"},
        AmountsCase{"local amounts rounded to cents",
                    {"33.33"},
                    Rates("0", "0", false, "8", true, "2.5", "0"),
                    "33.33",
                    "0",
                    "0",
                    "0",
                    "0.83",
                    "0",
                    "34.16"}),
    [](const ::testing::TestParamInfo<AmountsCase>& info) { return "case" + std::to_string(info.index); });

// Uses the rates and lines of the table's second case and looks at the parts: IEPS of 7.20 and
// 3.60 add up to the 10.80 expected there. Whoever prints or stores line values can therefore rely
// on their sum matching the document.
TEST(InvoiceAmounts, PerLineValuesAreThoseOfTheTotals)
{
    const InvoiceAmounts r = ComputeInvoiceAmounts({D("100"), D("50")}, Rates("10", "16", true));
    ASSERT_EQ(r.lines.size(), 2);
    EXPECT_EQ(r.lines[0].discount, D("10"));
    EXPECT_EQ(r.lines[0].base, D("90"));
    EXPECT_EQ(r.lines[0].iva, D("14.40"));
    EXPECT_EQ(r.lines[0].ieps, D("7.20"));
    EXPECT_EQ(r.lines[1].base, D("45"));
    EXPECT_EQ(r.lines[1].ieps, D("3.60"));
}

TEST(InvoiceAmounts, LineAmountRoundsQuantityTimesPriceToCents)
{
    struct Case {
        const char *quantity, *price, *amount;
    };
    // 2.5 x 0.01 = 0.025 goes up to 0.03, and 0.000001 x 1000 = 0.001 goes down to 0. The case of
    // 1.005 needs decimal arithmetic: a binary double holds slightly less than 1.005 and would
    // round to 1.00 instead of 1.01.
    for (const Case& c : {Case{"1.333333", "10", "13.33"}, Case{"2.5", "0.01", "0.03"}, Case{"3", "33.33", "99.99"},
                          Case{"0.000001", "1000", "0"}, Case{"1.005", "1", "1.01"}})
        EXPECT_EQ(LineAmount(D(c.quantity), D(c.price)), D(c.amount)) << c.quantity << " x " << c.price;
}

TEST(InvoiceAmounts, PercentToFraction)
{
    // Compared as text with six decimals, so the digits are checked as they would be written out,
    // trailing zeros included.
    EXPECT_EQ(PercentToFraction(D("16")).toString(6), QStringLiteral("0.160000"));
    EXPECT_EQ(PercentToFraction(D("26.5")).toString(6), QStringLiteral("0.265000"));
}

}  // namespace
