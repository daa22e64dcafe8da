/*
 * Turns the text of a filter cell into a test on a column, in two forms that have to agree: an SQL
 * condition with bound values, and a check of a value held in memory. Parse reads the text into a
 * ParsedFilter, and both FilterCondition and FilterAccepts work from that, so a change of syntax
 * belongs there. GridFilterCondition joins the SQL conditions of several cells. Number conditions
 * call decimal_micros, so RegisterGridFilterFunctions must have run on a connection before such a
 * statement is prepared on it.
 */
#include "platform/kit/GridFilter.h"

#include <QDate>

#include "platform/kit/Decimal.h"
#include "platform/kit/GridColumn.h"

#include <sqlite3.h>

namespace {

// Quotes inside the name are doubled, so a"b becomes "a""b" and does not end the identifier early.
QString QuotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Puts a backslash before each wildcard: 50%_a becomes 50\%\_a and matches literally. The
// backslash is escaped too, because the ESCAPE clause in FilterCondition gives it a meaning.
QString EscapedLike(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

// Splits "<=12" into the operator and the value text; no sign means equality.
QPair<QString, QString> Comparison(const QString& text)
{
    // The two-character signs come first: if "<" were tried before them, "<=12" would split into
    // "<" and "=12".
    static const char* const ops[] = {"<=", ">=", "<>", "<", ">", "="};
    for (const char* op : ops) {
        const QString o = QString::fromLatin1(op);
        if (text.startsWith(o))
            return {o, text.mid(o.size()).trimmed()};
    }
    return {QStringLiteral("="), text};
}

// Stands for an unreadable cell as an ordinary term, so that it can be joined to the others by
// AND.
const SqlStatement kNoRows{QStringLiteral("0 = 1"), {}};

// decimal_micros(x): the stored value read as an amount, as an array grid reads it
// (Decimal::fromVariant), in micro-units; NULL for what is no amount. So a number column's filter
// keeps in the database exactly the rows it keeps in memory.
void DecimalMicros(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* stored = arguments[0];
    QVariant value;
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
        value = QVariant::fromValue<qint64>(sqlite3_value_int64(stored));
        break;
    case SQLITE_FLOAT:
        value = sqlite3_value_double(stored);
        break;
    case SQLITE_TEXT:
        value =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(stored)), sqlite3_value_bytes(stored));
        break;
    // NULLs and blobs give NULL, and a comparison with NULL is never true, so such rows drop out
    // even for "<>".
    default:
        sqlite3_result_null(context);
        return;
    }
    bool ok = false;
    const Decimal amount = Decimal::fromVariant(value, &ok);
    if (!ok || amount.isOverflow())
        sqlite3_result_null(context);
    else
        sqlite3_result_int64(context, amount.micros());
}

// What a filter cell asks for, read once for both the SQL and the in-memory forms.
struct ParsedFilter {
    enum class Mode { None, NoRows, Contains, BeginsWith, EndsWith, Compare } mode = Mode::None;
    QString text;    // the text sought (text columns)
    QString op;      // the comparison (number and date columns)
    QVariant value;  // the Decimal or QDate compared with
};

ParsedFilter Parse(const ColumnFilter& filter)
{
    ParsedFilter parsed;
    const QString text = filter.text.trimmed();
    if (text.isEmpty())
        return parsed;
    if (filter.kind == FilterKind::Number || filter.kind == FilterKind::Date) {
        // "<= 12.5" gives the sign "<=" and the text "12.5"; "12.5" alone gives "=".
        const auto [op, valueText] = Comparison(text);
        parsed.op = op;
        if (filter.kind == FilterKind::Number) {
            bool ok = false;
            const Decimal number = Decimal::fromString(valueText, &ok);
            if (ok && !valueText.isEmpty())
                parsed.value = QVariant::fromValue(number);
        } else if (const QDate date = QDate::fromString(valueText, QStringLiteral("dd/MM/yyyy")); date.isValid()) {
            parsed.value = date;
        }
        // The value is still invalid when the text could not be read, as with a lone "<" or the
        // day 31/02/2019; the cell then keeps no rows instead of being ignored.
        parsed.mode = parsed.value.isValid() ? ParsedFilter::Mode::Compare : ParsedFilter::Mode::NoRows;
        return parsed;
    }
    // A leading '%': the value ends with the rest; a trailing one: it begins with it.
    QString body = text;
    // A lone "%" is used up here as the leading marker, leaving EndsWith with an empty text, which
    // every non-null value passes.
    const bool leading = body.startsWith(u'%');
    if (leading)
        body.remove(0, 1);
    const bool trailing = body.endsWith(u'%') && !body.isEmpty();
    if (trailing)
        body.chop(1);
    parsed.text = body;
    // Both markers or neither mean Contains, so "%abc%" and "abc" are the same filter.
    parsed.mode = leading == trailing ? ParsedFilter::Mode::Contains
                  : leading           ? ParsedFilter::Mode::EndsWith
                                      : ParsedFilter::Mode::BeginsWith;
    return parsed;
}

