#pragma once
// The template designer: the template's text on the left, the names the report data offers
// (variables, dataset fields, functions) to insert, and a live preview of the template laid out
// over the data given to the report manager. "Guardar" writes the file back.
#include "platform/report/PreparedReport.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTimer;
class ReportPageView;
class frReportManager;

class ReportDesignerWindow : public QDialog {
    Q_OBJECT
public:
    ReportDesignerWindow(frReportManager* manager, const QString& path, QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    // Lays the current text out at once (otherwise it happens shortly after each edit).
    bool RefreshPreview();
    QString PreviewError() const { return previewError_; }
    ReportPageView* Preview() const { return view_; }
    bool Save();
    bool Saved() const { return saved_; }
    int CursorLine() const;  // from 1

private:
    void FillNames();
    void ShowSourceLine(const PreparedItem* item);
    void InsertName();

    frReportManager* manager_;
    QString path_;
    QPlainTextEdit* editor_;
    QListWidget* names_;
    ReportPageView* view_;
    QLabel* status_;
    QTimer* timer_;
    QString previewError_;
    bool saved_ = false;
};
