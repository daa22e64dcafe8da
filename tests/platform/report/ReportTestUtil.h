#pragma once
// Helpers of the report tests: the text of a PDF as pdftotext reads it.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline bool HavePdfToText()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// The text of a PDF (all pages, or one page from 1); pages are separated by form feeds.
inline QString PdfText(const QString& path, int page = 0)
{
    QProcess p;
    QStringList args;
    if (page > 0)
        args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << "-enc"
         << "UTF-8" << path << "-";
    p.start("pdftotext", args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
