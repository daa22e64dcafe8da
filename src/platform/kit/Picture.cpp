/*
 * Turns a Decimal into text laid out by a mask. FormatPicture strips the function prefix, rounds
 * to the decimals that PictureDecimals counts, then fills the integer digits into the mask from
 * the right and the decimals from the left. A value that does not fit gives asterisks as wide as
 * the mask. ShownDecimals works afterwards, on text already formatted.
 */
#include "platform/kit/Picture.h"

#include <algorithm>

namespace {

// The mask part of a picture: what follows a leading "@X " function, if any.
QString maskOf(const QString& picture)
{
    QString p = picture;
    // A function with no space after it leaves no mask: "@E" alone makes FormatPicture return an
    // empty text.
    if (p.startsWith(u'@')) {
        const int space = p.indexOf(u' ');
        p = space < 0 ? QString() : p.mid(space + 1);
    }
    return p;
}

}  // namespace

int PictureDecimals(const QString& picture)
{
    const QString mask = maskOf(picture);
    const int point = mask.indexOf(u'.');
    if (point < 0)
        return 0;
    int n = 0;
    for (int i = point + 1; i < mask.size(); ++i)
        if (mask[i] == u'9' || mask[i] == u'#')
            ++n;
    // Positions past Decimal::kPlaces are not counted; FormatPicture fills them with zeros.
    return qMin(n, Decimal::kPlaces);
}

QString FormatPicture(const Decimal& value, const QString& picture)
{
    const QString mask = maskOf(picture);
    const int places = PictureDecimals(picture);
    const Decimal rounded = value.round(places);
    if (rounded.isOverflow())
        return QString(mask.size(), u'*');
    const QString plain = rounded.abs().toString(places);  // "1234.50"
    const int plainPoint = plain.indexOf(u'.');
    QString intDigits = plainPoint < 0 ? plain : plain.left(plainPoint);
    const QString fracDigits = plainPoint < 0 ? QString() : plain.mid(plainPoint + 1);
    const bool negative = rounded.isNegative();
    if (intDigits == u"0" && places > 0)
        intDigits.clear();  // a classic mask shows ".50" only when it has no integer position

    const int maskPoint = mask.indexOf(u'.');
    const QString intMask = maskPoint < 0 ? mask : mask.left(maskPoint);
    const QString fracMask = maskPoint < 0 ? QString() : mask.mid(maskPoint + 1);

    // Integer part, filled from the right.
    int intPositions = 0;
    for (QChar c : intMask)
        if (c == u'9' || c == u'#')
            ++intPositions;
    if (intDigits.isEmpty() && intPositions > 0)
        intDigits = QStringLiteral("0");
    if (int(intDigits.size()) > intPositions)
        return QString(mask.size(), u'*');

    QString out(intMask.size(), u' ');
    int d = int(intDigits.size()) - 1;
    int leftmost = int(intMask.size());
    for (int i = int(intMask.size()) - 1; i >= 0; --i) {
        const QChar m = intMask[i];
        if (m == u'9' || m == u'#') {
            if (d >= 0) {
                out[i] = intDigits[d--];
                leftmost = i;
            }
        } else if (m == u',') {
            // A separator shows only between digits.
            if (d >= 0)
                out[i] = u',';
        } else {
            out[i] = m;
        }
    }
    // The sign goes just left of the first digit: -123 in "###,###" gives "   -123", in the place
    // of the unused separator. -123456 leaves no such place and becomes asterisks.
    if (negative) {
        if (leftmost == 0)
            return QString(mask.size(), u'*');
        out[leftmost - 1] = u'-';
    }
    if (maskPoint < 0)
        return out;

    QString frac;
    int f = 0;
    for (QChar m : fracMask) {
        if (m == u'9' || m == u'#')
            frac += f < fracDigits.size() ? fracDigits[f++] : u'0';
        else
            frac += m;
    }
    return out + u'.' + frac;
}

QString ShownDecimals(const QString& formatted, int minimum)
{
    const int point = formatted.indexOf(u'.');
    if (point < 0 || formatted.contains(u'*'))
        return formatted;
    QString text = formatted;
    // Zeros are cut only down to this length: "2.500000" with minimum 2 has its point at 1, so
    // keep is 4 and "2.50" stays. With minimum 0, "1.00" shrinks to "1." and then loses the point
    // too.
    const int keep = point + 1 + std::max(minimum, 0);
    while (text.size() > keep && text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
