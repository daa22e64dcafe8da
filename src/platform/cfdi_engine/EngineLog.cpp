#include "EngineLog.h"

#include "EngineFiles.h"

#include <chrono>
#include <ctime>

namespace cfdi {

std::string localDateTime()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm t{};
#if defined(_WIN32)
    localtime_s(&t, &now);
#else
    localtime_r(&now, &t);
#endif
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &t);
    return buffer;
}

void EngineLog::line(const std::string &text)
{
    m_text += localDateTime();
    m_text += "  ";
    m_text += text;
    m_text += '\n';
}

bool EngineLog::writeTo(const std::string &path) const
{
    return !path.empty() && writeFileDirectly(path, m_text);
}

}  // namespace cfdi
