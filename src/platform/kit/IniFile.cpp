/*
 * Reads and edits INI text as a list of lines. No content is kept between calls: a read loads the
 * file again, and a change loads it, alters the list and hands it to store, which writes the whole
 * file back. findSection and findKey give line indexes, which hold only until the list is altered.
 * Where a section or key is repeated, ReadString and the methods that change the file work on the
 * first one.
 */
#include "platform/kit/IniFile.h"
#include "platform/kit/WholeFile.h"

#include <QFile>

#include "platform/kit/Paths.h"
#include "platform/kit/TextCodec.h"

namespace {

// "[Name]" -> "Name"; anything else -> null.
QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool isComment(const QString& t)
{
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

// "key = value" -> key and value, trimmed; false for comments and non-entries.
bool splitEntry(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (isComment(t) || t.startsWith(u'['))
        return false;
    // The split is at the first '=', so "url=a=b" has the value "a=b". The line is already
    // trimmed, so an index of 0 means there is no key.
    const int eq = t.indexOf(u'=');
    if (eq <= 0)
        return false;
    *key = t.left(eq).trimmed();
    *value = t.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Line range [begin, end) of the section's body; begin = -1 when the section is missing.
struct Range {
    int header = -1;
    int begin = -1;
    int end = -1;
};

// Finds the first header with this name; its body runs to the next header of any name, or to the
// end of the file. For the lines "[A]", "x=1", "", "[B]", section A has header 0, begin 1 and end
// 3.
Range findSection(const QStringList& lines, const QString& section)
{
    Range r;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(lines[i]);
        // Null, not empty, marks a line that is no header: "[]" has an empty name but still closes
        // the section above it.
        if (name.isNull())
            continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(name, section)) {
            r.header = i;
            r.begin = i + 1;
        }
    }
    if (r.header >= 0)
        r.end = int(lines.size());
    return r;
}

int findKey(const QStringList& lines, const Range& r, const QString& key)
{
    if (r.header < 0)
        return -1;
    QString k, v;
    for (int i = r.begin; i < r.end; ++i)
        if (splitEntry(lines[i], &k, &v) && sameName(k, key))
            return i;
    return -1;
}

}  // namespace

IniFile::IniFile(const QString& path) : m_path(ResolvePath(path)) {}

QStringList IniFile::load() const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = DecodeDatabaseText(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty last element. It is dropped because store adds a line end
    // after the last line; otherwise each write would add a blank line to the file.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool IniFile::store(const QStringList& lines) const
{
    // The file keeps its own form: Windows-1252 text stays Windows-1252 (when it can hold the
    // new text and those bytes are not read back as other text: a file that is valid UTF-8 is
    // read as UTF-8), anything else is written as UTF-8; line ends stay LF when the file used
    // LF, else CR LF as on Windows.
    QByteArray old;
    {
        // The inner block closes the file before WriteFileWhole writes to the same path.
        QFile f(m_path);
        if (f.open(QIODevice::ReadOnly))
            old = f.readAll();
    }
    // A single CR LF anywhere makes the whole file CR LF; a new file, or one without any line end,
    // gets CR LF too.
    const bool lf = !old.isEmpty() && old.contains('\n') && !old.contains("\r\n");
    const QString eol = lf ? QStringLiteral("\n") : QStringLiteral("\r\n");
    const QString text = lines.join(eol) + eol;
    QByteArray bytes = text.toUtf8();
    // load strips the byte order mark from the text, so it has to be put back here.
    if (old.startsWith("\xEF\xBB\xBF"))
        bytes.prepend("\xEF\xBB\xBF");
    else if (!old.isEmpty() && !IsValidUtf8(old)) {
        const QByteArray legacy = EncodeWindows1252(text);
        // The first test fails when the code page lacks a character of the text. The second fails
        // when the bytes happen to be valid UTF-8: "Ã©" alone would be stored as C3 A9 and read
        // back as "é".
        if (DecodeWindows1252(legacy) == text && DecodeDatabaseText(legacy) == text)
            bytes = legacy;
    }
    return WriteFileWhole(m_path, bytes, nullptr, FileSync::Durable);
}

namespace {

QString valueOf(const QStringList& lines, const Range& r, const QString& key, const QString& def)
{
    const int i = findKey(lines, r, key);
    if (i < 0)
        return def;
    QString k, v;
    // The result needs no check, since findKey returns only lines that splitEntry accepts.
    splitEntry(lines[i], &k, &v);
    return v;
}

}  // namespace

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const QStringList lines = load();
    return valueOf(lines, findSection(lines, section), key, def);
}

QStringList IniFile::ReadStrings(const QString& section, const QStringList& keys, const QString& def) const
{
    // One load serves all the keys, so the values come from the same state of the file. They are
    // returned in the order of the keys, with the default for each missing one.
    const QStringList lines = load();
    const Range r = findSection(lines, section);
    QStringList values;
    values.reserve(keys.size());
    for (const QString& key : keys)
        values << valueOf(lines, r, key, def);
    return values;
}

bool IniFile::IsOneLine(const QString& text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

bool IniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!IsOneLine(section) || !IsOneLine(key) || !IsOneLine(value))
        return false;
    QStringList lines = load();
    const QString entry = key.trimmed() + u'=' + value.trimmed();
    const Range r = findSection(lines, section);
    if (r.header < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends with
        // one.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + section.trimmed() + u']' << entry;
        return store(lines);
    }
    const int i = findKey(lines, r, key);
    if (i >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and "k = v" becomes
        // "k=v".
        lines[i] = entry;
        return store(lines);
    }
    // After the section's last entry, before the blank lines or comments that close it.
    int at = r.begin;
    QString k, v;
    // In a section without entries the position stays right under the header.
    for (int j = r.begin; j < r.end; ++j)
        if (splitEntry(lines[j], &k, &v))
            at = j + 1;
    lines.insert(at, entry);
    return store(lines);
}

// Unlike ReadString, this gives every entry of a repeated key, in file order.
QList<QPair<QString, QString>> IniFile::ReadSection(const QString& section) const
{
    const QStringList lines = load();
    const Range r = findSection(lines, section);
    QList<QPair<QString, QString>> out;
    if (r.header < 0)
        return out;
    QString k, v;
    for (int i = r.begin; i < r.end; ++i)
        if (splitEntry(lines[i], &k, &v))
            out.append({k, v});
    return out;
}

bool IniFile::DeleteEntry(const QString& section, const QString& key)
{
    QStringList lines = load();
    const int i = findKey(lines, findSection(lines, section), key);
    // A missing entry counts as deleted, and the file is not written.
    if (i < 0)
        return true;
    // Only the first entry with this key goes; a repeated one further down is the one read from
    // then on.
    lines.removeAt(i);
    return store(lines);
}

bool IniFile::DeleteSection(const QString& section)
{
    QStringList lines = load();
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return true;
    // Takes the header and all lines up to the next header, including comments and blank lines
    // just above that one.
    lines.erase(lines.begin() + r.header, lines.begin() + r.end);
    return store(lines);
}

// A name whose header is repeated is listed once for each header.
QStringList IniFile::Sections() const
{
    QStringList out;
    for (const QString& line : load()) {
        const QString name = sectionName(line);
        if (!name.isNull())
            out << name;
    }
    return out;
}

bool IniFile::SectionExists(const QString& section) const
{
    return findSection(load(), section).header >= 0;
}
