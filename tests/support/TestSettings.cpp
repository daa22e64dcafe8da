/*
 * Keeps the entries in memory and rewrites the whole settings file from them on each setEntry,
 * while TALMIRA_SETTINGS holds the file's path from install until restore. WriteText and Remove
 * change the file alone, so a later Set writes the entries back over them. Neither of the two
 * reloads InstallationSettings; that is left to the caller.
 */
#include "support/TestSettings.h"

#include <QFile>
#include <QtGlobal>

QString TestSettings::FilePath() const
{
    return m_dir.filePath(QStringLiteral("settings.ini"));
}

void TestSettings::write() const
{
    QFile f(FilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("TestSettings: cannot write %s", qPrintable(FilePath()));
    f.write("# settings of one test\n");
    for (const auto& [key, value] : m_entries)
        f.write((key + QStringLiteral(" = ") + value + u'\n').toUtf8());
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

void TestSettings::WriteText(const QByteArray& text)
{
    QFile f(FilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        qFatal("TestSettings: cannot write %s", qPrintable(FilePath()));
}

void TestSettings::Remove()
{
    QFile::remove(FilePath());
}

void TestSettings::install()
{
    // qgetenv gives empty bytes for an unset variable as well as an empty one, so this flag tells
    // restore whether to put a value back or unset it.
    m_hadPrevious = qEnvironmentVariableIsSet("TALMIRA_SETTINGS");
    m_previous = qgetenv("TALMIRA_SETTINGS");
    write();
    qputenv("TALMIRA_SETTINGS", FilePath().toLocal8Bit());
}

void TestSettings::restore()
{
    if (m_hadPrevious)
        qputenv("TALMIRA_SETTINGS", m_previous);
    else
        qunsetenv("TALMIRA_SETTINGS");
}

void TestSettings::setEntry(const QString& key, const QString& value)
{
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            write();
            return;
        }
    }
    m_entries.append({key, value});
    write();
}
