/*
 * Escapes, checks and splits short texts with no shared state. ESCAPA filters and then escapes,
 * and EscapeTemplateValue runs a further pass over its result. Escaping twice changes the text
 * again, because the ampersand of an entity already present is itself escaped.
 */
#include "foundation/TextHelpers.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

}  // namespace

QString ESCAPA(const QString& text)
{
    // First without the characters XML 1.0 cannot carry, not even as references, and the other
    // control characters; then escaped.
    const QString s = text.trimmed();
    QString kept;
    kept.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        // A valid pair is copied as two units and the index skips the second. A surrogate that
        // reaches the next branch is therefore unpaired and is dropped.
        if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += s.at(++i);
        } else if (!((c.category() == QChar::Other_Control && u != u'\t' && u != u'\n' && u != u'\r') ||
                     c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)) {
            kept += c;
        }
    }
    QString out;
    out.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        switch (kept.at(i).unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'\'':
            out += QStringLiteral("&apos;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        default:
            out += kept.at(i);
        }
    }
    return out;
}

QString EscapeTemplateValue(const QString& text)
{
    // Never "--", nor a "-" at either end: the value may stand inside a comment of the template.
    const QString escaped = ESCAPA(text);
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const bool dash = escaped.at(i) == u'-';
        // Neighbours are looked up in `escaped`, not in `out`, so a dash already replaced still
        // counts as one: a--b keeps its first dash and changes the second, while a dash standing
        // alone is changed.
        out += dash && (i == 0 || i + 1 == escaped.size() || escaped.at(i - 1) == u'-') ? QStringLiteral("&#45;")
                                                                                        : QString(escaped.at(i));
    }
    return out;
}

QString REMPLAZACARAESP(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Checks the length and the two forbidden characters only; lower case and letters in any position
// pass.
bool VALIDARFC(const QString& rfc)
{
    const qsizetype n = rfc.size();
    if (n < 12 || n > 13)
        return false;
    return !rfc.contains(u' ') && !rfc.contains(u'-');
}

QStringList ASERIECONSEC(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype letters = 0;
    // The trimmed copy only decides whether there is a letter to look for; the counting runs on
    // the original, so a leading blank stops it at 0. A text of letters alone leaves the second
    // part empty.
    if (!trimmed.isEmpty() && isAsciiLetter(trimmed.at(0))) {
        while (letters < text.size() && isAsciiLetter(text.at(letters)))
            ++letters;
    }
    return {text.left(letters), text.mid(letters)};
}
