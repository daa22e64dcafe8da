// Runs a command-line tool from a test (check-cfdi, pdftotext) and keeps its output; a tool that
// is not installed does not run (ran false), so the test can skip that check and say why.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

struct ToolRun {
    bool ran = false;
    int exitCode = -1;
    QString text;    // standard output, and standard error after a failure

    static ToolRun Of(const QString& program, const QStringList& args)
    {
        ToolRun out;
        if (!QFileInfo(program).isExecutable() && QStandardPaths::findExecutable(program).isEmpty())
            return out;
        QProcess process;
        process.start(program, args);
        if (!process.waitForFinished(120000))
            return out;
        out.ran = true;
        out.exitCode = process.exitCode();
        out.text = QString::fromUtf8(process.readAllStandardOutput());
        if (out.exitCode != 0)
            out.text += QString::fromUtf8(process.readAllStandardError());
        return out;
    }
};
