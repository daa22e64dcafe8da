// One test of the running test program, run again from a copy of the program's executable in
// another folder, so that what the program looks for beside its executable (its plugins) can be
// taken away or replaced there. The copy runs only the test named, which knows it is the copy by
// CopiedRunOutput() and writes what it found to that file for the test that started it.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// The file the copy writes its findings to; empty in an ordinary run (where the copy's test skips).
inline QString CopiedRunOutput()
{
    return qEnvironmentVariable("TALMIRA_COPIED_RUN_OUTPUT");
}

struct CopiedRun {
    bool started = false;  // the copy was made and ran to its end (or crashed) in time
    bool crashed = false;
    int exitCode = -1;  // 0 when the copy's test passed
    QByteArray findings;
    QString log;  // the copy's own output
};

// Copies this test program into `folder` and runs its test `testName` ("Suite.Test") there.
inline CopiedRun RunTestFromCopy(const QString& folder, const QString& testName)
{
    CopiedRun run;
    const QString program = QDir(folder).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program))
        return run;
    const QString output = QDir(folder).filePath(QStringLiteral("findings.txt"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALMIRA_COPIED_RUN_OUTPUT"), output);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {QStringLiteral("--gtest_filter=") + testName});
    if (!process.waitForFinished(120000))
        return run;
    run.started = true;
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.log = QString::fromLocal8Bit(process.readAll());
    QFile findings(output);
    if (findings.open(QIODevice::ReadOnly))
        run.findings = findings.readAll();
    return run;
}

// The copy's side: writes its findings for the test that started it.
inline bool WriteCopiedRunFindings(const QByteArray& findings)
{
    QFile file(CopiedRunOutput());
    return file.open(QIODevice::WriteOnly) && file.write(findings) == findings.size();
}
