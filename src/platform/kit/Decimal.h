#pragma once
// Exact fixed-point amounts for money and rates: six decimal places held as an integer number
// of micro-units. Every rounding (explicit, or after a multiplication or division) is half away
// from zero. double is only a way in (fromDouble) and out (toDouble, for display or bindings).
//
// Nothing wraps: a result that does not fit in the range ±9,223,372,036,854.775807 (about nine
// trillion units) is the overflow value. It stays the overflow value through every
// further operation (like a NaN), tests isOverflow(), compares unordered with any number, prints
// as "DESBORDAMIENTO", formats as the picture's overflow mark, is NaN as a double and is refused
// by the data source as a statement parameter. Callers that must refuse an amount they cannot
// hold test isOverflow() on the result (or the checked* forms, which say so in their return).
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>
#include <limits>
#include <optional>

class Decimal {
public:
    static constexpr int kPlaces = 6;
    static constexpr qint64 kScale = 1000000;
    static constexpr qint64 kMaxMicros = std::numeric_limits<qint64>::max();

    constexpr Decimal() = default;
    constexpr Decimal(int units) : m_micros(qint64(units) * kScale) {}
    // A double would silently lose its fraction through Decimal(int): use fromDouble.
    Decimal(double) = delete;

    // Accepts an optional sign, digits with optional "," grouping and an optional decimal point:
    // "1,234.50", "-2.345", " 7 ". Empty text is zero (ok stays true); anything else that is not
    // a number gives zero with *ok = false, and a number outside the range gives the overflow
    // value with *ok = false. More than six decimals are rounded half away from zero.
    static Decimal fromString(QStringView text, bool* ok = nullptr);
    // Rounded to six places; infinite, NaN or out of range gives the overflow value.
    static Decimal fromDouble(double value);
    // kOverflowMicros (the smallest qint64) is the overflow value itself.
    static constexpr Decimal fromMicros(qint64 micros)
    {
        Decimal d;
        d.m_micros = micros;
        return d;
    }
    // Decimal, integer, double or text (as fromString) held by a QVariant; null gives zero. A
    // value outside the range gives the overflow value with *ok = false.
    static Decimal fromVariant(const QVariant& value, bool* ok = nullptr);
    static constexpr Decimal overflow() { return fromMicros(kOverflowMicros); }

    // The checked forms: the exact result, or nothing when it does not fit.
    static std::optional<Decimal> checkedAdd(Decimal a, Decimal b) { return checked(a + b); }
    static std::optional<Decimal> checkedSub(Decimal a, Decimal b) { return checked(a - b); }
    static std::optional<Decimal> checkedMul(Decimal a, Decimal b) { return checked(a * b); }
    static std::optional<Decimal> checkedDiv(Decimal a, Decimal b) { return checked(a / b); }

    constexpr bool isOverflow() const { return m_micros == kOverflowMicros; }
    qint64 micros() const { return m_micros; }  // kOverflowMicros for the overflow value
    Decimal round(int places) const;            // places 0..6, half away from zero
    bool isZero() const { return m_micros == 0; }
    bool isNegative() const { return m_micros < 0 && !isOverflow(); }
    Decimal abs() const { return isNegative() ? fromMicros(-m_micros) : *this; }

    QString toString(int places = kPlaces) const;  // "1234.50": no grouping, '-' sign, rounded
    double toDouble() const;
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    Decimal operator-() const { return isOverflow() ? *this : fromMicros(-m_micros); }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    Decimal operator*(Decimal o) const;  // rounded half away from zero to six places
    Decimal operator/(Decimal o) const;  // idem; division by zero gives zero
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    // The overflow value equals itself (so a test can compare against it) and is unordered
    // against every number.
    friend constexpr bool operator==(Decimal a, Decimal b) { return a.m_micros == b.m_micros; }
    friend constexpr std::partial_ordering operator<=>(Decimal a, Decimal b)
    {
        if (a.isOverflow() != b.isOverflow())
            return std::partial_ordering::unordered;
        return a.m_micros <=> b.m_micros;
    }

    static constexpr qint64 kOverflowMicros = std::numeric_limits<qint64>::min();

private:
    static std::optional<Decimal> checked(Decimal d)
    {
        return d.isOverflow() ? std::nullopt : std::optional<Decimal>(d);
    }

    qint64 m_micros = 0;
};

Q_DECLARE_METATYPE(Decimal)
