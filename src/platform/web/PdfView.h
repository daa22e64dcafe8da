#pragma once
// PdfView: a PDF file shown inside the program, page after page, fitted to the view's width at
// first, under a tool row: print (Ctrl+P), save a copy (Ctrl+S), zoom out (Ctrl+-), zoom in
// (Ctrl++), fit to the width (Ctrl+0), the previous and next page (RePág, AvPág) and the page
// shown out of the file's pages. Its engine comes from the views' plugin (ViewEngines.h); when
// the plugin cannot be loaded the view says so in its place and no file loads.
#include <QWidget>
#include <functional>

class PdfEngine;
class QAction;
class QLabel;
class QPrinter;
class QSpinBox;
class QToolBar;

class PdfView : public QWidget {
    Q_OBJECT
public:
    explicit PdfView(QWidget* parent = nullptr);
    ~PdfView() override;

    // Opens the file; false (and *error set) when it cannot be read as a PDF.
    bool Load(const QString& path, QString* error = nullptr);
    QString Path() const { return m_path; }
    int PageCount() const;
    int CurrentPage() const;  // from 1; 0 without a file
    void GoToPage(int page);  // from 1
    double Zoom() const;      // 1: the page at its own size
    bool FitsWidth() const;

    void ZoomIn();
    void ZoomOut();
    void FitWidth();
    // The print dialog, then the pages it chose on its printer.
    void Print();
    // Pages first to last (from 1) on the printer, each fitted to the printable area.
    bool PrintPages(QPrinter& printer, int first, int last);
    // The file dialog, then the copy.
    void SaveCopy();
    // Copies the file shown to `target`, replacing a file there; false (and *error set) when it
    // cannot.
    bool SaveCopyTo(const QString& target, QString* error = nullptr);

    QToolBar* ToolBar() const { return m_tools; }
    QAction* Action(const QString& objectName) const;

private:
    QAction* addTool(const QString& name, const QString& text, const QKeySequence& key, std::function<void()> run);
    void setZoom(double factor);
    void showState();

    PdfEngine* m_engine = nullptr;
    QString m_path;
    QToolBar* m_tools;
    QSpinBox* m_page;
    QLabel* m_pages;
    QLabel* m_zoom;
};
