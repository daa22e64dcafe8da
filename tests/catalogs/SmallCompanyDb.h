#pragma once
// A small company database for the counter and duplicate-check tests: just the tables they
// read, created with the sqlite3 C API in a temporary folder (the data source never creates
// files), then opened through the kit's data source.
#include "platform/kit/DataSource.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

inline const char *kSmallCompanySchema = R"sql(
create table seriesfolios (SERIE varchar(10), FOLIOSIGUIENTE integer, DOCUMENTO varchar(30), DEFECTO char(1));
create table controlfacturas (TIPODOCUMENTO char(3), ORIGEN char(2), ORISERIE varchar(10),
                              ORICONSEC integer, STATUS char(1));
create table regimen (REGIMEN varchar(120), TIPODOCUMENTO varchar(30));
create table certificados (CERTIFICADO_FULL text, PRIVADA_FULL text, FEC_INI_CERT date,
                           FEC_FIN_CERT date, ACTIVO text, NO_CERTIFICADO text);
)sql";

class SmallCompanyDb
{
public:
    // `seedSql` runs after the schema, in the same file.
    explicit SmallCompanyDb(const char *seedSql = "")
    {
        path_ = dir_.filePath("CFDI.db");
        sqlite3 *raw = nullptr;
        EXPECT_EQ(sqlite3_open(path_.toUtf8().constData(), &raw), SQLITE_OK);
        for (const char *sql : {kSmallCompanySchema, seedSql}) {
            char *error = nullptr;
            EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK)
                << (error ? error : "");
            sqlite3_free(error);
        }
        sqlite3_close(raw);
        QString error;
        db_ = DataSource::Open(path_, &error);
        EXPECT_TRUE(db_) << error.toStdString();
    }

    DataSource &db() { return *db_; }
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<DataSource> db_;
};
