// Files of the engine, named by UTF-8 paths.
#pragma once

#include <string>

namespace cfdi {

bool readFile(const std::string &path, std::string &contents);
// Writes beside the target and renames over it, so a failure never leaves a partial file; the
// folder is created when missing. Gives the reason on failure.
bool writeFileReplacing(const std::string &path, const std::string &contents, std::string *error = nullptr);
// Writes the whole file directly (folder created when missing), for files whose partial state
// harms nothing: logs and images.
bool writeFileDirectly(const std::string &path, const std::string &contents);
// Writes over the start of an existing file without truncating it (created when missing). For a
// small counter that only grows: it avoids the flush some file systems force on every replace.
bool overwriteInPlace(const std::string &path, const std::string &contents);

}  // namespace cfdi
