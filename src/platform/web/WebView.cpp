/*
 * Hosts the plugin's web engine in a plain widget and passes its events on as signals, or shows
 * the load error in a label. In the label case m_engine stays null, and the methods test it before
 * use.
 */
#include "platform/web/WebView.h"

#include "platform/web/ViewEngines.h"

#include <QLabel>
#include <QVBoxLayout>

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString error;
    if (ViewEngines* engines = LoadViewEngines(&error)) {
        WebEngineEvents events;
        events.started = [this] { ++m_loadsStarted; };
        events.finished = [this](bool ok) { emit loaded(ok); };
        events.failed = [this](const QUrl& address, int status) { emit navigateError(address, status); };
        m_engine = engines->MakeWebEngine(this, std::move(events));
        layout->addWidget(m_engine->Widget());
        setFocusProxy(m_engine->Widget());
    } else {
        auto* label = new QLabel(error, this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}

// The engine goes first, so that nothing it does while going reaches a view half destroyed.
WebView::~WebView()
{
    // With the plugin's QtWebPage the widget is the engine object itself, so this one delete frees
    // both.
    if (m_engine)
        delete m_engine->Widget();
}

void WebView::Navigate(const QUrl& address)
{
    if (m_engine) {
        m_engine->Navigate(address);
        return;
    }
    // Without an engine the attempt still counts as a started load, and both signals are emitted
    // before Navigate returns, the error first.
    ++m_loadsStarted;
    emit navigateError(address, 0);
    emit loaded(false);
}

void WebView::Reload()
{
    if (m_engine)
        m_engine->Reload();
}

QUrl WebView::Url() const
{
    return m_engine ? m_engine->Url() : QUrl();
}

QString WebView::Title() const
{
    return m_engine ? m_engine->Title() : QString();
}
