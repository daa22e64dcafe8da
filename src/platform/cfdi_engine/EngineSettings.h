// The installation settings file, read by the engine itself: lines "key = value" (trimmed),
// "#" comments, no sections. Found from TALMIRA_SETTINGS, else the user's
// .config/talmira/settings.ini. Read afresh for every document.
#pragma once

#include <map>
#include <string>

namespace cfdi {

class EngineSettings {
public:
    static EngineSettings load();
    static EngineSettings parse(const std::string &text);
    // Empty when missing.
    std::string value(const std::string &key) const;

private:
    std::map<std::string, std::string> m_values;
};

}  // namespace cfdi
