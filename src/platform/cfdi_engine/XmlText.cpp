/*
 * Decodes, escapes, normalises and checks text on its way into XML. The two append functions add
 * to the caller's string and leave what it already holds, while decodeInput and textProblem return
 * a new one. Decoding and escaping copy the stretches between replaced characters whole, which is
 * why both carry a start index behind the scan. Neither append function calls textProblem, so a
 * caller that needs valid characters has to check the value itself.
 */
#include "XmlText.h"

#include <array>
#include <cstdint>

namespace cfdi {

namespace {

constexpr auto kXmlSpace = [] {
    std::array<bool, 256> space{};
    for (unsigned char c : {' ', '\t', '\n', '\r'})
        space[c] = true;
    return space;
}();
bool isXmlSpace(char c)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be a
    // negative index.
    return kXmlSpace[static_cast<unsigned char>(c)];
}

struct Entity {
    std::string_view name;
    char value;
};
constexpr Entity kEntities[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};

}  // namespace

std::string decodeInput(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const std::string_view in(text);
    out.reserve(in.size());
    std::size_t start = 0;
    for (std::size_t amp = in.find('&'); amp != std::string_view::npos; amp = in.find('&', amp + 1)) {
        for (const Entity& e : kEntities) {
            // compare cuts the range at the end of the text, so an entity broken off there, such
            // as "&am", does not match. Without a match start stays put, and the "&" is copied as
            // it is with the text around it.
            if (in.compare(amp, e.name.size(), e.name) == 0) {
                out.append(in.data() + start, amp - start);
                out += e.value;
                start = amp + e.name.size();
                // The next search begins at amp + 1, which is start, so a decoded "&" is not read
                // again: "&amp;lt;" gives "&lt;", not "<".
                amp = start - 1;
                break;
            }
        }
    }
    out.append(in.data() + start, in.size() - start);
    return out;
}

void appendEscaped(std::string& out, std::string_view value)
{
    // The characters that need a reference, by their byte.
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        for (unsigned char c : std::string_view("&<>\"'\t\n\r"))
            special[c] = true;
        return special;
    }();
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (!kSpecial[static_cast<unsigned char>(c)])
            continue;
        out.append(value.data() + start, i - start);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        // Carriage return, the one character of kSpecial left. A character added to the table
        // needs its own case, or it comes out as this reference.
        default:
            out += "&#13;";
            break;
        }
        start = i + 1;
    }
    out.append(value.data() + start, value.size() - start);
}

void appendNormalized(std::string& out, std::string_view value)
{
    // Runs of non-blank characters, joined by one blank.
    const std::size_t n = value.size();
    std::size_t i = 0;
    bool first = true;
    while (i < n) {
        while (i < n && isXmlSpace(value[i]))
            ++i;
        const std::size_t start = i;
        while (i < n && !isXmlSpace(value[i]))
            ++i;
        // Blanks at the end leave an empty run; stopping here keeps a trailing blank from being
        // written.
        if (i == start)
            break;
        if (!first)
            out += ' ';
        out.append(value.data() + start, i - start);
        first = false;
    }
}

std::string textProblem(std::string_view value)
{
    const auto* s = reinterpret_cast<const unsigned char*>(value.data());
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c >= 0x20 && c < 0x80) {  // plain ASCII, the common case
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return "no es texto UTF-8 válido";
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is not
        // read past it.
        if (i + len > n)
            return "no es texto UTF-8 válido";
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return "no es texto UTF-8 válido";
            // Each continuation byte adds six bits: 0xC3 0xB1 starts as 0x03 and becomes 0xF1.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. 0xC0 0x80 decodes
        // to 0 in two bytes and is refused, as 0 is below 0x80.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return "no es texto UTF-8 válido";
        if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF)
            return "contiene un carácter de control que XML no admite";
        i += len;
    }
    return {};
}

}  // namespace cfdi
