#pragma once
// The report viewer: pages of a prepared report with page steps, zoom, printing through the
// system's printers and export to PDF.
#include "platform/report/PreparedReport.h"

#include <QMainWindow>

class QLabel;
class QPrinter;
class ReportPageView;

class ReportPreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ReportPreviewWindow(const PreparedReport& report, QWidget* parent = nullptr);

    ReportPageView* View() const { return view_; }
    bool ExportPdf(const QString& path, QString* error);
    bool Print(QPrinter* printer, QString* error);

private:
    void UpdatePageLabel();
    void AskPrint();
    void AskExport();

    ReportPageView* view_;
    QLabel* pageLabel_;
};
