/*
 * Creates an SQLite file by running scripts on it, then opens it through DataSource, reporting
 * each failure to gtest. Every script has a connection of its own, closed before the next step.
 * After a failure m_db stays null, which callers can test.
 */
#include "support/ScratchDatabase.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

bool RunSqlScript(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot create " << path.toStdString() << ": " << sqlite3_errmsg(db);
        // SQLite usually hands out a handle even when opening fails; it carries the message and
        // must still be closed.
        sqlite3_close(db);
        return false;
    }
    char* error = nullptr;
    const bool ran = sqlite3_exec(db, sql ? sql : "", nullptr, nullptr, &error) == SQLITE_OK;
    if (!ran)
        ADD_FAILURE() << "SQLite refused the script: " << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
    return ran;
}

ScratchDatabase::ScratchDatabase(std::initializer_list<const char*> scripts, const QString& fileName)
{
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the scratch database";
        return;
    }
    m_path = m_dir.filePath(fileName);
    // The empty script creates the file even when no scripts are given. After the first failure
    // the remaining ones are skipped.
    bool made = RunSqlScript(m_path, "");
    for (const char* sql : scripts)
        made = made && RunSqlScript(m_path, sql);
    if (!made)
        return;
    QString error;
    m_db = DataSource::Open(m_path, &error);
    if (!m_db)
        ADD_FAILURE() << "cannot open the scratch database: " << error.toStdString();
}
