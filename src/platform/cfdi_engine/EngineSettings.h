// The installation settings file, read by the engine itself: lines "key = value" (trimmed),
// "#" comments, no sections; a line without "=" or without a key sets nothing, the later of two
// lines with one key holds. Found from TALMIRA_SETTINGS, else the user's
// .config/talmira/settings.ini. Read again whenever its size or modification time changed.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace cfdi {

class EngineSettings {
public:
    // The settings as the file holds them now; empty settings when it cannot be read.
    static std::shared_ptr<const EngineSettings> load();
    static EngineSettings parse(const std::string& text);
    // Empty when missing or empty.
    std::string value(const std::string& key) const;

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace cfdi
