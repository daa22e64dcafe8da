// Builds the company database template from SQL files and applies SQL files to a database.
//
//   talmira_dbtool build OUTPUT.db FILE.sql...
//       Runs the files in order, in one transaction, into a new database written beside OUTPUT
//       under a temporary name, compacts it and renames it to OUTPUT. A failure leaves OUTPUT as
//       it was (no half-built database).
//   talmira_dbtool apply DATABASE FILE.sql [NAME=VALUE]...
//       Runs the statements of FILE in one transaction on an existing DATABASE, binding each
//       named parameter :NAME of a statement to its VALUE as text; NAME@=FILE takes the value
//       from the first line of FILE instead (for secrets, which then never show on a command
//       line). A parameter that is used but not given is an error.
//
// Exit status 0 on success; otherwise 1 with the reason (file and statement) on stderr.
#include "SqlScript.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sqlscript::Params;

bool ReadFile(const fs::path& path, std::string& text, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Runs the files in one transaction on an open database.
bool RunFiles(sqlite3* db, const std::vector<fs::path>& files, const Params& params, std::string& error)
{
    std::vector<std::pair<std::string, std::string>> scripts;
    for (const auto& file : files) {
        std::string text;
        if (!ReadFile(file, text, error))
            return false;
        scripts.emplace_back(file.string(), std::move(text));
    }
    return sqlscript::RunInTransaction(db, scripts, params, error);
}

int Build(const fs::path& output, const std::vector<fs::path>& files)
{
    const fs::path temporary = output.string() + ".tmp";
    std::error_code ec;
    fs::remove(temporary, ec);
    fs::create_directories(output.parent_path(), ec);

    std::string error;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(temporary.string().c_str(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (!ok)
        error = "cannot create " + temporary.string() + ": " + sqlite3_errmsg(db);
    ok = ok && sqlscript::Exec(db, "PRAGMA encoding = 'UTF-8'", error) && sqlscript::Exec(db, "PRAGMA page_size = 4096", error) &&
         RunFiles(db, files, {}, error) && sqlscript::Exec(db, "VACUUM", error);
    sqlite3_close(db);

    if (ok) {
        fs::remove(output, ec);  // rename does not replace an existing file everywhere
        fs::rename(temporary, output, ec);
        if (ec) {
            ok = false;
            error = "cannot rename " + temporary.string() + " to " + output.string() + ": " + ec.message();
        }
    }
    if (!ok) {
        fs::remove(temporary, ec);
        std::cerr << "talmira_dbtool: " << error << "\n";
        return 1;
    }
    return 0;
}

int Apply(const fs::path& database, const fs::path& file, const Params& params)
{
    if (!fs::is_regular_file(database)) {
        std::cerr << "talmira_dbtool: no database " << database.string() << "\n";
        return 1;
    }
    std::string error;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(database.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (!ok)
        error = "cannot open " + database.string() + ": " + sqlite3_errmsg(db);
    ok = ok && RunFiles(db, {file}, params, error);
    sqlite3_close(db);
    if (!ok) {
        std::cerr << "talmira_dbtool: " << error << "\n";
        return 1;
    }
    return 0;
}

int Usage()
{
    std::cerr << "usage: talmira_dbtool build OUTPUT.db FILE.sql...\n"
                 "       talmira_dbtool apply DATABASE FILE.sql [NAME=VALUE | NAME@=FILE]...\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string command = argv[1];
    if (command == "build") {
        std::vector<fs::path> files(argv + 3, argv + argc);
        return Build(argv[2], files);
    }
    if (command == "apply") {
        Params params;
        for (int i = 4; i < argc; ++i) {
            const std::string argument = argv[i];
            const auto equals = argument.find('=');
            if (equals == std::string::npos || equals == 0)
                return Usage();
            const bool fromFile = argument[equals - 1] == '@';
            const std::string name = argument.substr(0, fromFile ? equals - 1 : equals);
            std::string value = argument.substr(equals + 1);
            if (fromFile) {
                std::string text, error;
                if (name.empty() || !ReadFile(value, text, error)) {
                    std::cerr << "talmira_dbtool: " << (name.empty() ? "no parameter name" : error) << "\n";
                    return 1;
                }
                value = text.substr(0, text.find_first_of("\r\n"));
            }
            params[name] = value;
        }
        return Apply(argv[2], argv[3], params);
    }
    return Usage();
}
