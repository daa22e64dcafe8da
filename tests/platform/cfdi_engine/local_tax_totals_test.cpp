// The totals of the local taxes that a caller leaves to the engine are the exact sums of their
// entries, however large.
#include "platform/cfdi_engine/DocumentProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cfdi;

struct TotalCase {
    const char* name;
    std::vector<std::string> amounts;  // of the entries, each withheld and transferred alike
    std::string given;                 // the caller's totals, empty when left to the engine
    std::string expected;
};

const TotalCase kCases[] = {
    {"TwoEntries", {"12.50", "3.25"}, "", "15.75"},
    {"NoEntry", {}, "", "0.00"},
    // Nineteen of the largest amounts pass 2^64 millionths.
    {"BeyondSixtyFourBits", std::vector<std::string>(19, "999999999999.99"), "", "18999999999999.81"},
    {"GivenTotalsStay", {"12.50"}, "1.00", "1.00"},
};

void PrintTo(const TotalCase& c, std::ostream* out)
{
    *out << c.name;
}

class LocalTaxTotals : public ::testing::TestWithParam<TotalCase> {};

TEST_P(LocalTaxTotals, AreTheExactSumsOfTheEntries)
{
    const TotalCase& c = GetParam();
    Document d;
    d.hasLocalTaxes = true;
    for (const std::string& amount : c.amounts) {
        d.localWithheld.push_back({{"ISH", "3.00", amount}});
        d.localTransferred.push_back({{"ISH", "2.00", amount}});
    }
    d.localTaxes[localTaxes::TotaldeRetenciones] = c.given;
    d.localTaxes[localTaxes::TotaldeTraslados] = c.given;
    completeLocalTaxes(d);
    EXPECT_EQ(d.localTaxes[localTaxes::Version], "1.0");
    EXPECT_EQ(d.localTaxes[localTaxes::TotaldeRetenciones], c.expected);
    EXPECT_EQ(d.localTaxes[localTaxes::TotaldeTraslados], c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LocalTaxTotals, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
