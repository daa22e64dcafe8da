// Files of the engine, named by UTF-8 paths.
#pragma once

#include <string>

namespace cfdi {

bool readFile(const std::string &path, std::string &contents);

// Size and modification time of a file, to tell whether a file read earlier is still the same;
// an invalid stamp when the file cannot be seen.
struct FileStamp {
    long long size = -1;
    long long modified = 0;
    bool valid() const { return size >= 0; }
    bool operator==(const FileStamp &) const = default;
};
FileStamp fileStamp(const std::string &path);
// Writes beside the target and renames over it, so a failure never leaves a partial file; the
// folder is created when missing. Gives the reason on failure.
bool writeFileReplacing(const std::string &path, const std::string &contents, std::string *error = nullptr);
// Writes the whole file directly (folder created when missing), for files whose partial state
// harms nothing: logs and images.
bool writeFileDirectly(const std::string &path, const std::string &contents);
// Adds one to the whole number a small counter file holds (0 when missing or unreadable) and gives
// the new value, or -1 when it cannot be written. The file is rewritten in place, padded to its
// old length, which avoids the flush some file systems force on every replace.
long long incrementCounterFile(const std::string &path);

}  // namespace cfdi
