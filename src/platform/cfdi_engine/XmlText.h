// Text rules of the engine: what an input value becomes, how it is escaped in the XML, and how
// the original string normalises it.
#pragma once

#include <string>
#include <string_view>

namespace cfdi {

// The value of an input text: the five predefined XML entities decoded once ("&amp;" -> "&").
std::string decodeInput(const char* text);

// Appends value escaped for an attribute in double quotes: & < > " ' and the whitespace
// characters tab, line feed and carriage return as references, so that parsing gives the value back.
void appendEscaped(std::string& out, std::string_view value);

// Appends value as XPath normalize-space() gives it: leading and trailing XML whitespace removed,
// inner runs collapsed to one blank.
void appendNormalized(std::string& out, std::string_view value);

// Empty when value is well-formed UTF-8 made of characters XML 1.0 allows, else why not.
std::string textProblem(std::string_view value);

}  // namespace cfdi
