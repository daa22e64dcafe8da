/*
 * Turns report values into printed text, doing its rounding and grouping on strings of decimal
 * digits instead of floating-point numbers. A value is first reduced to plain digits if it is
 * numeric; a picture then decides its places, grouping, prefix and suffix. Values that are not
 * numeric take the text of their type, and an explicit date format is handled before either. The
 * test for empty or zero values uses the same reduction to digits, so it agrees with formatting on
 * what is a number. Pictures already read are kept per thread, which needs no lock.
 */
#include "platform/report/ReportFormat.h"

#include "platform/kit/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace ReportFormat {

namespace {

// Sign, whole digits and fraction are each optional, so an empty text or a lone "-" matches as
// well; a caller that needs a number must also look for a digit. Exponents and grouping commas do
// not match.
const QRegularExpression& DecimalPattern()
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    return re;
}

bool HasNonZeroDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

bool HasDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString StripTrailingZeros(QString text)
{
    // Without this test the zeros of a whole number would go: "1500" would become "15". With a
    // point, "12.500" gives "12.5" and "3.000" gives "3".
    if (!text.contains('.'))
        return text;
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text;
}

// Expects bare digits, as a sign would be counted as one. For "1234567" the commas go before
// positions 1 and 4, where 6 and 3 digits remain: "1,234,567".
QString GroupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits.at(i);
    }
    return out;
}

// A number picture as it is read: what stands before and after it, its decimals and grouping.
struct NumberPicture {
    bool valid = false;
    QString prefix, suffix;
    int places = 0, minPlaces = 0;
    bool group = false;
};

// Each picture is read once a thread: a list formats thousands of numbers with a few pictures.
NumberPicture ReadPicture(const QString& picture)
{
    thread_local QHash<QString, NumberPicture> read;
    const auto found = read.constFind(picture);
    if (found != read.constEnd())
        return *found;
    // prefix, the picture proper, suffix
    static const QRegularExpression parts(QStringLiteral("^([^#0,.]*)([#0,.]+)(.*)$"));
    // "$#,##0.00" splits into "$", "#,##0.00" and an empty suffix. The prefix ends at the first of
    // # 0 , or . and so cannot contain them, while the suffix can. A picture without any of these
    // characters stays invalid.
    const auto m = parts.match(picture);
    NumberPicture p;
    if (m.hasMatch()) {
        p.valid = true;
        p.prefix = m.captured(1);
        p.suffix = m.captured(3);
        const QString body = m.captured(2);
        const qsizetype point = body.indexOf('.');
        const QString fractionPicture = point < 0 ? QString() : body.mid(point + 1);
        p.places = int(fractionPicture.size());
        // "0.00##": two decimals always, up to four when the value has them; "#.##" (no "0" after
        // the point) always shows both, as the application's pictures do.
        p.minPlaces = fractionPicture.contains('0') ? int(fractionPicture.count('0')) : p.places;
        // A comma groups thousands only when it stands before the point.
        p.group = body.left(point < 0 ? body.size() : point).contains(',');
    }
    // Dropping everything at 256 entries bounds the memory if pictures vary without end; they are
    // simply read again.
    if (read.size() >= 256)
        read.clear();
    read.insert(picture, p);
    return p;
}

QString FormatNumber(const QString& decimal, const QString& format)
{
    const NumberPicture picture = ReadPicture(format);
    if (!picture.valid)
        return StripTrailingZeros(decimal);
    const int places = picture.places, minPlaces = picture.minPlaces;
    const bool group = picture.group;

    // Rounds to the most places the picture allows, then trims zeros down to the least. With
    // "0.00##", "12.345" becomes "12.3450" and prints as "12.345", while "12" prints as "12.00".
    const QString rounded = RoundDecimalText(decimal, places);
    const bool negative = rounded.startsWith('-');
    const QString magnitude = negative ? rounded.mid(1) : rounded;
    const qsizetype dot = magnitude.indexOf('.');
    QString integer = dot < 0 ? magnitude : magnitude.left(dot);
    QString fraction = dot < 0 ? QString() : magnitude.mid(dot + 1);
    while (fraction.size() > minPlaces && fraction.endsWith('0'))
        fraction.chop(1);
    if (group)
        integer = GroupThousands(integer);
    QString out = integer;
    if (!fraction.isEmpty())
        out += '.' + fraction;
    // Judged after rounding, so -0.004 with two places prints "0.00" without a minus. Otherwise
    // the sign goes between prefix and digits, as in "$-5.00".
    const bool isZero = !HasNonZeroDigit(rounded);
    return picture.prefix + ((negative && !isZero) ? "-" : "") + out + picture.suffix;
}

