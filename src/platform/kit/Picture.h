#pragma once
// The one formatter of numeric pictures. A picture is a mask of '9' or '#' digit positions with
// optional ',' grouping and '.' decimals, optionally preceded by a function such as "@E " (which
// only marks the European/edit form and is not printed). The value is rounded half away from
// zero to the picture's decimals; leading positions left unused are blanks, so the result has the
// width of the mask ("###,###.##" of 1234.5 -> "  1,234.50"); callers trim where they need to.
// A value too wide for the mask fills it with '*' as the classic formatter does.
#include "platform/kit/Decimal.h"
#include <QString>

QString FormatPicture(const Decimal& value, const QString& picture);

// Number of decimals a picture shows ("###,###.##" -> 2, "###########" -> 0).
int PictureDecimals(const QString& picture);

// A formatted number without the trailing zeros of its decimals beyond `minimum`: "1.000000" with
// 2 -> "1.00", "10.666667" -> "10.666667", "2.500000" -> "2.50". Text without a point is kept.
QString ShownDecimals(const QString& formatted, int minimum);
