#include "EngineLog.h"

#include <chrono>
#include <ctime>

namespace cfdi {

std::string localDateTime()
{
    // A run writes several lines within one second: the text of the last second serves again.
    thread_local std::time_t lastSecond = -1;
    thread_local char text[32] = {};
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != lastSecond) {
        std::tm t{};
#if defined(_WIN32)
        localtime_s(&t, &now);
#else
        localtime_r(&now, &t);
#endif
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &t);
        lastSecond = now;
    }
    return text;
}

void EngineLog::line(const std::string& text)
{
    m_text += localDateTime();
    m_text += "  ";
    m_text += text;
    m_text += '\n';
}

}  // namespace cfdi
