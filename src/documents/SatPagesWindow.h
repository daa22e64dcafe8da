#pragma once
// What the two windows that show the tax authority's pages share: an MDI child with a banner, a
// folder of pages each filled by an embedded browser once the authority's hosts answer, and the
// buttons "Recargar" and "&Salir". Every address comes from the installation settings.
#include "platform/kit/TForm.h"
#include "platform/kit/TMdiFrame.h"

#include <QList>

class QTabWidget;
class WebView;

class SatPagesWindow : public TForm {
    Q_OBJECT
public:
    QTabWidget* Folder() const { return oFolder1; }
    WebView* Browser(int page) const;  // from 1; nullptr while the page is empty

    void Recarga();
    void Salir();
    // A page that failed to load: a line on the debug output, nothing shown.
    void WebBrowser1NavigateError(const QUrl& address, int statusCode);

protected:
    struct PageSpec {
        QString caption;
        QString toolTip;
        QString addressKey;  // installation setting holding the page's address
    };
    SatPagesWindow(QWidget* opener, QString caption, QString banner, QList<PageSpec> pages, OptionRef launcher);

    void CreateForm() override;
    void OnInitialize() override;
    // Runs when the window is created: the launcher's guard.
    void CargaDatos();
    // Runs when the window initialises: the reachability test and the pages.
    void FormInitialize();

private:
    QString m_caption;
    QString m_banner;
    QList<PageSpec> m_specs;
    OptionRef m_launcher;
    QTabWidget* oFolder1 = nullptr;
    QList<WebView*> m_browsers;
};

// What an empty page shows when the authority's hosts do not answer: that it needs the internet,
// and its address (when one is set).
QString OfflinePageText(const QString& address);

// Whether any of the hosts of the setting sat_reachability_hosts answers (behind the wait window).
bool SatHostsReachable();
