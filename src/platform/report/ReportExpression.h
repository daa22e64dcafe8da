#pragma once
// The [references] of a template text. A text is split once into literal pieces and references;
// each reference is evaluated to a value that is printed as it is: values are never parsed again,
// so a bracket or a quote inside a value is just a character.
//
// Inside the brackets:
//   [E. Nombre]  or  [<E. Nombre>]        a report variable (then a public value, then a function
//                                          without arguments)
//   [Conceptos."Valor Unitario"]           a field of a dataset
//   [LEEXML('cfdi:Comprobante', 'Fecha')]  a registered function; arguments are 'text' or "text"
//                                          literals, numbers, or references as above
//   [Page#] [TotalPages#] [Line#] [Date] [Time]   system values
// Outside references "[[" stands for "[" and "]]" for "]".
#include <QList>
#include <QString>
#include <QVariant>

struct ReportExpr {
    enum class Kind { Literal, Variable, Field, Function, System };
    Kind kind = Kind::Literal;
    QString name;            // variable, field, function or system name
    QString dataset;         // Field
    QVariant literal;        // Literal
    QList<ReportExpr> args;  // Function
};

struct TextSegment {
    bool isReference = false;
    QString literal;  // literal text, or the reference's source for error texts
    ReportExpr expr;
};

// What an expression can reach while the report is being laid out.
class ReportScope {
public:
    virtual ~ReportScope() = default;
    virtual bool variable(const QString& name, QVariant* value) const = 0;
    // false with *error set when the dataset or the field does not exist
    virtual bool field(const QString& dataset, const QString& field, QVariant* value, QString* error) const = 0;
    virtual QVariant system(const QString& name) const = 0;
};

namespace ReportExpression {
bool ParseText(const QString& text, QList<TextSegment>* segments, QString* error);
bool ParseReference(const QString& source, ReportExpr* expr, QString* error);
bool Evaluate(const ReportExpr& expr, const ReportScope& scope, QVariant* value, QString* error);
bool IsSystemName(const QString& name);
// True when the text refers to the total page count anywhere.
bool UsesTotalPages(const QList<TextSegment>& segments);
// True when the expression is the total page count itself ([TotalPages#]).
bool IsTotalPages(const ReportExpr& expr);
// True when the total page count is an argument inside one of the text's references (its value is
// then needed while the text is evaluated, which takes a second layout pass).
bool UsesTotalPagesWithin(const QList<TextSegment>& segments);
}  // namespace ReportExpression
