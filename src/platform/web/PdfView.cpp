/*
 * Joins Qt's PDF document and PDF view in one widget: Load fills m_document, and m_view, attached
 * to it in the constructor, displays what it holds. Both are children of the widget, so Qt deletes
 * them with it.
 */
#include "platform/web/PdfView.h"

#include <QPdfDocument>
#include <QPdfView>
#include <QVBoxLayout>

PdfView::PdfView(QWidget* parent) : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

PdfView::~PdfView() = default;

bool PdfView::Load(const QString& path, QString* error)
{
    const QPdfDocument::Error result = m_document->load(path);
    if (result == QPdfDocument::Error::None)
        return true;
    // A missing file gets its own text; other failures, such as a damaged or password-protected
    // PDF, share the second.
    if (error)
        *error = result == QPdfDocument::Error::FileNotFound ? QStringLiteral("No se encontró el archivo ") + path
                                                             : QStringLiteral("No se pudo leer el PDF ") + path;
    return false;
}

int PdfView::PageCount() const
{
    return m_document->pageCount();
}
