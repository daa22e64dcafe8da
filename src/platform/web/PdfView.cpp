#include "platform/web/PdfView.h"

#include "platform/kit/MessageService.h"
#include "platform/web/ViewEngines.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 5.0;
constexpr int kPrintDpi = 300;  // pages are printed as pictures of this resolution at most

}  // namespace

PdfView::PdfView(QWidget* parent)
    : QWidget(parent), m_tools(new QToolBar(this)), m_page(new QSpinBox(this)), m_pages(new QLabel(this)),
      m_zoom(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    addTool(QStringLiteral("oActImprimir"), QStringLiteral("Imprimir"), QKeySequence::Print, [this] { Print(); });
    addTool(QStringLiteral("oActGuardar"), QStringLiteral("Guardar una copia"), QKeySequence::Save,
            [this] { SaveCopy(); });
    m_tools->addSeparator();
    addTool(QStringLiteral("oActAlejar"), QStringLiteral("Alejar"), QKeySequence::ZoomOut, [this] { ZoomOut(); });
    addTool(QStringLiteral("oActAcercar"), QStringLiteral("Acercar"), QKeySequence::ZoomIn, [this] { ZoomIn(); });
    addTool(QStringLiteral("oActAjustar"), QStringLiteral("Ajustar al ancho"), QKeySequence(Qt::CTRL | Qt::Key_0),
            [this] { FitWidth(); })
        ->setCheckable(true);
    m_zoom->setMinimumWidth(m_zoom->fontMetrics().horizontalAdvance(QStringLiteral("  500 %  ")));
    m_zoom->setAlignment(Qt::AlignCenter);
    m_tools->addWidget(m_zoom);
    m_tools->addSeparator();
    addTool(QStringLiteral("oActAnterior"), QStringLiteral("Página anterior"), QKeySequence(Qt::Key_PageUp),
            [this] { GoToPage(CurrentPage() - 1); });
    addTool(QStringLiteral("oActSiguiente"), QStringLiteral("Página siguiente"), QKeySequence(Qt::Key_PageDown),
            [this] { GoToPage(CurrentPage() + 1); });
    m_tools->addWidget(new QLabel(QStringLiteral(" Página "), this));
    m_page->setObjectName(QStringLiteral("oPagina"));
    m_page->setAccessibleName(QStringLiteral("Página"));
    m_page->setKeyboardTracking(false);
    m_tools->addWidget(m_page);
    m_tools->addWidget(m_pages);
    connect(m_page, &QSpinBox::valueChanged, this, [this](int page) { GoToPage(page); });

    QString error;
    if (ViewEngines* engines = LoadViewEngines(&error)) {
        PdfEngineEvents events;
        events.pageChanged = [this](int) { showState(); };
        events.zoomChanged = [this] { showState(); };
        m_engine = engines->MakePdfEngine(this, std::move(events));
        layout->addWidget(m_engine->Widget(), 1);
        setFocusProxy(m_engine->Widget());
    } else {
        auto* label = new QLabel(error, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label, 1);
    }
    showState();
}

// The engine goes first, so that nothing it does while going reaches a view half destroyed.
PdfView::~PdfView()
{
    if (m_engine)
        delete m_engine->Widget();
}

QAction* PdfView::addTool(const QString& name, const QString& text, const QKeySequence& key, std::function<void()> run)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);  // the keys work wherever the focus is inside the view
    m_tools->addAction(action);
    return action;
}

QAction* PdfView::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

bool PdfView::Load(const QString& path, QString* error)
{
    const PdfEngine::Opened result = m_engine ? m_engine->Open(path) : PdfEngine::Opened::Unreadable;
    m_path = result == PdfEngine::Opened::Done ? path : QString();
    showState();
    if (result == PdfEngine::Opened::Done)
        return true;
    if (error)
        *error = result == PdfEngine::Opened::NotFound ? QStringLiteral("No se encontró el archivo ") + path
                                                       : QStringLiteral("No se pudo leer el PDF ") + path;
    return false;
}

int PdfView::PageCount() const
{
    return m_engine && !m_path.isEmpty() ? m_engine->PageCount() : 0;
}

int PdfView::CurrentPage() const
{
    return PageCount() > 0 ? m_engine->CurrentPage() + 1 : 0;
}

void PdfView::GoToPage(int page)
{
    if (page < 1 || page > PageCount() || page == CurrentPage())
        return;
    m_engine->GoToPage(page - 1);
    showState();
}

double PdfView::Zoom() const
{
    return m_engine ? m_engine->Zoom() : 1.0;
}

