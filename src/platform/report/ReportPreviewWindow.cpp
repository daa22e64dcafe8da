/*
 * Puts a page view in a window with a toolbar for paging, zooming, exporting and printing. The
 * view holds the report and the current page: the toolbar's actions change the view, and its
 * pageChanged signal brings the page label up to date. Export and print read the report back from
 * the view, so the zoom on screen has no effect on them. AskExport and AskPrint deal with the user
 * and leave the output to ExportPdf and Print, which can also be called without a dialog.
 */
#include "platform/report/ReportPreviewWindow.h"

#include "platform/report/ReportPageView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

ReportPreviewWindow::ReportPreviewWindow(const PreparedReport& report, QWidget* parent)
    : QMainWindow(parent, Qt::Window), view_(new ReportPageView), pageLabel_(new QLabel)
{
    // Closing destroys the window, so it must be created with new, and a pointer kept to it
    // dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vista previa - %1").arg(report.title));
    setCentralWidget(view_);
    resize(900, 1000);

    QToolBar* bar = addToolBar(QStringLiteral("Vista previa"));
    bar->setMovable(false);
    QStyle* st = style();
    bar->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Exportar a PDF..."), this,
                   &ReportPreviewWindow::AskExport)
        ->setShortcut(QKeySequence::Save);
    bar->addAction(QIcon::fromTheme("document-print", st->standardIcon(QStyle::SP_FileIcon)),
                   QStringLiteral("Imprimir..."), this, &ReportPreviewWindow::AskPrint)
        ->setShortcut(QKeySequence::Print);
    bar->addSeparator();
    bar->addAction(st->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primera página"), this,
                   [this] { view_->SetPage(0); })
        ->setShortcut(Qt::CTRL | Qt::Key_Home);
    // No check for the first page is needed here: SetPage cuts -1 to 0 and returns early if that
    // page is already shown. The same holds past the last page.
    bar->addAction(st->standardIcon(QStyle::SP_MediaSeekBackward), QStringLiteral("Página anterior"), this,
                   [this] { view_->SetPage(view_->CurrentPage() - 1); })
        ->setShortcut(QKeySequence::MoveToPreviousPage);
    bar->addWidget(pageLabel_);
    bar->addAction(st->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Página siguiente"), this,
                   [this] { view_->SetPage(view_->CurrentPage() + 1); })
        ->setShortcut(QKeySequence::MoveToNextPage);
    bar->addAction(st->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última página"), this,
                   [this] { view_->SetPage(view_->PageCount() - 1); })
        ->setShortcut(Qt::CTRL | Qt::Key_End);
    bar->addSeparator();
    auto* zoom = new QComboBox;
    zoom->addItems({"50%", "75%", "100%", "125%", "150%", "200%", QStringLiteral("Ancho de página"),
                    QStringLiteral("Página completa")});
    // Set before the signal is connected, so it triggers no render; 100% matches the view's
    // initial zoom of 1.0.
    zoom->setCurrentIndex(2);
    bar->addWidget(zoom);
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom](int index) {
        // The two fit entries are known by their position, so adding or moving entries means
        // changing these numbers. The others are read from their text: "75%" loses its last
        // character and becomes 0.75.
        if (index == 6)
            view_->FitWidth();
        else if (index == 7)
            view_->FitPage();
        else
            view_->SetZoom(zoom->itemText(index).chopped(1).toDouble() / 100.0);
    });
    bar->addSeparator();
    bar->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), this, &QWidget::close)
        ->setShortcut(Qt::Key_Escape);

    connect(view_, &ReportPageView::pageChanged, this, &ReportPreviewWindow::UpdatePageLabel);
    // Connected first, because SetReport emits pageChanged before it returns.
    view_->SetReport(report);
    UpdatePageLabel();
}

void ReportPreviewWindow::UpdatePageLabel()
{
    pageLabel_->setText(QStringLiteral("  Página %1 de %2  ").arg(view_->CurrentPage() + 1).arg(view_->PageCount()));
}

bool ReportPreviewWindow::ExportPdf(const QString& path, QString* error)
{
    return view_->Report().exportPdf(path, error);
}

bool ReportPreviewWindow::Print(QPrinter* printer, QString* error)
{
    const PreparedReport& report = view_->Report();
    // Full page puts the origin at the paper's corner instead of the printable area's. The size is
    // the report's own in mm and replaces the one chosen in the print dialog, since AskPrint calls
    // this after it.
    printer->setFullPage(true);
    printer->setPageSize(QPageSize(QSizeF(report.width, report.height), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer->setDocName(report.title);
    return report.paintAll(printer, error);
}

void ReportPreviewWindow::AskPrint()
{
    // The dialog writes the user's choices into this printer through the pointer, so the printer
    // is declared first and outlives it.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!Print(&printer, &error))
        statusBar()->showMessage(error);
}

void ReportPreviewWindow::AskExport()
{
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportar a PDF"), view_->Report().title + ".pdf", QStringLiteral("Archivos PDF (*.pdf)"));
    // An empty path means the user cancelled, which is not reported as an error.
    if (path.isEmpty())
        return;
    QString error;
    if (!ExportPdf(path, &error))
        statusBar()->showMessage(error);
    else
        statusBar()->showMessage(QStringLiteral("Exportado a %1").arg(path), 5000);
}
