// Files of the engine, named by UTF-8 paths.
#pragma once

#include <string>

namespace cfdi {

bool readFile(const std::string &path, std::string &contents);
// Writes beside the target and renames over it, so a failure never leaves a partial file; the
// folder is created when missing. Gives the reason on failure.
bool writeFileReplacing(const std::string &path, const std::string &contents, std::string *error = nullptr);
bool fileExists(const std::string &path);

}  // namespace cfdi