QString FormatDate(const QVariant& value, const QString& pattern)
{
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(pattern);
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(pattern);
    const QString text = value.toString().trimmed();
    // Text values are read as ISO dates. If the whole text fails, its first ten characters are
    // tried as a date, and text that still cannot be read is returned unchanged.
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isValid())
        return dt.toString(pattern);
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(pattern) : value.toString();
}

// A date as "dd/MM/yyyy", written digit by digit: a list prints thousands of dates, and a
// pattern given to QDate is read again for each one.
QString DayMonthYear(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // Four digits cannot hold other years, so these and invalid dates are left to Qt.
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    // Starts as ten slashes, and the digits overwrite all but positions 2 and 5. Each number is
    // filled from its right end, which supplies the leading zeros: 5 March 2024 gives
    // "05/03/2024".
    QString out(10, u'/');
    const auto put = [&](qsizetype at, int value, int digits) {
        for (qsizetype i = at + digits - 1; i >= at; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
    };
    put(0, day, 2);
    put(3, month, 2);
    put(6, year, 4);
    return out;
}

}  // namespace

// Rounds halves away from zero, as the sign is set aside first: "-2.345" to two places gives
// "-2.35". `places` must not be negative. Text that is not a decimal comes back as it is.
QString RoundDecimalText(const QString& decimal, int places)
{
    const auto m = DecimalPattern().match(decimal);
    if (!m.hasMatch())
        return decimal;
    const bool negative = m.captured(1) == "-";
    QString integer = m.captured(2);
    QString fraction = m.captured(3);
    if (integer.isEmpty())
        integer = "0";
    bool roundUp = false;
    if (fraction.size() > places) {
        roundUp = fraction.at(places) >= '5';
        fraction.truncate(places);
    }
    fraction = fraction.leftJustified(places, '0');
    // Whole digits and fraction are joined so that a carry can cross the point. "9.996" to two
    // places becomes "999", rounds to "000", gains a leading 1 and splits again as "10.00".
    QString digits = integer + fraction;
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            digits.prepend('1');
    }
    integer = digits.left(digits.size() - places);
    while (integer.size() > 1 && integer.startsWith('0'))
        integer.remove(0, 1);
    fraction = digits.right(places);
    QString out = integer;
    if (places > 0)
        out += '.' + fraction;
    // The sign survives even when the digits round to zero, giving "-0.00"; FormatNumber removes
    // it.
    return (negative ? "-" : "") + out;
}

bool DecimalText(const QVariant& value, QString* text)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        *text = value.toString();
        return true;
    // Six decimals hide binary noise: 0.1 + 0.2 gives "0.300000" and then "0.3".
    case QMetaType::Double:
    case QMetaType::Float:
        *text = StripTrailingZeros(QString::number(value.toDouble(), 'f', 6));
        return true;
    // Text is never taken for a number, even when it is all digits, so a code such as "007" keeps
    // its zeros.
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::Bool:
    case QMetaType::UnknownType:
        return false;
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        *text = value.value<Decimal>().toString(6);
        return true;
    }
    // Other exact decimal types convert to their digits.
    if (value.canConvert<QString>()) {
        const QString digits = value.toString();
        if (HasDigit(digits) && DecimalPattern().match(digits).hasMatch()) {
            *text = digits.trimmed();
            return true;
        }
    }
    return false;
}

// Numbers count as zero by their six-decimal text, so a double of 0.0000001 is zero here. False
// and blank text count as empty, but the text "0" does not.
bool IsEmptyOrZero(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    QString digits;
    if (DecimalText(value, &digits))
        return !HasNonZeroDigit(digits);
    if (value.metaType().id() == QMetaType::Bool)
        return !value.toBool();
    return value.toString().trimmed().isEmpty();
}

QString Format(const QVariant& value, const QString& format)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Tested before numbers so that dates held as text obey the pattern too.
    if (format.startsWith(QLatin1String("date:")))
        return FormatDate(value, format.mid(5));
    QString digits;
    if (DecimalText(value, &digits))
        return format.isEmpty() ? StripTrailingZeros(digits) : FormatNumber(digits, format);
    // A format other than a "date:" one has no effect on the types that arrive here.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DayMonthYear(value.toDate());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    default:
        return value.toString();
    }
}

}  // namespace ReportFormat
