#pragma once
// A new, empty database file in a test's temporary folder, opened through the data source
// (which never creates files itself), with the given tables.
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>

#include "platform/kit/DataSource.h"

inline std::unique_ptr<DataSource> CreateTestDatabase(const QTemporaryDir& dir, const QStringList& createTables)
{
    const QString path = dir.filePath(QStringLiteral("test.db"));
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &raw) != SQLITE_OK)
        return nullptr;
    sqlite3_close(raw);
    auto ds = DataSource::Open(path);
    for (const QString& sql : createTables)
        if (!ds || !ds->Execute(sql))
            return nullptr;
    return ds;
}