bool PdfView::FitsWidth() const
{
    return m_engine && m_engine->FitsWidth();
}

void PdfView::ZoomIn()
{
    setZoom(Zoom() * kZoomStep);
}

void PdfView::ZoomOut()
{
    setZoom(Zoom() / kZoomStep);
}

void PdfView::setZoom(double factor)
{
    if (!m_engine)
        return;
    m_engine->SetZoom(qBound(kZoomMin, factor, kZoomMax));
    showState();
}

void PdfView::FitWidth()
{
    if (m_engine)
        m_engine->FitWidth();
    showState();
}

void PdfView::showState()
{
    const int count = PageCount();
    {
        const QSignalBlocker blocker(m_page);
        m_page->setRange(count > 0 ? 1 : 0, count);
        m_page->setValue(CurrentPage());
    }
    m_page->setEnabled(count > 1);
    m_pages->setText(QStringLiteral(" de %1 ").arg(count));
    m_zoom->setText(count > 0 ? QStringLiteral("%1 %").arg(qRound(Zoom() * 100)) : QString());
    const bool open = count > 0;
    for (const char* name : {"oActImprimir", "oActGuardar", "oActAlejar", "oActAcercar", "oActAjustar"})
        Action(QString::fromLatin1(name))->setEnabled(open);
    Action(QStringLiteral("oActAjustar"))->setChecked(FitsWidth());
    Action(QStringLiteral("oActAlejar"))->setEnabled(open && Zoom() > kZoomMin + 1e-9);
    Action(QStringLiteral("oActAcercar"))->setEnabled(open && Zoom() < kZoomMax - 1e-9);
    Action(QStringLiteral("oActAnterior"))->setEnabled(CurrentPage() > 1);
    Action(QStringLiteral("oActSiguiente"))->setEnabled(CurrentPage() < count);
}

void PdfView::Print()
{
    if (PageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(m_path).completeBaseName());
    const QSizeF first = m_engine->PageSize(0);
    printer.setPageOrientation(first.width() > first.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir ") + QFileInfo(m_path).fileName());
    dialog.setMinMax(1, PageCount());
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 1;
    int to = PageCount();
    if (printer.printRange() == QPrinter::PageRange) {
        from = qMax(1, printer.fromPage());
        to = qMin(PageCount(), printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = CurrentPage();
    }
    if (!PrintPages(printer, from, to))
        MsgStop(QStringLiteral("No se pudo imprimir el documento en «%1». Revise la impresora y vuelva a intentarlo.")
                    .arg(printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName()),
                QStringLiteral("Imprimir"));
}

bool PdfView::PrintPages(QPrinter& printer, int first, int last)
{
    if (PageCount() == 0 || first < 1 || last > PageCount() || first > last)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int dpi = qMin(printer.resolution(), kPrintDpi);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage())
            return false;
        const QSizeF points = m_engine->PageSize(page - 1);
        const QImage image = m_engine->RenderPage(page - 1, (points * dpi / 72.0).toSize());
        if (image.isNull())
            return false;
        // The page fitted to the printable area, its proportions kept, centred.
        const QRect area = painter.viewport();
        QRect target(QPoint(), points.scaled(area.size(), Qt::KeepAspectRatio).toSize());
        target.moveCenter(area.center());
        painter.drawImage(target, image);
    }
    return painter.end();
}

void PdfView::SaveCopy()
{
    if (PageCount() == 0)
        return;
    const QString target =
        QFileDialog::getSaveFileName(this, QStringLiteral("Guardar una copia del PDF"), QFileInfo(m_path).fileName(),
                                     QStringLiteral("Archivos PDF (*.pdf)"));
    if (target.isEmpty())
        return;
    QString error;
    if (!SaveCopyTo(target, &error))
        MsgStop(error, QStringLiteral("Guardar una copia"));
}

bool PdfView::SaveCopyTo(const QString& target, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("No se pudo guardar la copia en %1:\r\n%2").arg(target, why);
        return false;
    };
    if (m_path.isEmpty())
        return fail(QStringLiteral("no hay un archivo abierto."));
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(m_path).canonicalFilePath())
        return true;  // the file itself: nothing to copy
    // Copied beside the target first, so that a failed copy never leaves half a file there.
    const QString partial = target + QStringLiteral(".parcial");
    QFile::remove(partial);
    QFile source(m_path);
    if (!source.copy(partial))
        return fail(source.errorString());
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return fail(QStringLiteral("el archivo de destino está en uso o la carpeta no admite escritura."));
    }
    return true;
}
