#pragma once
// Installation settings for one test: writes a settings file with the given keys and values into
// a temporary folder, points TALMIRA_SETTINGS at it and reloads InstallationSettings; on
// destruction the previous TALMIRA_SETTINGS is restored and the settings are reloaded again.
//
//   TestSettings settings({{"first_run_user", "admin"}, {"first_run_password", "x"}});
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include "platform/kit/InstallationSettings.h"

class TestSettings {
public:
    using Entries = QList<QPair<QString, QString>>;

    explicit TestSettings(const Entries& entries = {}) : m_entries(entries)
    {
        install();
        InstallationSettings::Reload();
    }
    ~TestSettings()
    {
        restore();
        InstallationSettings::Reload();
    }
    TestSettings(const TestSettings&) = delete;
    TestSettings& operator=(const TestSettings&) = delete;

    // Sets (or adds) one key and rewrites the file.
    void Set(const QString& key, const QString& value)
    {
        setEntry(key, value);
        InstallationSettings::Reload();
    }
    // Replaces the file by `text` as it stands (lines that entries could not write).
    void WriteText(const QByteArray& text);
    // Removes the file; the settings then read as empty.
    void Remove();
    QString FilePath() const;

private:
    // Kept out of line (and free of kit calls) so that tests not linked with the kit can still
    // link this support library.
    void install();
    void restore();
    void setEntry(const QString& key, const QString& value);
    void write() const;

    Entries m_entries;
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
