/*
 * Puts a QWebEngineView in a widget and turns its signals into loaded, navigateError and the count
 * of started loads. Loading is asynchronous: Navigate and Reload return at once, and the outcome
 * arrives through the signals.
 */
#include "platform/web/WebView.h"

#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

WebView::WebView(QWidget* parent) : QWidget(parent), m_view(new QWebEngineView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(m_view, &QWebEngineView::loadStarted, this, [this] { ++m_loadsStarted; });
    connect(m_view, &QWebEngineView::loadFinished, this, &WebView::loaded);
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        // Error codes from other domains, such as a failed name lookup, are not HTTP statuses, so
        // they are reported as 0 rather than mistaken for one.
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit navigateError(info.url(), info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                               ? info.errorCode()
                                               : 0);
    });
}

WebView::~WebView() = default;

void WebView::Navigate(const QUrl& address)
{
    m_view->setUrl(address);
}

void WebView::Reload()
{
    m_view->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

QUrl WebView::Url() const
{
    return m_view->url();
}

QString WebView::Title() const
{
    return m_view->title();
}
