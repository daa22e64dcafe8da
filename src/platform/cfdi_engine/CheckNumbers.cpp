#include "CheckNumbers.h"

#include "Amount.h"

#include <cstdint>

namespace cfdi {

Wide power10(int n)
{
    static constexpr std::int64_t kPowers[] = {
        1,         10,         100,         1000,         10000,         100000,         1000000,        10000000,
        100000000, 1000000000, 10000000000, 100000000000, 1000000000000, 10000000000000, 100000000000000};
    return n >= 0 && n < 15 ? Wide(kPowers[n]) : Wide(1);
}

namespace {

// floor(value / step) * step and its ceiling, for step > 0.
Wide floorTo(Wide value, Wide step)
{
    Wide q = value / step;
    if (value % step != 0 && value < 0)
        --q;
    return q * step;
}
Wide ceilTo(Wide value, Wide step)
{
    Wide q = value / step;
    if (value % step != 0 && value > 0)
        ++q;
    return q * step;
}

}  // namespace

Number number(const std::string& text)
{
    Number n;
    if (const auto a = parseAmount(text)) {
        n.micros = a->micros;
        n.decimals = a->decimals;
        n.present = true;
    }
    return n;
}

Wide roundWide(Wide micros, int decimals)
{
    if (decimals >= 6)
        return micros;
    const Wide step = power10(6 - decimals);
    const Wide magnitude = micros < 0 ? -micros : micros;
    const Wide rounded = (magnitude + step / 2) / step * step;
    return micros < 0 ? -rounded : rounded;
}

std::string formatWide(Wide micros, int decimals)
{
    const Wide value = roundWide(micros, decimals);
    Wide magnitude = value < 0 ? -value : value;
    // Digits are written from the last one backwards into one buffer: sign, integer part, and
    // the fraction cut to the decimals asked for.
    char digits[64];
    char* end = digits + sizeof digits;
    char* at = end;
    for (int i = 0; i < 6; ++i) {
        *--at = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    char* const fraction = at;
    *--at = '.';
    do {
        *--at = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        *--at = '-';
    end = decimals > 0 ? fraction + (decimals < 6 ? decimals : 6) : fraction - 1;
    return std::string(at, end);
}

bool Limits::holds(Wide micros) const
{
    const Wide amount = micros * m_unit;
    // An amount with no more decimals than the limits are rounded to is a whole number of steps:
    // then floor(lower / step) * step <= amount exactly when lower < amount + step, and likewise
    // for the upper limit.
    const std::int64_t stepMicros = static_cast<std::int64_t>(m_step / m_unit);
    if (micros >= INT64_MIN && micros <= INT64_MAX && static_cast<std::int64_t>(micros) % stepMicros == 0)
        return m_lower < amount + m_step && m_upper > amount - m_step;
    return amount >= floorTo(m_lower, m_step) && amount <= ceilTo(m_upper, m_step);
}

Wide Limits::lower() const
{
    return floorTo(m_lower, m_step) / m_unit;
}
Wide Limits::upper() const
{
    return ceilTo(m_upper, m_step) / m_unit;
}

Limits productLimits(const Number& a, const Number& b, int places)
{
    // Factors in units of 10^-7, so that half a unit of the sixth decimal is whole; the product
    // is then in units of 10^-14.
    const Wide a7 = a.micros * 10, b7 = b.micros * 10;
    const Wide halfA = 5 * power10(6 - a.decimals), halfB = 5 * power10(6 - b.decimals);
    return {(a7 - halfA) * (b7 - halfB), (a7 + halfA) * (b7 + halfB), power10(14 - places), power10(8)};
}

Limits taxLimits(const Number& base, const Number& rate, int places)
{
    // Base in units of 10^-7, rate in millionths: the product is in units of 10^-13.
    const Wide base7 = base.micros * 10, half = 5 * power10(6 - base.decimals);
    return {(base7 - half) * rate.micros, (base7 + half) * rate.micros, power10(13 - places), power10(7)};
}

}  // namespace cfdi
