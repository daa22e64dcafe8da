#pragma once
// Installation settings (credentials, keys, web addresses): one file of "key = value" lines,
// '#' comments, no sections, found from the environment variable TALMIRA_SETTINGS, else
// $HOME/.config/talmira/settings.ini. The file is read again whenever its path, size or
// modification time changed, as the CFDI engine reads it. Values are never logged or shown by
// this class.
#include <QString>

class InstallationSettings {
public:
    // Trimmed value of key (case-sensitive as written in the file); empty when missing or empty.
    // Of two lines with one key the later holds; a line without '=' or without a key sets nothing.
    static QString Value(const QString& key);
    static QString FilePath();
    // Reads the file again even when its stamp is unchanged (a rewrite within the clock's tick).
    static void Reload();
};
