// A fresh company ready to stamp without a window: demo issuer, the published test certificate,
// installation settings, print templates, the shared application state and a pipeline
// environment whose views record what they would show. The road tests stamp on support/RoadCompany,
// built on it.
#pragma once

#include "documents/PipelineEnvironment.h"
#include "support/TestCompany.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

class ScriptedAnswerer;

class PipelineCompany {
public:
    PipelineCompany();
    ~PipelineCompany();

    // Empty when ready; otherwise why not (the caller skips or fails).
    QString SkipReason() const { return m_skip; }
    QString Failure() const { return m_failure; }

    TestCompany& Company() { return m_company; }
    const TestCompany& Company() const { return m_company; }
    PipelineEnvironment& Env() { return m_env; }
    ScriptedAnswerer& Answers() { return *m_answers; }
    // Re-reads the parameters and issuer rows into the environment after a change.
    void Reload();

    struct Shown {
        QString title, text;
    };
    QList<Shown> filesShown;  // text viewer calls
    int reportsShown = 0;
    QStringList notices;  // what the status bar was told after each stored document

    QString QrAddressBase() const;

protected:
    // Copies print templates of resources/plantillas into the company's template folder.
    void AddTemplates(std::initializer_list<const char*> names);
    // What a fixture built on this one could not make: the tests fail with it.
    void Fail(const QString& why) { m_failure = why; }

private:
    TestCompany m_company;
    PipelineEnvironment m_env;
    std::unique_ptr<ScriptedAnswerer> m_answers;
    QString m_skip, m_failure;
};
