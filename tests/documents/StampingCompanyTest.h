// Base of the tests that stamp on a fresh company: fails when the company cannot be made, skips
// when the published test certificate is absent, reads the counters and stored rows, and runs the
// tax authority's published checks on what was stamped.
// `Company` is PipelineCompany or, for the tests of the roads, support/RoadCompany.
#pragma once

#include "documents/EngineText.h"
#include "documents/PipelineCompany.h"
#include "documents/StampJournal.h"
#include "platform/kit/DataSource.h"
#include "support/ExternalTools.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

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
    // The columns of the first stored document `where` selects, as text (numbers with the
    // decimals they carry).
    QStringList Stored(const QStringList& columns, const QString& where = QStringLiteral("1 = 1"),
                       const QVariantList& params = {})
    {
        const QVariantList row = company.Company()
                                     .Rows(QStringLiteral("select ") + columns.join(QLatin1Char(',')) +
                                               QStringLiteral(" from controlfacturas where ") + where,
                                           params)
                                     .value(0);
        QStringList texts;
        for (const QVariant& v : row)
            texts << (v.typeId() == QMetaType::Double ? EngineText::NumberText(Decimal::fromDouble(v.toDouble()))
                                                      : v.toString());
        return texts;
    }

    // Runs `road(env)` on the company's environment over each company database that cannot be
    // read (zero bytes, not a database) and still opens; one refused at opening starts nothing.
    template <class Road>
    void OnUnreadableDatabases(Road road)
    {
        struct Case {
            const char* name;
            QByteArray bytes;
        };
        for (const Case& c : {Case{"zero bytes", QByteArray()}, Case{"not a database", QByteArray(8192, 'x')}}) {
            SCOPED_TRACE(c.name);
            TestCompany broken;
            {
                QFile f(broken.DatabasePath());
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(c.bytes);
            }
            const std::unique_ptr<DataSource> db = DataSource::Open(broken.DatabasePath());
            if (!db)
                continue;
            PipelineEnvironment env = company.Env();
            env.db = db.get();
            env.journal = StampJournal::ForDatabase(broken.DatabasePath());
            company.Answers().clear();
            road(env);
        }
    }

    // The published checks (check-cfdi of ../shared/sat) pass on a stamped file; where they are
    // absent nothing is checked.
    void ExpectPublishedChecksPass(const QString& xmlPath)
    {
        if (!QFileInfo(QStringLiteral(TALMIRA_SHARED_DIR "/sat/check-cfdi")).isExecutable())
            return;
        const ToolOutput check = CheckCfdi(xmlPath);
        EXPECT_TRUE(check.ran && check.exitCode == 0) << xmlPath.toStdString() << "\n" << check.text.toStdString();
    }

    Company company;
};
