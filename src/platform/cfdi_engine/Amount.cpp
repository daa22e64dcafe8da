/*
 * Reads decimal text into whole millionths and writes them back, in integer arithmetic throughout.
 * Parsing also keeps how many decimals were written, so "1.5" and "1.50" give the same value but
 * stay distinguishable. Formatting rounds first and then only cuts digits.
 */
#include "Amount.h"

namespace cfdi {

namespace {
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
constexpr int kMaxIntegerDigits = 12;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

std::optional<Amount> parseAmount(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t units = 0;
    int integerDigits = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Twelve digits keep the value in millionths below 10^18, which fits in 64 bits, so the
        // sums below need no overflow check.
        if (++integerDigits > kMaxIntegerDigits)
            return std::nullopt;
        units = units * 10 + (text[i] - '0');
    }
    if (integerDigits == 0)
        return std::nullopt;
    Amount a;
    std::int64_t fraction = 0;
    if (i < text.size()) {
        if (text[i] != '.')
            return std::nullopt;
        ++i;
        for (; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9' || a.decimals == 6)
                return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
            ++a.decimals;
        }
        if (a.decimals == 0)
            return std::nullopt;
    }
    // For "12.5" units is 12, fraction 5 and decimals 1: 12000000 + 5 * 100000 = 12500000.
    a.micros = units * kPow10[6] + fraction * kPow10[6 - a.decimals];
    if (negative)
        a.micros = -a.micros;
    return a;
}

std::int64_t roundMicros(std::int64_t micros, int decimals)
{
    if (decimals >= 6)
        return micros;
    // decimals must not be negative, or the index would pass the end of the table.
    const std::int64_t step = kPow10[6 - decimals];
    const std::int64_t half = step / 2;
    const std::int64_t magnitude = micros < 0 ? -micros : micros;
    // With two decimals, 1235000 gives (1235000 + 5000) / 10000 * 10000 = 1240000.
    const std::int64_t rounded = (magnitude + half) / step * step;
    return micros < 0 ? -rounded : rounded;
}

std::string formatMicros(std::int64_t micros, int decimals)
{
    const std::int64_t value = roundMicros(micros, decimals);
    const std::int64_t magnitude = value < 0 ? -value : value;
    // The sign comes from the rounded value, so -0.004 with two decimals gives "0.00".
    std::string out = value < 0 ? "-" : "";
    out += std::to_string(magnitude / kPow10[6]);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % kPow10[6]);
        // Restores leading zeros lost as a number: 1050000 leaves 50000, padded to "050000" and
        // cut to "05".
        fraction.insert(0, 6 - fraction.size(), '0');
        out += '.';
        out += fraction.substr(0, static_cast<std::size_t>(decimals));
    }
    return out;
}

}  // namespace cfdi
