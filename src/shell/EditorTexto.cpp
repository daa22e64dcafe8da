#include "shell/EditorTexto.h"

#include "platform/kit/TextCodec.h"
#include "platform/kit/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <cctype>

namespace {

// Destinations whose content is not text of the document.
bool SkippedDestination(const QByteArray& word)
{
    static const QList<QByteArray> skipped = {
        "fonttbl",      "colortbl",  "stylesheet",        "info",    "pict",      "header",    "footer",
        "headerl",      "headerr",   "footerl",           "footerr", "object",    "datastore", "themedata",
        "latentstyles", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl",  "mmathPr",
        "fldinst"};
    return skipped.contains(word);
}

// The text of a rich text and, for each of its characters, the bytes it was read from.
struct RtfSpan {
    int begin = 0, end = 0;  // [begin, end) of the file; a control word with its delimiter
    int ucSkip = 1;          // the \uc of the group the character stands in
};
struct RtfText {
    QString text;
    QList<RtfSpan> spans;  // one per character of text
    bool mapped = true;    // false when some character has no span of its own
};

RtfText ReadRtf(const QByteArray& rtf)
{
    RtfText r;
    QString& out = r.text;
    const auto put = [&r](const QString& chars, int begin, int end, int ucSkip) {
        if (chars.size() != 1)
            r.mapped = false;
        for (const QChar c : chars) {
            r.text += c;
            r.spans.append({begin, end, ucSkip});
        }
    };
    struct Group {
        bool skip;
        int ucSkip;
    };
    QList<Group> stack{{false, 1}};
    int pendingSkip = 0;      // ANSI characters still to drop after a \u
    bool uniEmitted = false;  // the last character came from a \u whose fallback is being dropped
    const int n = int(rtf.size());
    for (int i = 0; i < n; ++i) {
        const char c = rtf.at(i);
        if (c == '{' || c == '}') {
            if (c == '{')
                stack.append(stack.last());
            else if (stack.size() > 1)
                stack.removeLast();
            pendingSkip = 0;
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
                if (uniEmitted && !r.spans.isEmpty())
                    r.spans.last().end = i + 1;  // the fallback belongs to its character
                continue;
            }
            if (!stack.last().skip)
                put(uchar(c) < 0x80 ? QString(QChar::fromLatin1(c)) : DecodeWindows1252(QByteArray(1, c)), i, i + 1,
                    stack.last().ucSkip);
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n)
            break;
        const char next = rtf.at(i + 1);
        if (next == '\'' && i + 3 < n) {
            bool ok = false;
            const char byte = char(rtf.mid(i + 2, 2).toInt(&ok, 16));
            const int begin = i;
            i += 3;
            if (!ok)
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                if (uniEmitted && !r.spans.isEmpty())
                    r.spans.last().end = i + 1;
                continue;
            }
            if (!stack.last().skip)
                put(DecodeWindows1252(QByteArray(1, byte)), begin, i + 1, stack.last().ucSkip);
            continue;
        }
        uniEmitted = false;
        if (!std::isalpha(uchar(next))) {
            const int begin = i;
            ++i;
            if (next == '*')
                stack.last().skip = true;
            else if (!stack.last().skip && (next == '\\' || next == '{' || next == '}'))
                put(QString(QChar::fromLatin1(next)), begin, i + 1, stack.last().ucSkip);
            else if (!stack.last().skip && next == '~')
                put(QString(QChar(0x00A0)), begin, i + 1, stack.last().ucSkip);
            continue;
        }
        const int begin = i;
        int j = i + 1;
        while (j < n && std::isalpha(uchar(rtf.at(j))))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        int k = j;
        if (k < n && (rtf.at(k) == '-' || std::isdigit(uchar(rtf.at(k))))) {
            ++k;
            while (k < n && std::isdigit(uchar(rtf.at(k))))
                ++k;
        }
        const bool hasParam = k > j;
        const int param = hasParam ? rtf.mid(j, k - j).left(9).toInt() : 0;
        i = (k < n && rtf.at(k) == ' ') ? k : k - 1;
        Group& g = stack.last();
        if (SkippedDestination(word)) {
            g.skip = true;
        } else if (word == "uc" && hasParam) {
            g.ucSkip = qBound(0, param, 16);
        } else if (g.skip) {
            continue;
        } else if (word == "par" || word == "line") {
            put(QStringLiteral("\n"), begin, i + 1, g.ucSkip);
        } else if (word == "tab") {
            put(QStringLiteral("\t"), begin, i + 1, g.ucSkip);
        } else if (word == "u" && hasParam) {
            put(QString(QChar(ushort(param < 0 ? param + 65536 : param))), begin, i + 1, g.ucSkip);
            pendingSkip = g.ucSkip;
            uniEmitted = true;
        }
    }
    // The writer closes the last paragraph with \par: that is no line of its own.
    if (out.endsWith(QLatin1Char('\n'))) {
        out.chop(1);
        r.spans.removeLast();
    }
    return r;
}

// The rich-text form of characters typed into a text, for a group whose \uc is `ucSkip`.
QByteArray EscapeRtf(const QString& text, int ucSkip)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\n'))
            out += "\\par ";
        else if (c == QLatin1Char('\t'))
            out += "\\tab ";
        else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += '\\' + QByteArray(1, char(u));
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u >= 0x80)
            out += "\\u" + QByteArray::number(short(u)) + QByteArray(ucSkip, '?');
    }
    return out;
}

