// The amounts of a fee or lease receipt: the worked examples, each line's taxes rounded before
// they are summed, the exempt mark, and every tax as its base times the rate the engine receives.
#include "receipts/ReceiptAmounts.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Amounts are parsed from text so that values such as 0.10 or 10.666667 never pass through a
// binary double. The text has to be plain ASCII, as it is read as Latin-1.
Decimal D(const char* text)
{
    return Decimal::fromString(QString::fromLatin1(text));
}

struct Line {
    const char* amount;
    // The S/R mark takes away the withheld IVA alone: with lines of 1000 and an exempt 500, IVA is
    // 160 + 80 = 240 and ISR 100 + 50 = 150, but withheld IVA is only the 106.67 of the first
    // line.
    bool exempt = false;
};

struct AmountsCase {
    const char* name;
    QList<Line> lines;
    // A percentage, not a fraction: "16" stands for 16 %.
    const char* ivaPercent;
    bool withholdIva, withholdIsr;
    // "Hon./Sub." (or "Renta"), "I.V.A.", "Subtotal", "Ret. I.V.A.", "Ret. I.S.R.", "Total"
    const char *subtotal, *iva, *subtotalWithIva, *ivaWithheld, *isrWithheld, *total;
};

class ReceiptAmountsTable : public ::testing::TestWithParam<AmountsCase> {};

TEST_P(ReceiptAmountsTable, ComputesTheSixAmounts)
{
    const AmountsCase& c = GetParam();
    QList<ReceiptLineInput> lines;
    for (const Line& l : c.lines)
        lines.append({D(l.amount), l.exempt});
    ReceiptRates rates;
    rates.ivaPercent = D(c.ivaPercent);
    rates.withholdIva = c.withholdIva;
    // Both withholding percentages are set in every case, whatever the boxes say, so a case with a
    // clear box shows that the flag drops the withholding and not a rate of zero.
    rates.ivaWithheldPercent = D("10.666667");
    rates.withholdIsr = c.withholdIsr;
    rates.isrWithheldPercent = D("10");
    const ReceiptAmounts r = ComputeReceiptAmounts(lines, rates);
    EXPECT_EQ(r.subtotal, D(c.subtotal));
    EXPECT_EQ(r.iva, D(c.iva));
    EXPECT_EQ(r.subtotalWithIva(), D(c.subtotalWithIva));
    EXPECT_EQ(r.ivaWithheld, D(c.ivaWithheld));
    EXPECT_EQ(r.isrWithheld, D(c.isrWithheld));
    EXPECT_EQ(r.total, D(c.total));
    // Adds the document up again from its already rounded lines. With three lines of 0.10 each
    // gives 0.10 + 0.02 = 0.12, and the sum of 0.36 has to equal the total exactly.
    Decimal lineSum;
    for (const ReceiptLineAmounts& l : r.lines)
        lineSum += l.amount + l.iva - l.ivaWithheld - l.isrWithheld;
    EXPECT_EQ(lineSum, r.total) << "the document is the sum of its lines";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ReceiptAmountsTable,
    ::testing::Values(AmountsCase{"fee of 1,000.00 with both withholdings",
                                  {{"1000"}},
                                  "16",
                                  true,
                                  true,
                                  "1000",
                                  "160",
                                  "1160",
                                  "106.67",
                                  "100",
                                  "953.33"},
                      AmountsCase{"a line of 500.00 marked S/R keeps its IVA and ISR",
                                  {{"1000"}, {"500", true}},
                                  "16",
                                  true,
                                  true,
                                  "1500",
                                  "240",
                                  "1740",
                                  "106.67",
                                  "150",
                                  "1483.33"},
                      AmountsCase{"lease of 2 months at 5,000.00",
                                  {{"10000"}},
                                  "16",
                                  true,
                                  true,
                                  "10000",
                                  "1600",
                                  "11600",
                                  "1066.67",
                                  "1000",
                                  "9533.33"},
                      AmountsCase{"both boxes clear: the total is the subtotal",
                                  {{"1000"}},
                                  "16",
                                  false,
                                  false,
                                  "1000",
                                  "160",
                                  "1160",
                                  "0",
                                  "0",
                                  "1160"},
                      // 0.10 x 16 % = 0.016 -> 0.02 per line: 0.06, not ROUND(0.30 x 16 %) = 0.05.
                      AmountsCase{"line IVA rounded before summing",
                                  {{"0.10"}, {"0.10"}, {"0.10"}},
                                  "16",
                                  false,
                                  false,
                                  "0.30",
                                  "0.06",
                                  "0.36",
                                  "0",
                                  "0",
                                  "0.36"},
                      AmountsCase{
                          "a lease at 8 %", {{"3000"}}, "8", false, true, "3000", "240", "3240", "0", "300", "2940"},
                      AmountsCase{"a rate of 0 gives no IVA",
                                  {{"3000"}, {"10.10"}},
                                  "0",
                                  false,
                                  false,
                                  "3010.10",
                                  "0",
                                  "3010.10",
                                  "0",
                                  "0",
                                  "3010.10"},
                      // 100,000 x 0.106667 = 10,666.70; the percentage itself would give 10,666.67, which the
                      // engine refuses against the rate it is sent.
                      AmountsCase{"withheld IVA at the rate sent",
                                  {{"100000"}},
                                  "16",
                                  true,
                                  false,
                                  "100000",
                                  "16000",
                                  "116000",
                                  "10666.70",
                                  "0",
                                  "105333.30"},
                      AmountsCase{"amounts of ten million and more",
                                  {{"12345678.90"}},
                                  "16",
                                  true,
                                  true,
                                  "12345678.90",
                                  "1975308.62",
                                  "14320987.52",
                                  "1316876.53",
                                  "1234567.89",
                                  "11769543.10"},
                      AmountsCase{"no lines", {}, "16", true, true, "0", "0", "0", "0", "0", "0"}),
    [](const ::testing::TestParamInfo<AmountsCase>& info) { return "case" + std::to_string(info.index); });

