#include "EngineFiles.h"

#include <cstdio>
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

// Makes the folder of target; true when it may be there now (made here or by someone else
// meanwhile, which create_directories does not count as made).
bool makeFolderOf(const std::filesystem::path& target)
{
    std::error_code ec;
    return target.has_parent_path() && (std::filesystem::create_directories(target.parent_path(), ec) || !ec);
}

// Opens target for writing; creates its folder only when the first attempt fails.
bool openForWriting(std::ofstream& out, const std::filesystem::path& target)
{
    out.open(target, std::ios::binary | std::ios::trunc);
    if (out)
        return true;
    if (!makeFolderOf(target))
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
    Made made = Made::Failed;
    if (OpenFile file = createFile(path, Existing::Replace, made); made != Made::Unsupported) {
        const bool written = file.valid() && file.writeAll(contents);
        return file.close() && written;
    }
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

#if defined(__linux__)
namespace {
OpenFile openToCount(const std::string& path)
{
    return OpenFile(::open(path.c_str(), O_RDWR | O_CLOEXEC));
}
}  // namespace

bool CounterFile::isOpen() const
{
    return m_file.valid();
}

std::string CounterFile::readAll()
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::pread(m_file.descriptor(), chunk, sizeof chunk, static_cast<off_t>(text.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(n));
        if (static_cast<std::size_t>(n) < sizeof chunk)  // a regular file reads short only at its end
            return text;
    }
}

bool CounterFile::writeAtStart(const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n =
            ::pwrite(m_file.descriptor(), text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}
#else
namespace {
std::fstream openToCount(const std::string& path)
{
    return std::fstream(fromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
}
}  // namespace

bool CounterFile::isOpen() const
{
    return m_file.is_open();
}

std::string CounterFile::readAll()
{
    m_file.clear();
    m_file.seekg(0);
    std::string text(std::istreambuf_iterator<char>(m_file), {});
    m_file.clear();
    return text;
}

bool CounterFile::writeAtStart(const std::string& text)
{
    m_file.seekp(0);
    return m_file.write(text.data(), static_cast<std::streamsize>(text.size())) && m_file.flush();
}
#endif

CounterFile::CounterFile(const std::string& path) : m_path(path), m_file(openToCount(path))
{
    if (isOpen()) {
        m_counter = parseCounter(readAll());
        return;
    }
    // Missing counts 0; there but unreadable is broken.
    if (pathExists(path))
        m_counter.state = Counter::State::Broken;
}

Counter CounterFile::increment()
{
    // Read again: the count may have moved since the file was opened.
    const std::string text = isOpen() ? readAll() : std::string();
    if (isOpen())
        m_counter = parseCounter(text);
    if (!m_counter.ok())
        return m_counter;
    ++m_counter.value;
    std::string updated = std::to_string(m_counter.value);
    if (updated.size() + 1 < text.size())
        updated.append(text.size() - updated.size() - 1, ' ');
    updated += '\n';
    bool written = false;
    if (isOpen()) {
        written = writeAtStart(updated);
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
    stamp.file = static_cast<unsigned long long>(status.st_ino);
#endif
    stamp.size = static_cast<long long>(status.st_size);
    return stamp;
}

bool pathExists(const std::string& path)
{
#if defined(__linux__)
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
#else
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(fromUtf8(path), ec));
#endif
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_descriptor = other.release();
    }
    return *this;
}

int OpenFile::release()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

#if defined(__linux__)
bool OpenFile::writeAll(const std::string& contents) const
{
    for (std::size_t done = 0; done < contents.size();) {
        const ssize_t n = ::write(m_descriptor, contents.data() + done, contents.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0 || errno != EINTR)
            return false;
    }
    return true;
}

bool OpenFile::close()
{
    const int descriptor = release();
    return descriptor < 0 || ::close(descriptor) == 0 || errno == EINTR;
}

OpenFile unnamedFileFor(const std::string& path)
{
    const std::filesystem::path target = fromUtf8(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return OpenFile(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
}

// Named once whole, so no temporary name is made and removed, and a failure leaves nothing behind;
// naming fails when the target exists. Unsupported on a file system (or a system without /proc)
// that does not allow it: the caller then writes beside the target.
Made writeAndName(OpenFile& unnamed, const std::string& path, const std::string& contents)
{
    if (!unnamed.valid())
        return Made::Unsupported;
    Made made = Made::Failed;
    if (unnamed.writeAll(contents)) {
        char self[32];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", unnamed.descriptor());
        if (::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            made = Made::Done;
        else
            made = errno == EEXIST ? Made::Exists : Made::Unsupported;
    }
    unnamed.close();
    return made;
}

OpenFile createFile(const std::string& path, Existing existing, Made& made)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (existing == Existing::Keep ? O_EXCL : O_TRUNC);
    int descriptor = ::open(path.c_str(), flags, 0666);
    if (descriptor < 0 && errno == ENOENT && makeFolderOf(fromUtf8(path)))
        descriptor = ::open(path.c_str(), flags, 0666);
    made = descriptor >= 0 ? Made::Done : errno == EEXIST ? Made::Exists : Made::Failed;
    return OpenFile(descriptor);
}
#else
bool OpenFile::writeAll(const std::string&) const
{
    return false;
}

bool OpenFile::close()
{
    release();
    return true;
}

OpenFile unnamedFileFor(const std::string&)
{
    return {};
}

Made writeAndName(OpenFile&, const std::string&, const std::string&)
{
    return Made::Unsupported;
}

OpenFile createFile(const std::string&, Existing, Made& made)
{
    made = Made::Unsupported;
    return {};
}
#endif

bool writeFileReplacing(const std::string& path, const std::string& contents, std::string* error, Existing existing,
                        OpenFile* unnamed)
{
    const std::filesystem::path target = fromUtf8(path);
    if (existing == Existing::Keep) {
        OpenFile own;
        if (!unnamed || !unnamed->valid()) {
            own = unnamedFileFor(path);
            unnamed = &own;
        }
        const Made made = writeAndName(*unnamed, path, contents);
        if (made == Made::Done)
            return true;
        if (made != Made::Unsupported) {
            if (error)
                *error =
                    made == Made::Exists ? "ya existe " + path + " y no se reemplaza" : "no se pudo escribir " + path;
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
