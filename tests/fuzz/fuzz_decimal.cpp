// Decimal: reading text, arithmetic and rounding give the exact result or the overflow value,
// never a wrapped one (checked against 128-bit integers), and a number reads back as it prints.
#include "FuzzSupport.h"

#include "platform/kit/Decimal.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr __int128 kMax = Decimal::kMaxMicros;

bool fits(__int128 v)
{
    return v >= -kMax && v <= kMax;
}

// a / b rounded half away from zero.
__int128 rounded(__int128 a, __int128 b)
{
    const bool negative = (a < 0) != (b < 0);
    const __int128 ua = a < 0 ? -a : a, ub = b < 0 ? -b : b;
    __int128 q = ua / ub;
    if ((ua % ub) * 2 >= ub)
        ++q;
    return negative ? -q : q;
}

// The result an operation must give for the exact value `exact`.
void expect(Decimal got, __int128 exact)
{
    if (fits(exact)) {
        CHECK(!got.isOverflow());
        CHECK(got.micros() == qint64(exact));
    } else {
        CHECK(got.isOverflow());
    }
}

void checkReadBack(Decimal d)
{
    if (d.isOverflow())
        return;
    bool ok = false;
    CHECK(Decimal::fromString(d.toString(), &ok) == d);
    CHECK(ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    const int places = in.byte() % 8;
    const QString a = in.text(), b = in.text();
    bool okA = false, okB = false;
    const Decimal x = Decimal::fromString(a, &okA);
    const Decimal y = Decimal::fromString(b, &okB);
    CHECK(!okA || !x.isOverflow());
    CHECK(!okB || !y.isOverflow());
    checkReadBack(x);
    checkReadBack(y);

    if (!x.isOverflow() && !y.isOverflow()) {
        const __int128 mx = x.micros(), my = y.micros();
        expect(x + y, mx + my);
        expect(x - y, mx - my);
        expect(x * y, rounded(mx * my, Decimal::kScale));
        if (my != 0)
            expect(x / y, rounded(mx * Decimal::kScale, my));
        else
            CHECK((x / y).isZero());
        if (places <= Decimal::kPlaces) {
            __int128 unit = 1;
            for (int i = places; i < Decimal::kPlaces; ++i)
                unit *= 10;
            expect(x.round(places), rounded(mx, unit) * unit);
        }
        CHECK((x < y) == (mx < my));
        CHECK((x == y) == (mx == my));
    } else {
        // The overflow value stays what it is through every operation.
        CHECK((x + y).isOverflow() && (x * y).isOverflow() && (x - y).isOverflow());
    }

    // A double read from eight bytes of the rest.
    const QByteArray rest = in.rest();
    if (rest.size() >= 8) {
        double d = 0;
        std::memcpy(&d, rest.constData(), sizeof d);
        const Decimal fromDouble = Decimal::fromDouble(d);
        if (!std::isfinite(d) || std::fabs(d) >= 9.3e12)
            CHECK(fromDouble.isOverflow());
        else if (std::fabs(d) < 9.2e12)
            CHECK(!fromDouble.isOverflow() && std::fabs(fromDouble.toDouble() - d) <= 1e-6 + std::fabs(d) * 1e-15);
        checkReadBack(fromDouble);
        // The same eight bytes as a stored integer.
        const qint64 integer = std::bit_cast<qint64>(d);
        expect(Decimal::fromVariant(QVariant(integer)), __int128(integer) * Decimal::kScale);
    }
    return 0;
}
