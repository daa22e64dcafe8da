// A database of a test's own: a new file in a temporary folder, made by running SQL scripts on it
// (the data source never creates files), then opened through the kit's data source. It reads as
// a pointer to that data source (`db->Execute(...)`, `db.get()`, `ASSERT_TRUE(db)`). A script
// that SQLite refuses fails the test with SQLite's message.
#pragma once

#include "platform/kit/DataSource.h"

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

// Runs `sql` (any number of statements) on the database file at `path`, creating the file when
// it is missing, on a connection of its own. False, and a test failure, when SQLite refuses it.
bool RunSqlScript(const QString& path, const char* sql);

class ScratchDatabase {
public:
    // The scripts run in order, in one file named `fileName` inside the folder.
    explicit ScratchDatabase(std::initializer_list<const char*> scripts = {},
                             const QString& fileName = QStringLiteral("CFDI.db"));
    explicit ScratchDatabase(const char* script) : ScratchDatabase({script}) {}

    explicit operator bool() const { return bool(m_db); }
    DataSource* get() const { return m_db.get(); }
    DataSource* operator->() const { return m_db.get(); }
    DataSource& operator*() const { return *m_db; }
    DataSource& db() const { return *m_db; }

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // Runs a further script on the file from another connection, as another program would.
    bool Run(const char* sql) const { return RunSqlScript(m_path, sql); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<DataSource> m_db;
};
