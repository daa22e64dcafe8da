/*
 * Turns amounts, typed numbers, dates and stamping failures into the exact text the CFDI engine or
 * the user receives. Each amount width joins a picture with the largest value it can write, and
 * Amount, FitsAmount and AmountMaximum pick from that pair by one AmountWidth. The formatters do
 * not test the range themselves, so the matching Fits call belongs before them.
 */
#include "documents/EngineText.h"

#include "platform/kit/Picture.h"

namespace EngineText {

QString TwoDecimals(const Decimal& value)
{
    return FormatPicture(value, QStringLiteral("###########.##")).trimmed();
}

namespace {
// Each maximum follows the digits of its picture, eleven and eight before the point; a change to
// one needs the same change to the other.
const Decimal kMaxTwoDecimals = Decimal::fromString(u"99999999999.99");
const Decimal kMaxTwoDecimalsShort = Decimal::fromString(u"99999999.99");

bool Fits(const Decimal& value, const Decimal& maximum)
{
    // Rounding comes before the comparison because the picture writes two decimals: 99999999.994
    // becomes 99999999.99 and fits the short width, while 99999999.996 becomes 100000000.00 and
    // does not.
    return !value.isOverflow() && value.round(2).abs() <= maximum;
}

QString Grouped(const Decimal& value)
{
    return FormatPicture(value, QStringLiteral("###,###,###,###.##")).trimmed();
}
}  // namespace

bool FitsTwoDecimals(const Decimal& value)
{
    return Fits(value, kMaxTwoDecimals);
}

QString TwoDecimalsMaximum()
{
    return Grouped(kMaxTwoDecimals);
}

QString TwoDecimalsShort(const Decimal& value)
{
    return FormatPicture(value, QStringLiteral("########.##")).trimmed();
}

bool FitsTwoDecimalsShort(const Decimal& value)
{
    return Fits(value, kMaxTwoDecimalsShort);
}

QString TwoDecimalsShortMaximum()
{
    return Grouped(kMaxTwoDecimalsShort);
}

QString Amount(const Decimal& value, AmountWidth width)
{
    return width == AmountWidth::Short ? TwoDecimalsShort(value) : TwoDecimals(value);
}

bool FitsAmount(const Decimal& value, AmountWidth width)
{
    return width == AmountWidth::Short ? FitsTwoDecimalsShort(value) : FitsTwoDecimals(value);
}

QString AmountMaximum(AmountWidth width)
{
    return width == AmountWidth::Short ? TwoDecimalsShortMaximum() : TwoDecimalsMaximum();
}

QString SixDecimals(const Decimal& value)
{
    return FormatPicture(value, QStringLiteral("###.######")).trimmed();
}

QString TypedPrecision(const QString& typed)
{
    const QString text = typed.trimmed();
    bool ok = false;
    const Decimal value = Decimal::fromString(text, &ok);
    if (!ok || text.isEmpty())
        return QString();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Counts the characters after the point: "17.5" has size 4 and its point at 2, so 4 - 2 - 1 =
    // 1 decimal. Longer fractions are capped at the places a Decimal holds.
    const int decimals = point < 0 ? 0 : int(qMin<qsizetype>(text.size() - point - 1, Decimal::kPlaces));
    return value.toString(decimals);
}

QString NumberText(const Decimal& value)
{
    // Writing all the places guarantees a point at which the removal of zeros stops: "10.000000"
    // becomes "10." and then "10", not "1".
    QString text = value.toString(Decimal::kPlaces);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString RightTrimmed(const QString& text)
{
    qsizetype end = text.size();
    // Blanks at the start stay; a text of blanks alone becomes empty.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QString CfdiDate(const QDate& date, const QTime& time)
{
    // Without an AM/PM mark in the format, hh runs from 00 to 23.
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + time.toString(QStringLiteral("hh:mm:ss"));
}

QString StampFailureText(const QString& document, const QString& status, const QString& error)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("El documento ") + document + QStringLiteral(" no se timbró");
    // Without an error text the sentence ends in a point; otherwise a colon leads to the error on
    // the next line.
    text += error.trimmed().isEmpty() ? QStringLiteral(".") : QStringLiteral(":") + crlf + error.trimmed();
    text += crlf + crlf +
            QStringLiteral("No se guardó nada y su folio queda para él: corrija lo que se indica y vuelva a generarlo. "
                           "A continuación se muestra el registro del proceso.");
    if (!status.trimmed().isEmpty())
        text += crlf + crlf + QStringLiteral("Código: ") + status.trimmed();
    return text;
}

}  // namespace EngineText
