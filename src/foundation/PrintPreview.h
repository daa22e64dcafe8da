#pragma once
// Printing with a preview: `paint` draws the job on the printer it is given; the preview shows
// it and sends it to the system printer on request. Tests replace the handler to receive the job
// instead (an empty handler restores the preview).
#include <QString>
#include <functional>

class QPrinter;

struct PrintJob {
    QString name;  // the print job's name
    bool landscape = false;
    std::function<void(QPrinter&)> paint;
};

using PrintJobHandler = std::function<void(const PrintJob&)>;
PrintJobHandler SetPrintJobHandler(PrintJobHandler handler);

// Opens the preview of the job (maximised when `maximised`).
void PreviewPrint(const PrintJob& job, bool maximised = false);
// Sends the job to the system printer without a preview.
void PrintDirect(const PrintJob& job);
