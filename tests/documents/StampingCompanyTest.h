// Base of the tests that stamp on a fresh company: fails when the company cannot be made, skips
// when the published test certificate is absent, and reads the counters and stored rows.
// `Company` is PipelineCompany or, for the tests of the roads, support/RoadCompany.
#pragma once

#include "documents/PipelineCompany.h"

#include <gtest/gtest.h>

template <class Company = PipelineCompany>
class StampingCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.Failure().isEmpty()) << company.Failure().toStdString();
        if (!company.SkipReason().isEmpty())
            GTEST_SKIP() << company.SkipReason().toStdString();
    }

    qint64 NextFolio(const QString& series)
    {
        return company.Company()
            .Value(QStringLiteral("select FOLIOSIGUIENTE from seriesfolios where SERIE = ?"), {series})
            .toLongLong();
    }
    qint64 StoredCount()
    {
        return company.Company().Value(QStringLiteral("select count(*) from controlfacturas")).toLongLong();
    }
    qint64 AdditionalCount()
    {
        return company.Company().Value(QStringLiteral("select count(*) from datosadicionales")).toLongLong();
    }

    Company company;
};
