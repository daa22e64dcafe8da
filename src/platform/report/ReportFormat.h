#pragma once
// Turns a value handed to a report into the text that is printed. Numbers are formatted from
// their exact decimal digits (never through binary arithmetic), rounding half away from zero.
//
// Formats (attribute "format" of a text object):
//   ""                  text as it is; numbers with their own digits; dates dd/MM/yyyy
//   "#,##0.00"          number picture: decimals = digits after the point, "," groups thousands;
//                       literal text before or after is kept ("$#,##0.00", "0.00 %");
//                       "0.00####": at least two decimals, up to six when the value has them
//   "date:dd/MM/yyyy"   a date (or an ISO date-time text) with a Qt date format
#include <QString>
#include <QVariant>

namespace ReportFormat {
QString Format(const QVariant& value, const QString& format);
// The exact decimal text of a numeric value ("-1234.5"); false when the value is not a number.
bool DecimalText(const QVariant& value, QString* text);
// "Nothing to print": invalid, empty text, or a number equal to zero.
bool IsEmptyOrZero(const QVariant& value);
// Rounds a decimal text to `places` decimals, half away from zero ("2.675", 2 -> "2.68").
QString RoundDecimalText(const QString& decimal, int places);
}  // namespace ReportFormat
