#include "EngineFiles.h"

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

bool overwriteInPlace(const std::string &path, const std::string &contents)
{
    std::fstream file(fromUtf8(path), std::ios::in | std::ios::out | std::ios::binary);
    if (!file)
        return writeFileReplacing(path, contents);
    file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return static_cast<bool>(file);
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
