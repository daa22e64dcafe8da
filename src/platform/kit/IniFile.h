#pragma once
// INI files such as ".\CFDI.ini": "[Section]" headers and "key=value" entries. Section and key
// names compare without case; entries are kept in file order; lines that are neither (comments
// beginning with ';' or '#', blank lines) are kept untouched. Every write rewrites the file at
// once, changing only the line of the entry (or appending it at the end of its section, or a new
// section at the end of the file). Values are trimmed when written and when read. A missing file,
// section or key reads as the default text (empty unless given). A section, key or value that is
// not one line (it holds a CR or an LF) is refused: WriteString gives false and the file stays
// as it was, so that no value can add entries or sections of its own.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class IniFile {
public:
    // path may be a stored Windows-style path (".\CFDI.ini"); it is resolved by ResolvePath.
    explicit IniFile(const QString& path);

    QString Path() const { return m_path; }
    QString ReadString(const QString& section, const QString& key, const QString& def = {}) const;
    // ReadString of each key, the file read once.
    QStringList ReadStrings(const QString& section, const QStringList& keys, const QString& def = {}) const;
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // True when the text holds neither CR nor LF.
    static bool IsOneLine(const QString& text);
    QList<QPair<QString, QString>> ReadSection(const QString& section) const;
    bool DeleteEntry(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);
    QStringList Sections() const;
    bool SectionExists(const QString& section) const;

private:
    QStringList load() const;  // the file's lines (no line ends)
    bool store(const QStringList& lines) const;

    QString m_path;
};
