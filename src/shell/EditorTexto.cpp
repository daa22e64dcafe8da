#include "shell/EditorTexto.h"

#include "platform/kit/TextCodec.h"

#include <QFile>
#include <QSaveFile>

#include <cctype>

namespace {

// Destinations whose content is not text of the document.
bool SkippedDestination(const QByteArray& word)
{
    static const QList<QByteArray> skipped = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
        "footerl", "footerr", "object", "datastore", "themedata", "latentstyles", "listtable",
        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "mmathPr", "fldinst"};
    return skipped.contains(word);
}

}  // namespace

QStringList MailPlaceholders()
{
    return {QStringLiteral("[Nombre del Receptor o Cliente]"), QStringLiteral("[Nombre de Emisor]"),
            QStringLiteral("[Serie]"), QStringLiteral("[Folio]"), QStringLiteral("[UUID]"),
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

QByteArray EncodeMailTemplate(const MailTemplate& like, const QString& text)
{
    if (like.format == TemplateFormat::Rich)
        return TextToRtf(text);
    QString out = text;
    if (like.crlf)
        out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (like.utf8)
        return out.toUtf8();
    // Windows-1252 cannot hold every character: such a text goes out as UTF-8 rather than lose them.
    const QByteArray narrow = EncodeWindows1252(out);
    return DecodeWindows1252(narrow) == out ? narrow : out.toUtf8();
}

bool SaveMailTemplate(const QString& path, const MailTemplate& like, const QString& text)
{
    const QByteArray bytes = EncodeMailTemplate(like, text);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString RtfToText(const QByteArray& rtf)
{
    QString out;
    struct Group {
        bool skip;
        int ucSkip;
    };
    QList<Group> stack{{false, 1}};
    int pendingSkip = 0;    // ANSI characters still to drop after a \u
    QByteArray ansi;        // \'hh bytes waiting to be decoded together
    auto flushAnsi = [&] {
        if (!ansi.isEmpty()) {
            if (!stack.last().skip)
                out += DecodeWindows1252(ansi);
            ansi.clear();
        }
    };
    const int n = int(rtf.size());
    for (int i = 0; i < n; ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            flushAnsi();
            stack.append(stack.last());
            continue;
        }
        if (c == '}') {
            flushAnsi();
            if (stack.size() > 1)
                stack.removeLast();
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            flushAnsi();
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (!stack.last().skip)
                out += uchar(c) < 0x80 ? QString(QChar::fromLatin1(c)) : DecodeWindows1252(QByteArray(1, c));
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n)
            break;
        const char next = rtf.at(i + 1);
        if (next == '\'' && i + 3 < n) {
            bool ok = false;
            const char byte = char(rtf.mid(i + 2, 2).toInt(&ok, 16));
            i += 3;
            if (!ok)
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            ansi.append(byte);
            continue;
        }
        flushAnsi();
        if (!std::isalpha(uchar(next))) {
            ++i;
            if (next == '*')
                stack.last().skip = true;
            else if (!stack.last().skip && (next == '\\' || next == '{' || next == '}'))
                out += QChar::fromLatin1(next);
            else if (!stack.last().skip && next == '~')
                out += QChar(0x00A0);
            continue;
        }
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
        const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
        i = (k < n && rtf.at(k) == ' ') ? k : k - 1;
        Group& g = stack.last();
        if (SkippedDestination(word)) {
            g.skip = true;
        } else if (word == "uc" && hasParam) {
            g.ucSkip = param;
        } else if (g.skip) {
            continue;
        } else if (word == "par" || word == "line") {
            out += QLatin1Char('\n');
        } else if (word == "tab") {
            out += QLatin1Char('\t');
        } else if (word == "u" && hasParam) {
            out += QChar(ushort(param < 0 ? param + 65536 : param));
            pendingSkip = g.ucSkip;
        }
    }
    flushAnsi();
    // The writer closes the last paragraph with \par: that is no line of its own.
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

QByteArray TextToRtf(const QString& text)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\\f0\\fs20 ";
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\n'))
            out += "\\par\r\n";
        else if (c == QLatin1Char('\t'))
            out += "\\tab ";
        else if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += '\\' + QByteArray(1, char(u));
        else if (u >= 0x20 && u < 0x80)
            out += char(u);
        else if (u < 0x20)
            continue;
        else
            out += "\\u" + QByteArray::number(short(u)) + '?';
    }
    out += "\\par\r\n}";
    return out;
}
