#pragma once
// Exact fixed-point amounts for money and rates: six decimal places held as an integer number
// of micro-units. Every rounding (explicit, or after a multiplication or division) is half away
// from zero. double is only a way in (fromDouble) and out (toDouble, for display or bindings).
#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <compare>

class Decimal {
public:
    static constexpr int kPlaces = 6;
    static constexpr qint64 kScale = 1000000;

    constexpr Decimal() = default;
    constexpr Decimal(int units) : m_micros(qint64(units) * kScale) {}
    // A double would silently lose its fraction through Decimal(int): use fromDouble.
    Decimal(double) = delete;

    // Accepts an optional sign, digits with optional "," grouping and an optional decimal point:
    // "1,234.50", "-2.345", " 7 ". Empty text is zero (ok stays true); anything else that is not
    // a number gives zero with *ok = false. More than six decimals are rounded half away from zero.
    static Decimal fromString(QStringView text, bool* ok = nullptr);
    static Decimal fromDouble(double value);          // rounded to six places
    static Decimal fromMicros(qint64 micros) { Decimal d; d.m_micros = micros; return d; }
    // Decimal, integer, double or text (as fromString) held by a QVariant; null gives zero.
    static Decimal fromVariant(const QVariant& value, bool* ok = nullptr);

    qint64 micros() const { return m_micros; }
    Decimal round(int places) const;                   // places 0..6, half away from zero
    bool isZero() const { return m_micros == 0; }
    bool isNegative() const { return m_micros < 0; }
    Decimal abs() const { return fromMicros(m_micros < 0 ? -m_micros : m_micros); }

    QString toString(int places = kPlaces) const;      // "1234.50": no grouping, '-' sign, rounded
    double toDouble() const { return double(m_micros) / double(kScale); }
    QVariant toVariant() const { return QVariant::fromValue(*this); }

    Decimal operator-() const { return fromMicros(-m_micros); }
    Decimal operator+(Decimal o) const { return fromMicros(m_micros + o.m_micros); }
    Decimal operator-(Decimal o) const { return fromMicros(m_micros - o.m_micros); }
    Decimal operator*(Decimal o) const;                // rounded half away from zero to six places
    Decimal operator/(Decimal o) const;                // idem; division by zero gives zero
    Decimal& operator+=(Decimal o) { m_micros += o.m_micros; return *this; }
    Decimal& operator-=(Decimal o) { m_micros -= o.m_micros; return *this; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    friend constexpr bool operator==(Decimal a, Decimal b) { return a.m_micros == b.m_micros; }
    friend constexpr std::strong_ordering operator<=>(Decimal a, Decimal b) { return a.m_micros <=> b.m_micros; }

private:
    qint64 m_micros = 0;
};

Q_DECLARE_METATYPE(Decimal)
