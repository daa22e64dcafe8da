#pragma once
// A small database made from SQL text, for tests that need a few tables of their own.
#include "platform/kit/DataSource.h"

#include <QString>
#include <memory>
#include <sqlite3.h>

// Creates the file at `path`, runs `sql` on it and opens it as a DataSource (nullptr on failure).
inline std::unique_ptr<DataSource> CreateScratchDatabase(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const bool made = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made ? DataSource::Open(path) : nullptr;
}
