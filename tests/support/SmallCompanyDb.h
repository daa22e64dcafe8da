#pragma once
// A small company database for the counter, register and duplicate-check tests: just the tables
// they read, then the test's own rows.
#include "support/ScratchDatabase.h"

inline const char* kSmallCompanySchema = R"sql(
create table seriesfolios (SERIE varchar(10), FOLIOSIGUIENTE integer, DOCUMENTO varchar(30), DEFECTO char(1));
create table controlfacturas (TIPODOCUMENTO char(3), ORIGEN char(2), ORISERIE varchar(10),
                              ORICONSEC integer, STATUS char(1));
create table regimen (REGIMEN varchar(120), TIPODOCUMENTO varchar(30));
create table certificados (CERTIFICADO_FULL text, PRIVADA_FULL text, FEC_INI_CERT date,
                           FEC_FIN_CERT date, ACTIVO text, NO_CERTIFICADO text);
)sql";

class SmallCompanyDb : public ScratchDatabase {
public:
    // `seedSql` runs after the schema, in the same file.
    explicit SmallCompanyDb(const char* seedSql = "") : ScratchDatabase({kSmallCompanySchema, seedSql}) {}
};
