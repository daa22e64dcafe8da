/*
 * Finds the settings file through the environment, parses its text into a map and hands out
 * shared, read-only copies. load() takes the file's stamp at each call and parses again when the
 * path or stamp differs from the cached one. The cache belongs to the whole process and is guarded
 * by a mutex; a caller holding an earlier copy keeps it unchanged after a reload.
 */
#include "EngineSettings.h"

#include "EngineFiles.h"

#include <cstdlib>
#include <mutex>

namespace cfdi {

namespace {

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

std::string settingsPath()
{
    if (const char* explicitPath = std::getenv("TALMIRA_SETTINGS"); explicitPath && *explicitPath)
        return explicitPath;
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        home = std::getenv("USERPROFILE");
    if (!home || !*home)
        return {};
    return std::string(home) + "/.config/talmira/settings.ini";
}

}  // namespace

EngineSettings EngineSettings::parse(const std::string& text)
{
    EngineSettings settings;
    std::size_t start = 0;
    // With <= an empty text still makes one pass; a last line without '\n' sets end to size(), so
    // start becomes size() + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        // Only the first '=' splits: "a = b=c" stores "b=c" under "a".
        settings.m_values[trimmed(line.substr(0, equals))] = trimmed(line.substr(equals + 1));
    }
    return settings;
}

std::shared_ptr<const EngineSettings> EngineSettings::load()
{
    // The last file read, kept while it keeps its stamp.
    static std::mutex mutex;
    static std::string cachedPath;
    static FileStamp cachedStamp;
    static std::shared_ptr<const EngineSettings> cached;

    const std::string path = settingsPath();
    // Taken before the read: if the file changes in between, the older stamp is stored and the
    // next call reads again.
    const FileStamp stamp = fileStamp(path);
    std::lock_guard lock(mutex);
    if (cached && stamp.valid() && path == cachedPath && stamp == cachedStamp)
        return cached;
    std::string text;
    // A failed read leaves the cache as it was and returns new, uncached empty settings.
    if (path.empty() || !readFile(path, text))
        return std::make_shared<const EngineSettings>();
    cached = std::make_shared<const EngineSettings>(parse(text));
    cachedPath = path;
    cachedStamp = stamp;
    return cached;
}

std::string EngineSettings::value(const std::string& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string() : found->second;
}

}  // namespace cfdi
