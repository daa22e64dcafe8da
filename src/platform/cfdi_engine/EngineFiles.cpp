#include "EngineFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <sys/stat.h>
#include <sys/types.h>

#if defined(__linux__)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace cfdi {

namespace {

std::filesystem::path fromUtf8(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// Opens target for writing; creates its folder only when the first attempt fails.
bool openForWriting(std::ofstream& out, const std::filesystem::path& target)
{
    out.open(target, std::ios::binary | std::ios::trunc);
    if (out)
        return true;
    std::error_code ec;
    if (!target.has_parent_path() || !std::filesystem::create_directories(target.parent_path(), ec))
        return false;
    out.clear();
    out.open(target, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
}

}  // namespace

bool readFile(const std::string& path, std::string& contents)
{
    std::ifstream in(fromUtf8(path), std::ios::binary);
    if (!in)
        return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFileDirectly(const std::string& path, const std::string& contents)
{
    std::ofstream out;
    if (!openForWriting(out, fromUtf8(path)))
        return false;
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    return static_cast<bool>(out);
}

namespace {

Counter parseCounter(const std::string& text)
{
    Counter counter;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    const std::size_t first = i;
    long long value = 0;
    bool full = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (value > (std::numeric_limits<long long>::max() - digit) / 10)
            full = true;
        else
            value = value * 10 + digit;
    }
    const bool digits = i > first;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (!digits || i != text.size())
        counter.state = Counter::State::Broken;
    else if (full || value == std::numeric_limits<long long>::max())
        counter.state = Counter::State::Full;
    else
        counter.value = value;
    return counter;
}

}  // namespace

CounterFile::CounterFile(const std::string& path)
    : m_path(path), m_file(fromUtf8(path), std::ios::in | std::ios::out | std::ios::binary)
{
    if (m_file) {
        m_counter = parseCounter(readAll());
        return;
    }
    // Missing counts 0; there but unreadable is broken.
    if (pathExists(path))
        m_counter.state = Counter::State::Broken;
}

std::string CounterFile::readAll()
{
    m_file.clear();
    m_file.seekg(0);
    std::string text(std::istreambuf_iterator<char>(m_file), {});
    m_file.clear();
    return text;
}

Counter CounterFile::increment()
{
    // Read again: the count may have moved since the file was opened.
    const std::string text = m_file.is_open() ? readAll() : std::string();
    if (m_file.is_open())
        m_counter = parseCounter(text);
    if (!m_counter.ok())
        return m_counter;
    ++m_counter.value;
    std::string updated = std::to_string(m_counter.value);
    if (updated.size() + 1 < text.size())
        updated.append(text.size() - updated.size() - 1, ' ');
    updated += '\n';
    bool written = false;
    if (m_file.is_open()) {
        m_file.seekp(0);
        written = m_file.write(updated.data(), static_cast<std::streamsize>(updated.size())) && m_file.flush();
    } else {
        written = writeFileReplacing(m_path, updated);
    }
    if (!written)
        m_counter.state = Counter::State::Unwritable;
    return m_counter;
}

FileStamp fileStamp(const std::string& path)
{
    FileStamp stamp;
#if defined(_WIN32)
    struct _stat64 status;
    if (_wstat64(fromUtf8(path).c_str(), &status) != 0)
        return stamp;
    stamp.modified = static_cast<long long>(status.st_mtime);
#else
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return stamp;
    stamp.modified = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
#endif
    stamp.size = static_cast<long long>(status.st_size);
    return stamp;
}

bool pathExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(fromUtf8(path), ec));
}

namespace {

enum class Named { Done, Exists, Failed, Unsupported };

#if defined(__linux__)
// A new file written without a name (O_TMPFILE) in the target's folder and named only once whole;
// naming fails when the target exists. No temporary name is made and removed, and a failure
// leaves nothing behind. Unsupported where the folder is missing or its file system (or a system
// without /proc) does not allow it: the caller then writes beside the target.
Named writeUnnamedThenName(const std::filesystem::path& target, const std::string& contents)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return Named::Unsupported;
    bool whole = true;
    for (std::size_t done = 0; whole && done < contents.size();) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            whole = false;
    }
    Named named = Named::Failed;
    if (whole) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0)
            named = Named::Done;
        else
            named = errno == EEXIST ? Named::Exists : Named::Unsupported;
    }
    ::close(fd);
    return named;
}
#else
Named writeUnnamedThenName(const std::filesystem::path&, const std::string&)
{
    return Named::Unsupported;
}
#endif

}  // namespace

bool writeFileReplacing(const std::string& path, const std::string& contents, std::string* error, Existing existing)
{
    const std::filesystem::path target = fromUtf8(path);
    if (existing == Existing::Keep) {
        const Named named = writeUnnamedThenName(target, contents);
        if (named == Named::Done)
            return true;
        if (named != Named::Unsupported) {
            if (error)
                *error =
                    named == Named::Exists ? "ya existe " + path + " y no se reemplaza" : "no se pudo escribir " + path;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out;
        if (!openForWriting(out, temporary)) {
            if (error)
                *error = "no se pudo escribir " + path;
            return false;
        }
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            if (error)
                *error = "no se pudo escribir " + path;
            return false;
        }
    }
    if (existing == Existing::Keep) {
        // A new name for the written file fails when the target exists, where a rename would
        // replace it; a file system without links falls back to a rename after a last look.
        std::filesystem::create_hard_link(temporary, target, ec);
        if (!ec) {
            std::filesystem::remove(temporary, ec);
            return true;
        }
        if (pathExists(path)) {
            std::filesystem::remove(temporary, ec);
            if (error)
                *error = "ya existe " + path + " y no se reemplaza";
            return false;
        }
        ec.clear();
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        if (error)
            *error = "no se pudo escribir " + path;
        return false;
    }
    return true;
}

}  // namespace cfdi
