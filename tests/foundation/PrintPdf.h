#pragma once
// Paints a print job into a PDF file, so that tests run the painting code without a printer.
#include "foundation/PrintPreview.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>

// The size in bytes of the PDF the job paints at `path` (0 when nothing was written).
inline qint64 PaintJobToPdf(const PrintJob& job, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    job.paint(printer);
    return QFileInfo(path).size();
}
