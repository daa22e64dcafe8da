#pragma once
// WebView: an embedded web browser filling its parent. It navigates to an address or a local
// file, reloads a page completely (bypassing the cache) and reports a page that failed to load.
// Its engine comes from the views' plugin (ViewEngines.h); when the plugin cannot be loaded the
// view says so in its place and reports every navigation as failed.
#include <QUrl>
#include <QWidget>

class WebEngine;

class WebView : public QWidget {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void Navigate(const QUrl& address);
    void Reload();
    QUrl Url() const;
    QString Title() const;
    // Page loads started since the view was made (reloads included).
    int LoadsStarted() const { return m_loadsStarted; }

signals:
    void loaded(bool ok);
    // A page did not load: its address and the HTTP status when there was one (0 otherwise).
    void navigateError(const QUrl& address, int statusCode);

private:
    WebEngine* m_engine = nullptr;
    int m_loadsStarted = 0;
};
