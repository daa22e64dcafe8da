// A fresh company from the template with the demo issuer, its database open, every message
// recorded: the base of the tests that read lists and drive dialogs without stamping.
#pragma once

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>
#include <memory>

class FreshCompanyDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        ASSERT_TRUE(company.FillDemoIssuer()) << company.LastSqlError().toStdString();
        QString error;
        db = DataSource::Open(company.DatabasePath(), &error);
        ASSERT_TRUE(db) << error.toStdString();
    }
    ScriptedAnswerer answers;
    TestCompany company;
    std::unique_ptr<DataSource> db;
};
