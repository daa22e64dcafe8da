// Exact numbers for the provider's checks: values in millionths held in 128 bits, so that sums of
// many amounts never wrap, and the authority's lower and upper limits of a product.
#pragma once

#include <cstdint>
#include <string>

namespace cfdi {

using Wide = __int128;

struct Number {
    Wide micros = 0;
    int decimals = 0;  // digits written after the point
    bool present = false;
};

// A value already checked by the schema (missing counts as absent zero).
Number number(const std::string& text);

// 10^n for n from 0 to 14 (1 otherwise).
Wide power10(int n);

// Fixed point with the given decimals, rounded half away from zero ("1234.50").
std::string formatWide(Wide micros, int decimals);

// Rounds millionths to the given decimals, half away from zero.
Wide roundWide(Wide micros, int decimals);

// The authority's limits for a product a x b written with the decimals of each factor: each
// factor moved by half a unit of its last decimal, the lower product truncated and the upper one
// rounded up to `places` decimals. The products are kept exact in small units; holds() compares
// without dividing, lower() and upper() give the limits in millionths for messages.
class Limits {
public:
    Limits(Wide lowerProduct, Wide upperProduct, Wide step, Wide unitsPerMicro)
        : m_lower(lowerProduct), m_upper(upperProduct), m_step(step), m_unit(unitsPerMicro)
    {}
    bool holds(Wide micros) const;
    Wide lower() const;
    Wide upper() const;

private:
    Wide m_lower, m_upper, m_step, m_unit;
};
Limits productLimits(const Number& a, const Number& b, int places);
// The same for a base times a rate or quota, where only the base moves (the rate is exact).
Limits taxLimits(const Number& base, const Number& rate, int places);

}  // namespace cfdi
