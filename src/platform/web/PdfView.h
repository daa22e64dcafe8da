#pragma once
// PdfView: a PDF file shown inside the program, page after page, fitted to the view's width.
#include <QWidget>

class QPdfDocument;
class QPdfView;

class PdfView : public QWidget {
    Q_OBJECT
public:
    explicit PdfView(QWidget* parent = nullptr);
    ~PdfView() override;

    // Opens the file; false (and *error set) when it cannot be read as a PDF.
    bool Load(const QString& path, QString* error = nullptr);
    int PageCount() const;

private:
    QPdfDocument* m_document;
    QPdfView* m_view;
};
