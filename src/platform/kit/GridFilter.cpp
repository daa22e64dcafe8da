#include "platform/kit/GridFilter.h"

#include <QDate>

#include "platform/kit/Decimal.h"

namespace {

QString QuotedName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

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
    static const char* const ops[] = {"<=", ">=", "<>", "<", ">", "="};
    for (const char* op : ops) {
        const QString o = QString::fromLatin1(op);
        if (text.startsWith(o))
            return {o, text.mid(o.size()).trimmed()};
    }
    return {QStringLiteral("="), text};
}

const SqlStatement kNoRows{QStringLiteral("0 = 1"), {}};

// Positions of the top-level clauses of a statement (outside literals, quoted names, comments
// and parentheses); -1 for a clause it lacks.
struct Clauses {
    int where = -1;
    int groupBy = -1;
    int orderBy = -1;
    int limit = -1;
    int end = 0;
    // Where the WHERE condition (or the FROM part) ends: the first of GROUP BY, ORDER BY, LIMIT.
    int tailStart() const
    {
        for (int p : {groupBy, orderBy, limit})
            if (p >= 0)
                return p;
        return end;
    }
    // Where the ORDER BY list ends, or where one would go.
    int orderEnd() const { return limit >= 0 ? limit : end; }
};

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

Clauses FindClauses(const QString& sql)
{
    Clauses found;
    QList<QPair<QString, int>> words;    // top-level keywords and their positions
    int depth = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            for (++i; i < n; ++i) {
                if (sql[i] == close) {
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) { ++i; continue; }
                    break;
                }
            }
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = close < 0 ? n : close + 2;
        } else if (c == u'(') {
            ++depth, ++i;
        } else if (c == u')') {
            --depth, ++i;
        } else if (IsWordChar(c) && (i == 0 || !IsWordChar(sql[i - 1]))) {
            int j = i;
            while (j < n && IsWordChar(sql[j]))
                ++j;
            if (depth == 0)
                words.append({sql.mid(i, j - i).toLower(), i});
            i = j;
        } else {
            ++i;
        }
    }
    found.end = n;
    for (int w = 0; w < words.size(); ++w) {
        const QString& word = words[w].first;
        const bool withBy = w + 1 < words.size() && words[w + 1].first == u"by";
        int* slot = nullptr;
        if (word == u"where")
            slot = &found.where;
        else if (word == u"group" && withBy)
            slot = &found.groupBy;
        else if (word == u"order" && withBy)
            slot = &found.orderBy;
        else if (word == u"limit")
            slot = &found.limit;
        if (slot && *slot < 0)
            *slot = words[w].second;
    }
    return found;
}

// Number of '?' markers in sql[0, upTo) outside literals and quoted names.
int MarkersBefore(const QString& sql, int upTo)
{
    int count = 0;
    QChar quote;
    for (int i = 0; i < upTo && i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            ++count;
        }
    }
    return count;
}

} // namespace

std::optional<SqlStatement> FilterCondition(const ColumnFilter& filter)
{
    const QString text = filter.text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString column = QuotedName(filter.field);
    switch (filter.kind) {
    case FilterKind::Number: {
        const auto [op, value] = Comparison(text);
        bool ok = false;
        const Decimal number = Decimal::fromString(value, &ok);
        if (!ok || value.isEmpty())
            return kNoRows;
        return SqlStatement{column + u' ' + op + QStringLiteral(" ?"), {QVariant::fromValue(number)}};
    }
    case FilterKind::Date: {
        const auto [op, value] = Comparison(text);
        const QDate date = QDate::fromString(value, QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            return kNoRows;
        return SqlStatement{column + u' ' + op + QStringLiteral(" ?"), {date}};
    }
    case FilterKind::Auto:
    case FilterKind::Text:
        break;
    }
    // A leading '%': the value ends with the rest; a trailing one: it begins with it.
    QString body = text;
    const bool leading = body.startsWith(u'%');
    if (leading)
        body.remove(0, 1);
    const bool trailing = body.endsWith(u'%') && !body.isEmpty();
    if (trailing)
        body.chop(1);
    QString pattern = EscapedLike(body);
    if (leading || !trailing)
        pattern.prepend(u'%');
    if (trailing || !leading)
        pattern.append(u'%');
    return SqlStatement{column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {pattern}};
}

SqlStatement ApplyGridFilter(const SqlStatement& base, const QList<ColumnFilter>& filters,
                             const QString& sortField, bool descending)
{
    QString sql = base.sql.trimmed();
    while (sql.endsWith(u';'))
        sql.chop(1);
    QVariantList params = base.params;

    QStringList terms;
    QVariantList termParams;
    for (const ColumnFilter& f : filters) {
        if (const auto condition = FilterCondition(f)) {
            terms << condition->sql;
            termParams << condition->params;
        }
    }
    if (!terms.isEmpty()) {
        const Clauses clauses = FindClauses(sql);
        const QString condition = terms.join(QStringLiteral(" AND "));
        const int insertAt = clauses.tailStart();
        const QString tail = sql.mid(insertAt).trimmed();
        QString head;
        if (clauses.where >= 0) {
            const int ownStart = clauses.where + 5;    // after "WHERE"
            const QString own = sql.mid(ownStart, insertAt - ownStart).trimmed();
            head = sql.left(ownStart) + QStringLiteral(" (") + own + QStringLiteral(") AND ") + condition;
        } else {
            head = sql.left(insertAt).trimmed() + QStringLiteral(" WHERE ") + condition;
        }
        const int before = MarkersBefore(sql, insertAt);
        params = base.params.mid(0, before) + termParams + base.params.mid(before);
        sql = tail.isEmpty() ? head : head + u' ' + tail;
    }
    if (!sortField.isEmpty()) {
        const Clauses clauses = FindClauses(sql);
        const QString order = QStringLiteral("ORDER BY ") + QuotedName(sortField)
                              + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        // Without an ORDER BY of its own the sort goes before LIMIT, or at the end.
        const int to = clauses.orderEnd();
        const int from = clauses.orderBy >= 0 ? clauses.orderBy : to;
        if (from == clauses.end) {
            sql = sql + u' ' + order;
        } else {
            const int first = MarkersBefore(sql, from);
            const int dropped = MarkersBefore(sql, to) - first;
            params.remove(first, dropped);
            const QString rest = sql.mid(to).trimmed();
            sql = sql.left(from).trimmed() + u' ' + order + (rest.isEmpty() ? QString() : u' ' + rest);
        }
    }
    return SqlStatement{sql, params};
}

FilterKind FilterKindOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return FilterKind::Number;
    case QMetaType::QDate:
        return FilterKind::Date;
    default:
        return value.metaType() == QMetaType::fromType<Decimal>() ? FilterKind::Number : FilterKind::Text;
    }
}
