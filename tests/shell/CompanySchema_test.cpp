// A company database made from an older template is brought up to the indexes the program
// relies on when the company is opened; one that cannot take them still opens, without a word.
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "shell/Login.h"
#include "support/QtPrinters.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace {

QString IndexSql(DataSource& db, const QString& name)
{
    return db.QueryValue(QStringLiteral("select sql from sqlite_master where type = 'index' and name = ?"), {name})
        .toString();
}

QString OpenedIndexSql(const QString& name)
{
    const CompanyList companies = ReadCompanies(CfdiIniPath());
    std::unique_ptr<DataSource> db = OpenCompanyDatabase(companies, 0);
    return db ? IndexSql(*db, name) : QStringLiteral("(not opened)");
}

}  // namespace

TEST(CompanySchema, OlderDatabaseGetsTheRegisterIndexOfTheTemplate)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << qPrintable(company.Error());
    ScriptedAnswerer answers;
    const QString lista = QStringLiteral("controlfacturas_lista");
    std::unique_ptr<DataSource> model = DataSource::Open(TestCompany::TemplatePath());
    ASSERT_TRUE(model);
    const QString expected = IndexSql(*model, lista);
    ASSERT_TRUE(expected.contains(QLatin1String("CLIENTE_NOMBRE"))) << qPrintable(expected);

    const QStringList others = {QStringLiteral("controlfacturas_folio"), QStringLiteral("controlfacturas_uuid")};
    QStringList expectedOthers;
    for (const QString& name : others)
        expectedOthers << IndexSql(*model, name);
    model.reset();
    ASSERT_TRUE(company.Exec(QStringLiteral("drop index controlfacturas_lista")));
    for (const QString& name : others)
        ASSERT_TRUE(company.Exec(QStringLiteral("drop index ") + name));
    ASSERT_TRUE(company.Exec(QStringLiteral(
        "create index controlfacturas_registro on controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC)")));
    company.EnterWorkDir();
    const QString upgraded = OpenedIndexSql(lista);
    // The same columns in the same order (the spelling of the statement may differ).
    auto columns = [](QString sql) { return sql.mid(sql.indexOf(u'(')).simplified().remove(u' ').toUpper(); };
    EXPECT_EQ(columns(upgraded), columns(expected));
    EXPECT_EQ(
        company.Value(QStringLiteral("select count(*) from sqlite_master where name = 'controlfacturas_registro'"))
            .toInt(),
        0)
        << "the narrower index it replaces goes";
    for (qsizetype i = 0; i < others.size(); ++i) {
        EXPECT_FALSE(expectedOthers.at(i).isEmpty()) << qPrintable(others.at(i));
        EXPECT_EQ(columns(OpenedIndexSql(others.at(i))), columns(expectedOthers.at(i))) << qPrintable(others.at(i));
    }

    // Opening a current database again changes nothing.
    EXPECT_EQ(OpenedIndexSql(lista), upgraded);

    // A database that cannot take the register's index (a table of an older shape) opens as
    // before, slower, says nothing of it, and still gets the others.
    for (const char* change : {"drop index controlfacturas_lista", "drop index controlfacturas_pagado",
                               "drop index controlfacturas_uuid", "alter table controlfacturas drop column PDRCONSEC"})
        ASSERT_TRUE(company.Exec(QString::fromLatin1(change))) << change;
    EXPECT_EQ(OpenedIndexSql(lista), QString());
    EXPECT_FALSE(OpenedIndexSql(QStringLiteral("controlfacturas_uuid")).isEmpty());
    EXPECT_TRUE(answers.records.isEmpty());
}
