// The record of one processing run, written to the document's log file at the end of the run,
// whatever its outcome. Callers never hand it a password.
#pragma once

#include <string>

namespace cfdi {

class EngineLog {
public:
    void line(const std::string& text);
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Local date and time "yyyy-mm-ddThh:mm:ss".
std::string localDateTime();

}  // namespace cfdi
