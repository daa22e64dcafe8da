#include "platform/kit/Decimal.h"

#include <cmath>
#include <limits>

namespace {

// a / b rounded half away from zero, on 128-bit intermediates.
qint64 divideRounded(__int128 a, __int128 b)
{
    if (b == 0)
        return 0;
    const bool negative = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    __int128 q = a / b;
    const __int128 r = a % b;
    if (r * 2 >= b)
        ++q;
    return static_cast<qint64>(negative ? -q : q);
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

} // namespace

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
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            anyDigit = true;
            const int d = c.digitValue();
            if (!seenPoint) {
                whole = whole * 10 + d;
                if (whole > __int128(std::numeric_limits<qint64>::max() / kScale))
                    break;
            } else if (fracDigits < kPlaces) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (fracDigits == kPlaces) {
                roundUp = d >= 5;      // the first dropped digit decides (half away from zero)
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
    qint64 micros = static_cast<qint64>(whole * kScale + frac) + (roundUp ? 1 : 0);
    return fromMicros(negative ? -micros : micros);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value))
        return {};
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
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return fromMicros(value.toLongLong() * kScale);
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        return fromString(value.toString(), ok);
    }
}

Decimal Decimal::round(int places) const
{
    if (places >= kPlaces)
        return *this;
    if (places < 0)
        places = 0;
    const qint64 unit = pow10(kPlaces - places);
    return fromMicros(divideRounded(m_micros, unit) * unit);
}

QString Decimal::toString(int places) const
{
    if (places > kPlaces)
        places = kPlaces;
    if (places < 0)
        places = 0;
    const qint64 m = round(places).m_micros;
    const bool negative = m < 0;
    const quint64 a = negative ? quint64(-(m + 1)) + 1 : quint64(m);
    QString s = QString::number(a / kScale);
    if (places > 0) {
        const QString frac = QString::number(a % kScale).rightJustified(kPlaces, u'0');
        s += u'.' + frac.left(places);
    }
    return negative ? u'-' + s : s;
}

Decimal Decimal::operator*(Decimal o) const
{
    return fromMicros(divideRounded(__int128(m_micros) * o.m_micros, kScale));
}

Decimal Decimal::operator/(Decimal o) const
{
    return fromMicros(divideRounded(__int128(m_micros) * kScale, o.m_micros));
}