// Whether a receipt bears a withholding is asked of the boxes and the exempt marks, not of the
// amounts, so the lines here are small enough for every withheld amount to round to zero.
TEST(ReceiptAmounts, WithholdingsFollowTheBoxesAndTheExemptMark)
{
    ReceiptRates rates;
    rates.ivaPercent = D("16");
    rates.ivaWithheldPercent = D("10.666667");
    rates.isrWithheldPercent = D("10");
    struct Case {
        bool iva, isr;
        QList<bool> exempt;
        bool anyIva, anyIsr;
    };
    // With the IVA box ticked, two exempt lines give no IVA withholding, while a single line
    // without the mark is enough to give one. An exempt line still bears ISR, and clear boxes give
    // neither.
    for (const Case& c : {Case{true, false, {true, true}, false, false}, Case{true, false, {true, false}, true, false},
                          Case{false, true, {true}, false, true}, Case{false, false, {false}, false, false}}) {
        rates.withholdIva = c.iva;
        rates.withholdIsr = c.isr;
        QList<ReceiptLineInput> lines;
        for (bool exempt : c.exempt)
            lines.append({D("0.01"), exempt});
        const ReceiptAmounts r = ComputeReceiptAmounts(lines, rates);
        EXPECT_EQ(r.anyIvaWithholding(), c.anyIva) << c.iva << c.isr;
        EXPECT_EQ(r.anyIsrWithholding(), c.anyIsr) << c.iva << c.isr;
        // 0.01 x 10 % rounds to 0.00: the line still bears the withholding.
        EXPECT_TRUE(r.withheld().isZero());
    }
}

TEST(ReceiptAmounts, QuitadecRoundsToCentsHalfAwayFromZero)
{
    struct Case {
        const char *value, *rounded;
    };
    for (const Case& c : {Case{"106.666670", "106.67"}, Case{"0.016", "0.02"}, Case{"0.004", "0"},
                          Case{"0.005", "0.01"}, Case{"-0.005", "-0.01"}, Case{"123456789.994", "123456789.99"}})
        EXPECT_EQ(QUITADEC(D(c.value)), D(c.rounded)) << c.value;
}

}  // namespace
