/*
 * Parses text into a folio digit by digit, refusing signs, inner blanks and non-ASCII digits.
 */
#include "catalogs/Folio.h"

std::optional<qint64> FolioFromText(QStringView text)
{
    const QStringView digits = text.trimmed();
    // Eighteen digits always fit in qint64, so the loop below cannot overflow.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (!IsValidFolio(value))
        return std::nullopt;
    return value;
}
