/*
 * Routes a print job either to a replacement handler, when one is set, or to a QPrinter configured
 * from the job. The handler is tested first in both entry points, so no printer is created while
 * one is installed.
 */
#include "foundation/PrintPreview.h"

#include "foundation/DialogSupport.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

PrintJobHandler& handler()
{
    // Created on first use, whichever function asks first.
    static PrintJobHandler h;
    return h;
}

void setUp(QPrinter& printer, const PrintJob& job)
{
    printer.setDocName(job.name);
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

}  // namespace

PrintJobHandler SetPrintJobHandler(PrintJobHandler h)
{
    PrintJobHandler previous = handler();
    handler() = std::move(h);
    return previous;
}

void PreviewPrint(const PrintJob& job, bool maximised)
{
    if (handler()) {
        handler()(job);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, job);
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(job.name);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* p) { job.paint(*p); });
    if (maximised)
        preview.setWindowState(Qt::WindowMaximized);
    // The busy flag is lifted while the user works in the preview and put back only if it was on
    // before.
    const bool wasBusy = ApplicationBusy();
    if (wasBusy)
        SetApplicationBusy(false);
    preview.exec();
    if (wasBusy)
        SetApplicationBusy(true);
}

void PrintDirect(const PrintJob& job)
{
    if (handler()) {
        handler()(job);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, job);
    job.paint(printer);
}
