/*
 * Checks the text helpers with tables of inputs and expected results: XML escaping in three
 * variants, the RFC check, and the split of a document number into series and rest. The helpers
 * are called directly with no setup, so a new case is one more row. The input is printed when a
 * row fails, which tells the rows of a table apart.
 */
#include "foundation/TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    QString input;
    QString expected;
};

// The input counts as plain text, never as markup, so "&lt;" becomes "&amp;lt;". Escaping the
// ampersand after the other characters would spoil the entities just written.
TEST(TextHelpers, EscapaTrimsAndEscapesEachEntityOnce)
{
    const TextCase cases[] = {
        {QStringLiteral("  A&B <x> "), QStringLiteral("A&amp;B &lt;x&gt;")},
        {QStringLiteral("O'Brien \"SA\""), QStringLiteral("O&apos;Brien &quot;SA&quot;")},
        {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;")},
        {QStringLiteral("ÑANDÚ"), QStringLiteral("ÑANDÚ")},
        {QStringLiteral("   "), QString()},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ESCAPA(c.input), c.expected) << c.input.toStdString();
}

// A value keeps XML well formed: no character XML 1.0 forbids. Dashes reach the engine as they
// are (an issuer named "A--B -" is written so); a value filled into a template (an element, an
// attribute, a comment) has no "--" and no "-" at either end that would close a comment early.
TEST(TextHelpers, EscapaLeavesNothingXmlCannotCarry)
{
    // One input with two results, because the two functions differ in how they treat hyphens.
    struct DashCase {
        QString input;
        QString escaped;     // ESCAPA
        QString inTemplate;  // EscapeTemplateValue
    };
    // In a template value a hyphen becomes "&#45;" when it comes first, last or right after
    // another: "a---b" keeps its first and gives "a-&#45;&#45;b". The order of steps shows in two
    // rows: "-" before U+0001 counts as last because the control character is dropped first, and
    // "A&B-" keeps "&#45;" intact because the ampersand is escaped before. U+007F and U+0085 are
    // dropped too, though XML 1.0 permits them. A lone surrogate goes, while a proper pair such as
    // U+1F600 stays.
    const DashCase cases[] = {
        {QStringLiteral("A\u0001B\u001fC\u007f\u0085D"), QStringLiteral("ABCD"), QStringLiteral("ABCD")},
        {QStringLiteral("tab\tline\ncr\rend"), QStringLiteral("tab\tline\ncr\rend"),
         QStringLiteral("tab\tline\ncr\rend")},
        {QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("x"),
         QStringLiteral("x")},
        {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
        {QStringLiteral("a--b"), QStringLiteral("a--b"), QStringLiteral("a-&#45;b")},
        {QStringLiteral("a---b"), QStringLiteral("a---b"), QStringLiteral("a-&#45;&#45;b")},
        {QStringLiteral("fin-"), QStringLiteral("fin-"), QStringLiteral("fin&#45;")},
        {QStringLiteral("-x"), QStringLiteral("-x"), QStringLiteral("&#45;x")},
        {QStringLiteral("-\u0001"), QStringLiteral("-"), QStringLiteral("&#45;")},
        {QStringLiteral("ABC-123"), QStringLiteral("ABC-123"), QStringLiteral("ABC-123")},
        {QStringLiteral("A&B-"), QStringLiteral("A&amp;B-"), QStringLiteral("A&amp;B&#45;")},
    };
    for (const DashCase& c : cases) {
        EXPECT_EQ(ESCAPA(c.input), c.escaped) << c.input.toStdString();
        const QString value = EscapeTemplateValue(c.input);
        EXPECT_EQ(value, c.inTemplate) << c.input.toStdString();
        // Tests the rule itself on the result, so a new row with a wrong expected text cannot hide
        // a breach.
        EXPECT_FALSE(value.contains(QLatin1String("--")));
        EXPECT_FALSE(value.endsWith(u'-') || value.startsWith(u'-'));
    }
}

// Unlike ESCAPA this one does not trim and leaves the apostrophe alone, so its result does not fit
// an attribute quoted with apostrophes.
TEST(TextHelpers, RemplazaCaraEspKeepsBlanksAndApostrophes)
{
    const TextCase cases[] = {
        {QStringLiteral(" A&B <x> "), QStringLiteral(" A&amp;B &lt;x&gt; ")},
        {QStringLiteral("O'Brien \"SA\""), QStringLiteral("O'Brien &quot;SA&quot;")},
        {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(REMPLAZACARAESP(c.input), c.expected) << c.input.toStdString();
}

TEST(TextHelpers, ValidaRfcChecksLengthBlanksAndHyphens)
{
    // The rows with a blank or hyphen have 13 characters, a length that passes by itself, so they
    // fail for that character alone. "Ñ" counts as one character although it takes two bytes in
    // UTF-8.
    const struct {
        QString rfc;
        bool valid;
    } cases[] = {
        {QStringLiteral("ABC010101AB1"), true},   // 12: a company
        {QStringLiteral("ABCD010101AB1"), true},  // 13: a person
        {QStringLiteral("ÑAND010101AB1"), true},
        {QStringLiteral("ABC-010101AB1"), false},  // 13 with a hyphen
        {QStringLiteral("ABC010101AB1 "), false},  // 12 and a trailing blank
        {QStringLiteral(" ABC010101AB1"), false},
        {QStringLiteral("ABC010101AB"), false},     // 11
        {QStringLiteral("ABCD010101AB12"), false},  // 14
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VALIDARFC(c.rfc), c.valid) << c.rfc.toStdString();
}

TEST(TextHelpers, ASerieConSecSplitsLeadingLetters)
{
    // The split falls at the first character outside A to Z, in either case, and nothing is lost:
    // series plus rest gives the text again. Letters after that point stay in the rest, as in
    // "fac" and "12B".
    const struct {
        QString text;
        QString series;
        QString rest;
    } cases[] = {
        {QStringLiteral("AB123"), QStringLiteral("AB"), QStringLiteral("123")},
        {QStringLiteral("123"), QString(), QStringLiteral("123")},
        {QStringLiteral("fac12B"), QStringLiteral("fac"), QStringLiteral("12B")},
        {QStringLiteral("ABC"), QStringLiteral("ABC"), QString()},
        {QStringLiteral(" AB12"), QString(), QStringLiteral(" AB12")},  // leading blank: no series
        {QStringLiteral("A-12"), QStringLiteral("A"), QStringLiteral("-12")},
        {QStringLiteral("Ñ12"), QString(), QStringLiteral("Ñ12")},  // only A to Z are letters
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        const QStringList parts = ASERIECONSEC(c.text);
        // Two parts are due even for an empty text; the assertion stops the test before the
        // indexes below could go out of range.
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0], c.series) << c.text.toStdString();
        EXPECT_EQ(parts[1], c.rest) << c.text.toStdString();
    }
}

}  // namespace
