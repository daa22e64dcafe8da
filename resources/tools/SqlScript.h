#pragma once
// Runs a script of SQL statements over the sqlite3 C API, binding each named parameter
// (":name") of a statement to the text value of the same name. Shared by the template builder
// tool and the test fixtures, which both apply the SQL files under resources/.
#include <sqlite3.h>

#include <map>
#include <string>

namespace sqlscript {

using Params = std::map<std::string, std::string>;

// The statement text from sql to tail, without leading blanks, cut for a message.
inline std::string Excerpt(const char* sql, const char* tail)
{
    std::string statement(sql, tail ? static_cast<size_t>(tail - sql) : std::char_traits<char>::length(sql));
    const auto first = statement.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    statement = statement.substr(first);
    return statement.size() > 200 ? statement.substr(0, 200) + "..." : statement;
}

// Runs every statement of text in order. A parameter used by a statement but missing from
// params is an error. On failure error names source, the reason and the statement.
inline bool Run(sqlite3* db, const std::string& text, const std::string& source, const Params& params,
                std::string& error)
{
    const char* sql = text.c_str();
    while (*sql) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, &tail) != SQLITE_OK) {
            error = source + ": " + sqlite3_errmsg(db) + "\n  in: " + Excerpt(sql, tail);
            return false;
        }
        if (!stmt) {  // only blanks or comments were left
            sql = tail;
            continue;
        }
        bool ok = true;
        for (int i = 1; ok && i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            const auto found = name ? params.find(name + 1) : params.end();
            if (found == params.end()) {
                error = source + ": no value for parameter " + (name ? name : "?") + "\n  in: " + Excerpt(sql, tail);
                ok = false;
            } else {
                sqlite3_bind_text(stmt, i, found->second.c_str(), static_cast<int>(found->second.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        if (ok) {
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                error = source + ": " + sqlite3_errmsg(db) + "\n  in: " + Excerpt(sql, tail);
                ok = false;
            }
        }
        sqlite3_finalize(stmt);
        if (!ok)
            return false;
        sql = tail;
    }
    return true;
}

// Runs sql (no parameters) and reports the reason on failure.
inline bool Exec(sqlite3* db, const char* sql, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    error = std::string(sql) + ": " + (message ? message : "failed");
    sqlite3_free(message);
    return false;
}

// Runs the scripts (source name, text) in one transaction; rolls back on the first failure.
template <typename Scripts>
bool RunInTransaction(sqlite3* db, const Scripts& scripts, const Params& params, std::string& error)
{
    if (!Exec(db, "BEGIN IMMEDIATE", error))
        return false;
    for (const auto& [source, text] : scripts) {
        if (!Run(db, text, source, params, error)) {
            std::string ignored;
            Exec(db, "ROLLBACK", ignored);
            return false;
        }
    }
    return Exec(db, "COMMIT", error);
}

}  // namespace sqlscript
