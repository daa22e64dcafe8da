#pragma once
// Readable GoogleTest output for Qt values and amounts ("EXPECT_EQ(text, ...)" shows the text,
// not bytes).
#include "platform/kit/Decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << v.typeName() << '(' << v.toString().toStdString() << ')';
}
inline void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.toString(6).toStdString();
}
