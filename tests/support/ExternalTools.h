// The published tools some tests check their output with: a program run to its end with its
// output, the published CFDI checks of one XML file and the text of a PDF. Each says when the
// tool is absent, so that the caller can skip the check and say why.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

struct ToolOutput {
    bool ran = false;
    int exitCode = -1;
    QString text;  // standard output, and standard error when the exit code is not 0
};

inline ToolOutput RunTool(const QString& program, const QStringList& args)
{
    ToolOutput out;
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

// ../shared/sat/check-cfdi on the file: not ran when the shared folder is absent.
inline ToolOutput CheckCfdi(const QString& xmlPath)
{
    return RunTool(QStringLiteral(TALMIRA_SHARED_DIR "/sat/check-cfdi"), {xmlPath});
}

// pdftotext -layout: not ran when pdftotext is not installed.
inline ToolOutput PdfText(const QString& pdfPath)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}
