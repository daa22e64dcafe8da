/*
 * Escapes text for XML, checks the outline of an RFC and splits a series from its number. The
 * functions keep no state and return new strings.
 */
#include "foundation/TextHelpers.h"

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

QString ESCAPA(const QString& text)
{
    QString s = text.trimmed();
    // "a<b" becomes "a&lt;b"; replacing the ampersand last would turn that into "a&amp;lt;b".
    // Input that already holds entities is escaped again.
    s.replace(u'&', QStringLiteral("&amp;"));
    s.replace(u'\'', QStringLiteral("&apos;"));
    s.replace(u'"', QStringLiteral("&quot;"));
    s.replace(u'>', QStringLiteral("&gt;"));
    s.replace(u'<', QStringLiteral("&lt;"));
    return s;
}

QString REMPLAZACARAESP(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        default: out += c;
        }
    }
    return out;
}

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
    // The trimmed text only decides whether to count; counting and cutting use the original, so
    // both parts joined always give the text back. "AB" gives {"AB", ""}.
    if (!trimmed.isEmpty() && isAsciiLetter(trimmed.at(0))) {
        while (letters < text.size() && isAsciiLetter(text.at(letters)))
            ++letters;
    }
    return {text.left(letters), text.mid(letters)};
}
