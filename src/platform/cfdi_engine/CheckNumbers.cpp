#include "CheckNumbers.h"

#include "Amount.h"

namespace cfdi {

namespace {

Wide power10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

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

Number number(const std::string &text)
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
    std::string fraction;
    for (int i = 0; i < 6; ++i) {
        fraction.insert(fraction.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    std::string integer;
    do {
        integer.insert(integer.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    std::string out = value < 0 ? "-" + integer : integer;
    if (decimals > 0)
        out += "." + fraction.substr(0, static_cast<std::size_t>(decimals));
    return out;
}

Limits productLimits(const Number &a, const Number &b, int places)
{
    // Factors in units of 10^-7, so that half a unit of the sixth decimal is whole; the product
    // is then in units of 10^-14.
    const Wide a7 = a.micros * 10, b7 = b.micros * 10;
    const Wide halfA = 5 * power10(6 - a.decimals), halfB = 5 * power10(6 - b.decimals);
    const Wide step = power10(14 - places);
    const Wide toMicros = power10(8);
    return {floorTo((a7 - halfA) * (b7 - halfB), step) / toMicros, ceilTo((a7 + halfA) * (b7 + halfB), step) / toMicros};
}

Limits taxLimits(const Number &base, const Number &rate, int places)
{
    // Base in units of 10^-7, rate in millionths: the product is in units of 10^-13.
    const Wide base7 = base.micros * 10, half = 5 * power10(6 - base.decimals);
    const Wide step = power10(13 - places);
    const Wide toMicros = power10(7);
    return {floorTo((base7 - half) * rate.micros, step) / toMicros,
            ceilTo((base7 + half) * rate.micros, step) / toMicros};
}

}  // namespace cfdi
