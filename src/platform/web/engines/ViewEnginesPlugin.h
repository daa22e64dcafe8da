/*
 * Declares the plugin object the program loads and the two widgets it makes. Each widget is also
 * the engine it implements, so Widget() returns the object itself and Qt's parent ownership covers
 * both. The Qt views inside are children of these widgets and go with them.
 */
#pragma once
// The plugin talmira_web_engines: the web and PDF engines of the embedded views, over
// QtWebEngine and QtPdf, and the sound player, over Qt Multimedia. Only ViewEngines.h is shared
// with the program.
#include <QObject>
#include <QWidget>

#include "platform/web/ViewEngines.h"

class QPdfDocument;
class QPdfView;
class QWebEngineView;

// QWidget has to stay the first base, because moc requires the QObject side of a multiple
// inheritance to come first.
class QtWebPage : public QWidget, public WebEngine {
    Q_OBJECT
public:
    QtWebPage(QWidget* parent, WebEngineEvents events);
    QWidget* Widget() override { return this; }
    void Navigate(const QUrl& address) override;
    void Reload() override;
    QUrl Url() const override;
    QString Title() const override;

private:
    QWebEngineView* m_view;
};

class QtPdfPages : public QWidget, public PdfEngine {
    Q_OBJECT
public:
    QtPdfPages(QWidget* parent, PdfEngineEvents events);
    QWidget* Widget() override { return this; }
    Opened Open(const QString& path) override;
    int PageCount() const override;
    int CurrentPage() const override;
    void GoToPage(int page) override;
    double Zoom() const override;
    void SetZoom(double factor) override;
    void FitWidth() override;
    bool FitsWidth() const override;
    QSizeF PageSize(int page) const override;
    QImage RenderPage(int page, const QSize& pixels) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Empty when the caller gave no zoomChanged; eventFilter, its only user, is not installed
    // then.
    std::function<void()> m_zoomChanged;
    QPdfDocument* m_document;
    QPdfView* m_view;
};

// Q_INTERFACES is what lets qobject_cast find ViewEngines in the loaded object, by the identifier
// declared in the shared header.
class ViewEnginesPlugin : public QObject, public ViewEngines {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALMIRA_VIEW_ENGINES_IID)
    Q_INTERFACES(ViewEngines)
public:
    WebEngine* MakeWebEngine(QWidget* parent, WebEngineEvents events) override;
    PdfEngine* MakePdfEngine(QWidget* parent, PdfEngineEvents events) override;
    bool PlaySound(const QString& path) override;
};
