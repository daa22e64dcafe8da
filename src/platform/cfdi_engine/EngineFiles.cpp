#include "EngineFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace cfdi {

namespace {
std::filesystem::path fromUtf8(const std::string &path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}
}  // namespace

bool readFile(const std::string &path, std::string &contents)
{
    std::ifstream in(fromUtf8(path), std::ios::binary);
    if (!in)
        return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFileDirectly(const std::string &path, const std::string &contents)
{
    const std::filesystem::path target = fromUtf8(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    return static_cast<bool>(out);
}

long long incrementCounterFile(const std::string &path)
{
    const std::filesystem::path target = fromUtf8(path);
    std::fstream file(target, std::ios::in | std::ios::out | std::ios::binary);
    std::string text;
    if (file) {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        file.clear();
        file.seekp(0);
    }
    long long count = std::strtoll(text.c_str(), nullptr, 10);
    if (count < 0)
        count = 0;
    ++count;
    std::string updated = std::to_string(count);
    if (updated.size() + 1 < text.size())
        updated.append(text.size() - updated.size() - 1, ' ');
    updated += '\n';
    if (!file)
        return writeFileReplacing(path, updated) ? count : -1;
    file.write(updated.data(), static_cast<std::streamsize>(updated.size()));
    return file ? count : -1;
}

FileStamp fileStamp(const std::string &path)
{
    std::error_code ec;
    const std::filesystem::path p = fromUtf8(path);
    FileStamp stamp;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec)
        return stamp;
    const auto modified = std::filesystem::last_write_time(p, ec);
    if (ec)
        return stamp;
    stamp.size = static_cast<long long>(size);
    stamp.modified = static_cast<long long>(modified.time_since_epoch().count());
    return stamp;
}

bool writeFileReplacing(const std::string &path, const std::string &contents, std::string *error)
{
    const std::filesystem::path target = fromUtf8(path);
    std::error_code ec;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            if (error)
                *error = "no se pudo escribir " + path;
            return false;
        }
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