// Lower case for A-Z only, as the database's LIKE compares.
QString AsciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

template <class T>
bool Compares(const T& a, const QString& op, const T& b)
{
    if (op == u"<")
        return a < b;
    if (op == u">")
        return a > b;
    if (op == u"<=")
        return a <= b;
    if (op == u">=")
        return a >= b;
    if (op == u"<>")
        return a != b;
    // Of the signs Comparison gives, only "=" is left here.
    return a == b;
}

}  // namespace

std::optional<SqlStatement> FilterCondition(const ColumnFilter& filter)
{
    const ParsedFilter parsed = Parse(filter);
    const QString column = QuotedName(filter.field);
    QString pattern = EscapedLike(parsed.text);
    switch (parsed.mode) {
    case ParsedFilter::Mode::None:
        return std::nullopt;
    case ParsedFilter::Mode::NoRows:
        return kNoRows;
    case ParsedFilter::Mode::Compare:
        // The sign is one of Comparison's fixed six, never typed text, so it can go into the SQL
        // itself. "<12.5" on a column TOTAL gives decimal_micros("TOTAL") < ? with 12500000 bound,
        // a comparison of whole numbers.
        if (filter.kind == FilterKind::Number)
            return SqlStatement{QStringLiteral("decimal_micros(") + column + QStringLiteral(") ") + parsed.op +
                                    QStringLiteral(" ?"),
                                {QVariant::fromValue<qint64>(parsed.value.value<Decimal>().micros())}};
        return SqlStatement{column + u' ' + parsed.op + QStringLiteral(" ?"), {parsed.value}};
    case ParsedFilter::Mode::Contains:
        pattern = u'%' + pattern + u'%';
        break;
    case ParsedFilter::Mode::BeginsWith:
        pattern += u'%';
        break;
    case ParsedFilter::Mode::EndsWith:
        pattern.prepend(u'%');
        break;
    }
    // "%5_0" typed in a text column arrives here as the pattern %5\_0.
    return SqlStatement{column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern}};
}

bool FilterAccepts(const ColumnFilter& filter, const QVariant& value)
{
    const ParsedFilter parsed = Parse(filter);
    // This comes before the null test, so that an empty cell also keeps rows whose value is null.
    if (parsed.mode == ParsedFilter::Mode::None)
        return true;
    // As in SQL, a null passes no comparison and no pattern, not even "<>".
    if (parsed.mode == ParsedFilter::Mode::NoRows || !value.isValid() || value.isNull())
        return false;
    if (parsed.mode == ParsedFilter::Mode::Compare) {
        // toDate drops the time of a date-time value, so any moment of a day equals that day.
        if (filter.kind == FilterKind::Date)
            return value.canConvert<QDate>() && value.toDate().isValid() &&
                   Compares(value.toDate(), parsed.op, parsed.value.toDate());
        bool ok = false;
        const Decimal number = Decimal::fromVariant(value, &ok);
        return ok && !number.isOverflow() && Compares(number, parsed.op, parsed.value.value<Decimal>());
    }
    const QString text =
        AsciiLower(value.metaType().id() == QMetaType::QDate ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                             : value.toString());
    // Lowering both sides by the same rule makes ABC equal to abc while Ñ and ñ stay different, as
    // they do for LIKE.
    const QString sought = AsciiLower(parsed.text);
    switch (parsed.mode) {
    case ParsedFilter::Mode::BeginsWith:
        return text.startsWith(sought);
    case ParsedFilter::Mode::EndsWith:
        return text.endsWith(sought);
    default:
        return text.contains(sought);
    }
}

SqlStatement GridFilterCondition(const QList<ColumnFilter>& filters)
{
    SqlStatement all;
    QStringList terms;
    for (const ColumnFilter& f : filters) {
        if (const auto condition = FilterCondition(f)) {
            // The SQL and its values are appended together, so the n-th marker gets the n-th
            // value. Each term is a single comparison without OR, so the AND join needs no
            // parentheses.
            terms << condition->sql;
            all.params << condition->params;
        }
    }
    all.sql = terms.join(QStringLiteral(" AND "));
    return all;
}

FilterKind FilterKindOf(const QVariant& value)
{
    // Booleans count as numbers, so their cells take comparison signs too.
    if (IsNumberValue(value) || value.metaType().id() == QMetaType::Bool)
        return FilterKind::Number;
    return value.metaType().id() == QMetaType::QDate ? FilterKind::Date : FilterKind::Text;
}

void RegisterGridFilterFunctions(sqlite3* db)
{
    // The deterministic flag holds because DecimalMicros depends on its argument alone. SQLite
    // keeps functions per connection, so every new connection needs this call.
    sqlite3_create_function(db, "decimal_micros", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, DecimalMicros,
                            nullptr, nullptr);
}
