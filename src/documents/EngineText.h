#pragma once
// The text forms of the values handed to the CFDI engine.
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace EngineText {

// Fixed point with exactly two decimals, no grouping, '-' for negatives ("1234.50"); the form
// of every amount (picture "###########.##", trimmed).
QString TwoDecimals(const Decimal& value);
// Whether TwoDecimals writes the value whole: no overflow and at most eleven integer digits
// (up to 99,999,999,999.99 either way).
bool FitsTwoDecimals(const Decimal& value);
// The largest amount TwoDecimals writes, as the messages quote it.
QString TwoDecimalsMaximum();
// Picture "########.##": at most eight integer digits (fee and lease receipts).
QString TwoDecimalsShort(const Decimal& value);
// Whether TwoDecimalsShort writes the value whole (up to 99,999,999.99 either way).
bool FitsTwoDecimalsShort(const Decimal& value);
QString TwoDecimalsShortMaximum();

// The two amount pictures as one choice, for code that serves documents of either.
enum class AmountWidth { Long, Short };  // "###########.##", "########.##"
QString Amount(const Decimal& value, AmountWidth width);
bool FitsAmount(const Decimal& value, AmountWidth width);
QString AmountMaximum(AmountWidth width);
// Six decimals, the form of every rate (0.16 -> "0.160000"; picture "###.######", trimmed).
QString SixDecimals(const Decimal& value);
// A number typed by the user, handed with the decimals typed (at most six): "17.5" -> "17.5",
// "1.333333" -> "1.333333", "2" -> "2". Nullopt-like: empty text when the text is no number.
QString TypedPrecision(const QString& typed);
// A number with the decimals it carries and no more, the form of a quantity or an exchange rate
// taken from an edit: 2.500000 -> "2.5", 1.000000 -> "1", 1.333333 -> "1.333333".
QString NumberText(const Decimal& value);
// The text without the blanks at its end (the engine receives names and descriptions so).
QString RightTrimmed(const QString& text);
// Year-month-day "T" hh:mm:ss, the CFDI date.
QString CfdiDate(const QDate& date, const QTime& time);

// The box of a stamping the engine refused: what happened and what to do, in Spanish, with the
// engine's status code after the plain text, never in its place. `document` is its series-folio.
QString StampFailureText(const QString& document, const QString& status, const QString& error);

}  // namespace EngineText
