// One argument handed to the CFDI library. Text goes as a pointer to its UTF-8 bytes, valid for
// the call; an argument left out, given as no value (a null QString, nullptr) or given as a number
// where text is expected goes as a null pointer. Where the library expects an integer, a number is
// cut to a 32-bit integer and anything else gives 0.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <type_traits>

class VirtualXmlArg {
public:
    VirtualXmlArg() = default;
    VirtualXmlArg(std::nullptr_t) {}
    VirtualXmlArg(const QString& text) : m_isText(!text.isNull()), m_text(text.toUtf8()) {}
    VirtualXmlArg(const char* text) : m_isText(text != nullptr), m_text(text) {}
    template <class Number, class = std::enable_if_t<std::is_arithmetic_v<Number>>>
    VirtualXmlArg(Number number) : m_isNumber(true), m_integer(static_cast<int>(number))
    {}

    const char* text() const { return m_isText ? m_text.constData() : nullptr; }
    int integer() const { return m_isNumber ? m_integer : 0; }
    bool isNumber() const { return m_isNumber; }

private:
    bool m_isText = false;
    bool m_isNumber = false;
    int m_integer = 0;
    QByteArray m_text;
};
