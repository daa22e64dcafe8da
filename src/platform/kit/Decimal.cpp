#include "platform/kit/Decimal.h"

#include <cmath>

namespace {

constexpr __int128 kMax = Decimal::kMaxMicros;

// A 128-bit result as a Decimal: the overflow value when it does not fit.
Decimal fromWide(__int128 micros)
{
    if (micros > kMax || micros < -kMax)
        return Decimal::overflow();
    return Decimal::fromMicros(static_cast<qint64>(micros));
}

// a / b rounded half away from zero. |a| stays below 2^126 for every caller (a product of two
// 63-bit numbers), so neither the quotient nor twice the remainder can overflow.
__int128 divideRounded(__int128 a, __int128 b)
{
    const bool negative = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    __int128 q = a / b;
    const __int128 r = a % b;
    if (r * 2 >= b)
        ++q;
    return negative ? -q : q;
}

constexpr qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// QVariant::fromValue(Decimal).toString() gives the exact digits (and toDouble the number), so
// that code which only sees a QVariant (report fields, item views) shows the amount.
const bool kConvertersRegistered = [] {
    QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toString(Decimal::kPlaces); });
    QMetaType::registerConverter<Decimal, double>([](const Decimal& d) { return d.toDouble(); });
    return true;
}();

}  // namespace

Decimal Decimal::fromString(QStringView text, bool* ok)
{
    const QStringView t = text.trimmed();
    if (ok)
        *ok = true;
    if (t.isEmpty())
        return {};
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool anyDigit = false;
    bool roundUp = false;
    bool tooLarge = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            anyDigit = true;
            const int d = c.digitValue();
            if (d < 0 || d > 9)
                break;  // a digit of another script without a decimal value
            if (!seenPoint) {
                // Past the range the digits are still read (so that the text is judged as a
                // whole), but no longer accumulated.
                if (!tooLarge)
                    whole = whole * 10 + d;
                tooLarge = tooLarge || whole > kMax / kScale;
            } else if (fracDigits < kPlaces) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == kPlaces) {
                roundUp = d >= 5;  // the first dropped digit decides (half away from zero)
                ++fracDigits;
            }
        } else if (c == u',' && !seenPoint) {
            continue;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit || i < t.size()) {
        if (ok)
            *ok = false;
        return {};
    }
    while (fracDigits < kPlaces) {
        frac *= 10;
        ++fracDigits;
    }
    const Decimal d = tooLarge ? overflow() : fromWide(whole * kScale + frac + (roundUp ? 1 : 0));
    if (d.isOverflow()) {
        if (ok)
            *ok = false;
        return d;
    }
    return negative ? -d : d;
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e13)
        return overflow();
    // Through the shortest decimal text of the double, so that 2.345 is taken as 2.345 and not
    // as the binary neighbour 2.34499999...
    return fromString(QString::number(value, 'f', 9));
}

Decimal Decimal::fromVariant(const QVariant& value, bool* ok)
{
    if (ok)
        *ok = true;
    if (!value.isValid() || value.isNull())
        return {};
    Decimal d;
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        d = value.value<Decimal>();
    } else {
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::LongLong:
            d = fromWide(__int128(value.toLongLong()) * kScale);
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            d = fromWide(__int128(value.toULongLong()) * kScale);
            break;
        case QMetaType::Bool:
            d = Decimal(value.toBool() ? 1 : 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            d = fromDouble(value.toDouble());
            break;
        default:
            return fromString(value.toString(), ok);
        }
    }
    if (ok && d.isOverflow())
        *ok = false;
    return d;
}

Decimal Decimal::round(int places) const
{
    if (places >= kPlaces || isOverflow())
        return *this;
    if (places < 0)
        places = 0;
    const qint64 unit = pow10(kPlaces - places);
    return fromWide(divideRounded(m_micros, unit) * unit);
}

QString Decimal::toString(int places) const
{
    if (isOverflow())
        return QStringLiteral("DESBORDAMIENTO");
    if (places > kPlaces)
        places = kPlaces;
    if (places < 0)
        places = 0;
    const Decimal r = round(places);
    if (r.isOverflow())
        return r.toString(places);
    const qint64 m = r.m_micros;
    const bool negative = m < 0;
    const quint64 a = negative ? quint64(-m) : quint64(m);
    QString s = QString::number(a / kScale);
    if (places > 0) {
        const QString frac = QString::number(a % kScale).rightJustified(kPlaces, u'0');
        s += u'.' + frac.left(places);
    }
    return negative ? u'-' + s : s;
}

double Decimal::toDouble() const
{
    if (isOverflow())
        return std::numeric_limits<double>::quiet_NaN();
    return double(m_micros) / double(kScale);
}

Decimal Decimal::operator+(Decimal o) const
{
    if (isOverflow() || o.isOverflow())
        return overflow();
    return fromWide(__int128(m_micros) + o.m_micros);
}

Decimal Decimal::operator-(Decimal o) const
{
    if (isOverflow() || o.isOverflow())
        return overflow();
    return fromWide(__int128(m_micros) - o.m_micros);
}

Decimal Decimal::operator*(Decimal o) const
{
    if (isOverflow() || o.isOverflow())
        return overflow();
    return fromWide(divideRounded(__int128(m_micros) * o.m_micros, kScale));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (isOverflow() || o.isOverflow())
        return overflow();
    if (o.m_micros == 0)
        return {};
    return fromWide(divideRounded(__int128(m_micros) * kScale, o.m_micros));
}
