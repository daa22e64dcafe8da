#pragma once
// A fresh company from the template, opened as the application opens it after the login: the
// database, the parameters and issuer rows in AppData, and a main frame for MDI children.
// Every message is recorded by a scripted answerer.
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TMdiFrame.h"
#include "shell/AppData.h"
#include "support/TestCompany.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

class OpenCompany : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        ASSERT_TRUE(company.FillDemoIssuer()) << company.LastSqlError().toStdString();
        company.EnterWorkDir();
        AppData::Reset();
        AppData& app = AppData::Get();
        QString error;
        app.oDataSourceDatos = DataSource::Open(company.DatabasePath(), &error);
        ASSERT_TRUE(app.oDataSourceDatos) << error.toStdString();
        app.oDataSetParametros = std::make_unique<TSQLQuery>(app.oDataSourceDatos.get(),
                                                             QStringLiteral("select * from parametrosconfiguracion"));
        app.oDataSetDatosFiscales =
            std::make_unique<TSQLQuery>(app.oDataSourceDatos.get(), QStringLiteral("select * from datosfiscales"));
        ASSERT_TRUE(app.oDataSetParametros->Open());
        ASSERT_TRUE(app.oDataSetDatosFiscales->Open());
        frame = std::make_unique<TMdiFrame>();
        frame->Show();
    }

    void TearDown() override
    {
        frame.reset();
        AppData::Reset();
    }

    DataSource& db() { return *AppData::Get().oDataSourceDatos; }
    // Lets deferred deletes and queued signals run.
    static void Settle()
    {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedAnswerer answers;
    TestCompany company;
    std::unique_ptr<TMdiFrame> frame;
};