// True when the bytes before `at` end in a control word that a following letter, digit or blank
// would run into (a word without its delimiting blank).
bool EndsInControlWord(const QByteArray& rtf, int at)
{
    int j = at - 1;
    while (j >= 0 && (std::isdigit(uchar(rtf.at(j))) || rtf.at(j) == '-'))
        --j;
    const int letters = j;
    while (j >= 0 && std::isalpha(uchar(rtf.at(j))))
        --j;
    if (j < 0 || j == letters || rtf.at(j) != '\\')
        return false;
    int slashes = 0;
    for (int b = j; b >= 0 && rtf.at(b) == '\\'; --b)
        ++slashes;
    return slashes % 2 == 1;
}

}  // namespace

QStringList MailPlaceholders()
{
    return {QStringLiteral("[Nombre del Receptor o Cliente]"),
            QStringLiteral("[Nombre de Emisor]"),
            QStringLiteral("[Serie]"),
            QStringLiteral("[Folio]"),
            QStringLiteral("[UUID]"),
            QStringLiteral("[Documento]")};
}

TemplateFormat FormatOfTemplate(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf") ? TemplateFormat::Rich : TemplateFormat::Plain;
}

MailTemplate DecodeMailTemplate(const QByteArray& bytes)
{
    MailTemplate t;
    t.format = FormatOfTemplate(bytes);
    if (t.format == TemplateFormat::Rich) {
        t.text = RtfToText(bytes);
        t.bytes = bytes;
        return t;
    }
    t.utf8 = IsValidUtf8(bytes);
    t.crlf = bytes.contains("\r\n");
    QString text = t.utf8 ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
    if (t.crlf)
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.text = text;
    return t;
}

std::optional<MailTemplate> LoadMailTemplate(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DecodeMailTemplate(file.readAll());
}

bool FormattingKept(const MailTemplate& like, const QString& text)
{
    return like.format != TemplateFormat::Rich || ReplaceRtfText(like.bytes, text).has_value();
}

QByteArray EncodeMailTemplate(const MailTemplate& like, const QString& text)
{
    if (like.format == TemplateFormat::Rich)
        return ReplaceRtfText(like.bytes, text).value_or(TextToRtf(text));
    QString out = text;
    if (like.crlf)
        out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (like.utf8)
        return out.toUtf8();
    // Windows-1252 cannot hold every character: such a text goes out as UTF-8 rather than lose them.
    const QByteArray narrow = EncodeWindows1252(out);
    return DecodeWindows1252(narrow) == out ? narrow : out.toUtf8();
}

QString OldTemplatePath(const QString& path)
{
    QString candidate = path + QStringLiteral(".anterior");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = path + QStringLiteral(".anterior") + QString::number(n);
    return candidate;
}

bool SaveMailTemplate(const QString& path, const MailTemplate& like, const QString& text, QString* keptAt)
{
    if (!FormattingKept(like, text)) {
        const QString old = OldTemplatePath(path);
        if (!QFile::copy(path, old))
            return false;
        if (keptAt)
            *keptAt = old;
    }
    const QByteArray bytes = EncodeMailTemplate(like, text);
    return WriteFileWhole(path, bytes);
}

QString RtfToText(const QByteArray& rtf)
{
    return ReadRtf(rtf).text;
}

std::optional<QByteArray> ReplaceRtfText(const QByteArray& rtf, const QString& text)
{
    const RtfText read = ReadRtf(rtf);
    const QString& old = read.text;
    if (old == text)
        return rtf;
    if (!read.mapped || old.isEmpty())
        return std::nullopt;
    // The changed characters: what lies between the common beginning and the common end.
    qsizetype p = 0;
    while (p < old.size() && p < text.size() && old.at(p) == text.at(p))
        ++p;
    qsizetype s = 0;
    while (s < old.size() - p && s < text.size() - p && old.at(old.size() - 1 - s) == text.at(text.size() - 1 - s))
        ++s;
    const qsizetype q = old.size() - s;
    const QString typed = text.mid(p, text.size() - s - p);
    int begin = 0, end = 0;
    RtfSpan near;
    if (q > p) {
        for (qsizetype k = p; k + 1 < q; ++k)
            if (read.spans[k].end != read.spans[k + 1].begin)
                return std::nullopt;  // formatting stands between them
        begin = read.spans[p].begin;
        end = read.spans[q - 1].end;
        near = read.spans[p];
    } else if (p > 0 && (old.at(p - 1) != u'\n' || p == old.size())) {
        // Typed after a character: it takes that character's formatting.
        begin = end = read.spans[p - 1].end;
        near = read.spans[p - 1];
    } else {
        // At the beginning of the text or of a paragraph: the formatting of what follows.
        begin = end = read.spans[p].begin;
        near = read.spans[p];
    }
    QByteArray insert = EscapeRtf(typed, near.ucSkip);
    if (!insert.isEmpty() && EndsInControlWord(rtf, begin))
        insert.prepend(' ');
    QByteArray out = rtf;
    out.replace(begin, end - begin, insert);
    // A character the text holds but rich text cannot (a control character) is no longer there.
    if (ReadRtf(out).text != text)
        return std::nullopt;
    return out;
}

QByteArray TextToRtf(const QString& text)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\\f0\\fs20 " + EscapeRtf(text, 1) +
           "\\par\r\n}";
}
