/*
 * Cuts a template text into literal pieces and bracketed references, and works out the value of
 * each reference. ParseText finds the brackets and gives their content to ParseReference, which
 * tells the kind of reference by its shape alone; function arguments go through ParseArgument,
 * which comes back to ParseReference for whatever isn't a constant, so calls nest. Names are
 * looked up later, in Evaluate, through the caller's scope and ReportFunctions, so an unknown
 * variable or function parses well and fails there. The total-pages checks read the parsed
 * segments without evaluating them.
 */
#include "platform/report/ReportExpression.h"

#include "platform/report/ReportFunctions.h"

#include <QRegularExpression>

#include <algorithm>

namespace ReportExpression {

namespace {

const QStringList& SystemNames()
{
    static const QStringList names = {"Page#", "TotalPages#", "Line#", "Date", "Time"};
    return names;
}

// Splits at commas that are outside quotes and parentheses.
bool SplitArguments(const QString& text, QStringList* parts, QString* error)
{
    QString current;
    int depth = 0;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts->append(current.trimmed());
            current.clear();
            continue;
        }
        // Quotes stay in the part, as ParseArgument tells a text from a name by them.
        // "a,'b,c',F(1,2)" gives three parts: a, 'b,c' and F(1,2).
        current += c;
    }
    if (!quote.isNull() || depth != 0) {
        *error = QStringLiteral("comillas o paréntesis sin cerrar");
        return false;
    }
    // Empty parentheses give no arguments, while "1," gives "1" and an empty part, which
    // ParseArgument then rejects.
    if (!current.trimmed().isEmpty() || !parts->isEmpty())
        parts->append(current.trimmed());
    return true;
}

bool ParseArgument(const QString& arg, ReportExpr* expr, QString* error)
{
    if (arg.size() >= 2 && (arg.front() == '\'' || arg.front() == '"') && arg.back() == arg.front()) {
        const QString q(arg.front());
        QString inner = arg.mid(1, arg.size() - 2);
        // An argument such as 'a' + 'b' also begins and ends with the same quote; the quotes left
        // inside show that it isn't a single text.
        if (inner.contains(q)) {
            *error = QStringLiteral("comilla dentro de un texto: %1").arg(arg);
            return false;
        }
        expr->kind = ReportExpr::Kind::Literal;
        expr->literal = inner;
        return true;
    }
    bool isNumber = false;
    const double number = arg.toDouble(&isNumber);
    if (isNumber) {
        expr->kind = ReportExpr::Kind::Literal;
        expr->literal = arg.contains('.') ? QVariant(number) : QVariant(arg.toLongLong());
        return true;
    }
    if (arg.isEmpty()) {
        *error = QStringLiteral("argumento vacío");
        return false;
    }
    return ParseReference(arg, expr, error);
}

}  // namespace

bool IsSystemName(const QString& name)
{
    return SystemNames().contains(name, Qt::CaseInsensitive);
}

