// What the fuzz targets share: a way to read an input as a stream of values, a scratch folder,
// Qt started once, message boxes answered silently, and CHECK for a broken contract (a finding).
#pragma once

#include "platform/kit/MessageService.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// A broken contract: said on stderr and ended like a crash, so that libFuzzer keeps the input.
#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "contract broken at %s:%d: %s\n", __FILE__, __LINE__, #condition);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

class DataSource;

namespace fuzz {

// The input read front to back: bytes, and texts that end at a zero byte (or at the end).
class Stream {
public:
    Stream(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_at++]; }
    QByteArray bytes()
    {
        std::size_t end = m_at;
        while (end < m_size && m_data[end] != 0)
            ++end;
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(end - m_at));
        m_at = end < m_size ? end + 1 : end;
        return out;
    }
    // A block with a two-byte length in front.
    QByteArray block()
    {
        const std::size_t n = std::size_t(byte()) << 8 | byte();
        const std::size_t take = std::min(n, m_size - std::min(m_at, m_size));
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(take));
        m_at += take;
        return out;
    }
    QString text() { return QString::fromUtf8(bytes()); }
    QByteArray rest()
    {
        QByteArray out(reinterpret_cast<const char*>(m_data + std::min(m_at, m_size)),
                       qsizetype(m_size - std::min(m_at, m_size)));
        m_at = m_size;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A folder for the run's files, removed when the program ends.
inline QString ScratchFolder()
{
    static QTemporaryDir dir;
    return dir.path();
}

// Writes bytes to a file of the scratch folder and gives its path.
QString WriteScratch(const QString& name, const QByteArray& bytes);

// A company database made anew from the template's schema at `folder`/EMPRESA.db.
std::unique_ptr<DataSource> CompanyDatabase(const QString& folder);

// Every message box answered No (and recorded nowhere), so nothing waits for a person.
class SilentAnswerer : public MessageAnswerer {
public:
    bool answer(const MsgRecord&) override { return false; }
};

// Starts Qt once: the offscreen platform with widgets (fonts and layout need a GUI
// application), and the silent answerer.
void StartQt(int* argc, char*** argv);

}  // namespace fuzz
