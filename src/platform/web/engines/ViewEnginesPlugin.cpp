/*
 * Implements the web view, the PDF view and the sound player behind the shared interfaces. Each
 * view is a widget that fills itself with a Qt view and connects the caller's callbacks to that
 * view's signals, so events reach the program without it linking to those Qt modules. The PDF view
 * also watches its viewport for resizes, because a zoom fitted to the width changes with it.
 * Sounds need no widget: each one is an object that deletes itself.
 */
#include "ViewEnginesPlugin.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QSoundEffect>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

void FillWith(QWidget* host, QWidget* child)
{
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    host->setFocusProxy(child);
}

}  // namespace

QtWebPage::QtWebPage(QWidget* parent, WebEngineEvents events) : QWidget(parent), m_view(new QWebEngineView(this))
{
    FillWith(this, m_view);
    // A callback left empty is not connected, since calling an empty std::function throws.
    if (events.started)
        connect(m_view, &QWebEngineView::loadStarted, this, events.started);
    if (events.finished)
        connect(m_view, &QWebEngineView::loadFinished, this, events.finished);
    // loadingChanged also reports loads that start, succeed or are stopped, so only the failed
    // status goes through. An error code counts as an HTTP status only in the HTTP domain: a 404
    // answer passes 404, a failed name lookup passes 0.
    if (events.failed)
        connect(m_view->page(), &QWebEnginePage::loadingChanged, this,
                [failed = events.failed](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                        failed(info.url(), info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                               ? info.errorCode()
                                               : 0);
                });
}

void QtWebPage::Navigate(const QUrl& address)
{
    m_view->setUrl(address);
}
void QtWebPage::Reload()
{
    m_view->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}
QUrl QtWebPage::Url() const
{
    return m_view->url();
}
QString QtWebPage::Title() const
{
    return m_view->title();
}

QtPdfPages::QtPdfPages(QWidget* parent, PdfEngineEvents events)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this))
{
    FillWith(this, m_view);
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    if (events.pageChanged)
        connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, events.pageChanged);
    // The filter is installed only together with a zoomChanged callback, so eventFilter can call
    // m_zoomChanged without testing it.
    if (events.zoomChanged) {
        connect(m_view, &QPdfView::zoomFactorChanged, this, events.zoomChanged);
        connect(m_view, &QPdfView::zoomModeChanged, this, events.zoomChanged);
        m_zoomChanged = events.zoomChanged;
        m_view->viewport()->installEventFilter(this);  // fitted to the width, the zoom follows it
    }
}

bool QtPdfPages::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && FitsWidth())
        m_zoomChanged();
    // The resize is only observed here; the base result lets it continue to the viewport.
    return QWidget::eventFilter(watched, event);
}

PdfEngine::Opened QtPdfPages::Open(const QString& path)
{
    switch (m_document->load(path)) {
    case QPdfDocument::Error::None:
        return Opened::Done;
    case QPdfDocument::Error::FileNotFound:
        return Opened::NotFound;
    default:
        return Opened::Unreadable;
    }
}

int QtPdfPages::PageCount() const
{
    return m_document->pageCount();
}
int QtPdfPages::CurrentPage() const
{
    return m_view->pageNavigator()->currentPage();
}

void QtPdfPages::GoToPage(int page)
{
    // An index out of range is ignored, which with no document loaded means every index. The jump
    // takes a zoom as well, so the current one is handed back to keep it.
    if (page >= 0 && page < PageCount())
        m_view->pageNavigator()->jump(page, QPointF(), m_view->pageNavigator()->currentZoom());
}

double QtPdfPages::Zoom() const
{
    if (m_view->zoomMode() == QPdfView::ZoomMode::Custom || PageCount() == 0)
        return m_view->zoomFactor();
    // Fitted to the width: the factor that makes the first page as wide as the view shows it
    // (the view draws a point as a pixel of a 72 dpi screen at factor 1).
    const qreal points = m_document->pagePointSize(0).width();
    // For example, a page 612 points wide at 96 dpi measures 612 x 96 / 72 = 816 pixels at factor
    // 1. In a viewport of 1236 pixels with margins of 6 on each side, 1224 remain, and the zoom is
    // 1224 / 816 = 1.5. A page without width gives 1.
    const qreal dpi = logicalDpiX() / 72.0;
    const QMargins margins = m_view->documentMargins();
    const int width = m_view->viewport()->width() - margins.left() - margins.right();
    return points > 0 ? width / (points * dpi) : 1.0;
}

void QtPdfPages::SetZoom(double factor)
{
    // Leaving the fitted mode comes first, so that the factor takes effect. Each change can call
    // zoomChanged, and during the first call Zoom() still returns the previous factor.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    m_view->setZoomFactor(factor);
}

void QtPdfPages::FitWidth()
{
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}
bool QtPdfPages::FitsWidth() const
{
    return m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth;
}
QSizeF QtPdfPages::PageSize(int page) const
{
    return m_document->pagePointSize(page);
}
QImage QtPdfPages::RenderPage(int page, const QSize& pixels)
{
    return m_document->render(page, pixels);
}

WebEngine* ViewEnginesPlugin::MakeWebEngine(QWidget* parent, WebEngineEvents events)
{
    return new QtWebPage(parent, std::move(events));
}

PdfEngine* ViewEnginesPlugin::MakePdfEngine(QWidget* parent, PdfEngineEvents events)
{
    return new QtPdfPages(parent, std::move(events));
}

bool ViewEnginesPlugin::PlaySound(const QString& path)
{
    if (!QCoreApplication::instance() || QMediaDevices::audioOutputs().isEmpty())
        return false;
    // The effect lives until it has played; loading is asynchronous, so the answer waits for it
    // (never for the sound's end) to say whether playing starts.
    auto* effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(path));
    // The status is tested before waiting because a source that is already settled would send no
    // further change to end the loop. The wait lasts at most three seconds; user input is held
    // back meanwhile, but other events are still handled, so code elsewhere can run before this
    // returns.
    if (effect->status() == QSoundEffect::Loading || effect->status() == QSoundEffect::Null) {
        QEventLoop loop;
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
            if (effect->status() != QSoundEffect::Loading)
                loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Reached with an error or when the three seconds ran out; the effect is dropped here because
    // the handler that deletes it after playing is not connected yet.
    if (effect->status() != QSoundEffect::Ready) {
        effect->deleteLater();
        return false;
    }
    // playingChanged fires at the start as well as at the end, hence the isPlaying test.
    // Connecting before play() ensures that no change is missed.
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->play();
    return true;
}
