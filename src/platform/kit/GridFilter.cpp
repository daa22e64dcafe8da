#include "platform/kit/GridFilter.h"

#include <QDate>

#include "platform/kit/Decimal.h"
#include "platform/kit/GridColumn.h"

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

SqlStatement GridFilterCondition(const QList<ColumnFilter>& filters)
{
    SqlStatement all;
    QStringList terms;
    for (const ColumnFilter& f : filters) {
        if (const auto condition = FilterCondition(f)) {
            terms << condition->sql;
            all.params << condition->params;
        }
    }
    all.sql = terms.join(QStringLiteral(" AND "));
    return all;
}

FilterKind FilterKindOf(const QVariant& value)
{
    if (IsNumberValue(value) || value.metaType().id() == QMetaType::Bool)
        return FilterKind::Number;
    return value.metaType().id() == QMetaType::QDate ? FilterKind::Date : FilterKind::Text;
}