bool ParseReference(const QString& source, ReportExpr* expr, QString* error)
{
    // The dot matches line breaks too, so the arguments of a call may run over several lines of
    // the template.
    static const QRegularExpression function(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*\\((.*)\\)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Ventas."Total" gives dataset Ventas and field Total. The field's name may hold anything but
    // a double quote; the dataset's may hold no dot, quote, parenthesis or angle bracket.
    static const QRegularExpression field(QStringLiteral("^([^.\"<>()']+)\\.\"([^\"]+)\"$"));
    const QString s = source.trimmed();
    if (s.isEmpty()) {
        *error = QStringLiteral("referencia vacía []");
        return false;
    }
    // Tested first, so that angle brackets force a variable: <Date> is looked up as a variable,
    // while plain Date is the system value.
    if (s.startsWith('<') && s.endsWith('>')) {
        expr->kind = ReportExpr::Kind::Variable;
        expr->name = s.mid(1, s.size() - 2).trimmed();
        return true;
    }
    if (const auto m = function.match(s); m.hasMatch()) {
        expr->kind = ReportExpr::Kind::Function;
        expr->name = m.captured(1);
        QStringList parts;
        if (!SplitArguments(m.captured(2), &parts, error))
            return false;
        for (const QString& part : parts) {
            ReportExpr arg;
            if (!ParseArgument(part, &arg, error))
                return false;
            expr->args.append(arg);
        }
        return true;
    }
    if (const auto m = field.match(s); m.hasMatch()) {
        expr->kind = ReportExpr::Kind::Field;
        expr->dataset = m.captured(1).trimmed();
        expr->name = m.captured(2);
        return true;
    }
    // The name is kept as the template spells it, so whoever compares it later has to ignore case,
    // as IsTotalPages does.
    if (IsSystemName(s)) {
        expr->kind = ReportExpr::Kind::System;
        expr->name = s;
        return true;
    }
    // Whatever fits no other shape is taken for a variable, so blanks and accents in its name are
    // allowed.
    expr->kind = ReportExpr::Kind::Variable;
    expr->name = s;
    return true;
}

bool ParseText(const QString& text, QList<TextSegment>* segments, QString* error)
{
    // On failure the segments found before the error stay in the list; use it only when the result
    // is true.
    segments->clear();
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            TextSegment seg;
            seg.literal = literal;
            segments->append(seg);
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled bracket prints one: "[[a]]" becomes the literal "[a]". This has to come before
        // the tests for a single bracket.
        if ((c == '[' || c == ']') && i + 1 < text.size() && text.at(i + 1) == c) {
            literal += c;
            ++i;
            continue;
        }
        if (c == ']') {
            *error = QStringLiteral("\"]\" sin \"[\" (use \"]]\" para imprimirlo)");
            return false;
        }
        if (c != '[') {
            literal += c;
            continue;
        }
        // Find the closing bracket, skipping quoted texts of function arguments.
        qsizetype j = i + 1;
        QChar quote;
        // A "]" inside quotes doesn't end the reference, so [F('a]b')] is read whole. A double
        // quote right after "[" opens no quoted text.
        for (; j < text.size(); ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == '\'' || (d == '"' && j > i + 1)) {
                quote = d;
            } else if (d == ']') {
                break;
            }
        }
        if (j >= text.size()) {
            *error = QStringLiteral("\"[\" sin \"]\" en: %1 (use \"[[\" para imprimirlo)").arg(text.mid(i, 40));
            return false;
        }
        // The text before the reference goes in first, to keep the segments in the order they are
        // printed.
        flushLiteral();
        TextSegment seg;
        seg.isReference = true;
        // A reference keeps its source, brackets included, which the error message below puts in
        // front of the reason.
        seg.literal = text.mid(i, j - i + 1);
        if (!ParseReference(text.mid(i + 1, j - i - 1), &seg.expr, error)) {
            *error = QStringLiteral("%1: %2").arg(seg.literal, *error);
            return false;
        }
        segments->append(seg);
        // This is the closing bracket; the loop's increment steps past it.
        i = j;
    }
    flushLiteral();
    return true;
}

bool Evaluate(const ReportExpr& expr, const ReportScope& scope, QVariant* value, QString* error)
{
    switch (expr.kind) {
    case ReportExpr::Kind::Literal:
        *value = expr.literal;
        return true;
    case ReportExpr::Kind::System:
        *value = scope.system(expr.name);
        return true;
    case ReportExpr::Kind::Field:
        return scope.field(expr.dataset, expr.name, value, error);
    case ReportExpr::Kind::Variable: {
        // The report's own variables come first and so hide a value or function of the same name
        // in ReportFunctions. Last, a bare name that is a function is called without arguments, so
        // [F] works like [F()].
        if (scope.variable(expr.name, value))
            return true;
        bool found = false;
        *value = ReportFunctions::Value(expr.name, &found);
        if (found)
            return true;
        if (ReportFunctions::Has(expr.name)) {
            *value = ReportFunctions::Call(expr.name, {});
            return true;
        }
        *error = QStringLiteral("variable desconocida \"%1\"").arg(expr.name);
        return false;
    }
    case ReportExpr::Kind::Function: {
        if (!ReportFunctions::Has(expr.name)) {
            *error = QStringLiteral("función desconocida \"%1\"").arg(expr.name);
            return false;
        }
        QVariantList args;
        // Arguments are evaluated from left to right, nested calls included, and the first that
        // fails ends the call with its own error.
        for (const ReportExpr& arg : expr.args) {
            QVariant v;
            if (!Evaluate(arg, scope, &v, error))
                return false;
            args.append(v);
        }
        *value = ReportFunctions::Call(expr.name, args);
        return true;
    }
    }
    return false;
}

bool IsTotalPages(const ReportExpr& expr)
{
    return expr.kind == ReportExpr::Kind::System && expr.name.compare("TotalPages#", Qt::CaseInsensitive) == 0;
}

bool UsesTotalPagesWithin(const QList<TextSegment>& segments)
{
    // The lambda receives itself as `self` to go down through nested calls. It looks at arguments
    // alone: [F(TotalPages#)] counts, a bare [TotalPages#] doesn't.
    const auto inside = [](const auto& self, const ReportExpr& expr) -> bool {
        return std::any_of(expr.args.cbegin(), expr.args.cend(),
                           [&](const ReportExpr& a) { return IsTotalPages(a) || self(self, a); });
    };
    return std::any_of(segments.cbegin(), segments.cend(),
                       [&](const TextSegment& s) { return s.isReference && inside(inside, s.expr); });
}

bool UsesTotalPages(const QList<TextSegment>& segments)
{
    // Adds the bare reference to the nested ones, so either use in the text gives true.
    return UsesTotalPagesWithin(segments) || std::any_of(segments.cbegin(), segments.cend(), [](const TextSegment& s) {
               return s.isReference && IsTotalPages(s.expr);
           });
}

}  // namespace ReportExpression
