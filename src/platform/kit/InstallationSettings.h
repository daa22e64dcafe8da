#pragma once
// Installation settings (credentials, keys, web addresses): one file of "key = value" lines,
// '#' comments, no sections, found from the environment variable TALMIRA_SETTINGS, else
// $HOME/.config/talmira/settings.ini. Values are never logged or shown by this class.
#include <QString>

class InstallationSettings {
public:
    // Trimmed value of key (case-sensitive as written in the file); empty when missing.
    static QString Value(const QString& key);
    static QString FilePath();
    // Reads the file again (tests that point TALMIRA_SETTINGS elsewhere call this).
    static void Reload();
};
