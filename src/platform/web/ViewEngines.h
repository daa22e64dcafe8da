#pragma once
// The engines behind the embedded views (QtWebEngine for web pages, QtPdf for PDF files) and the
// sound player (Qt Multimedia) live in a plugin of their own, talmira_web_engines beside the
// executable, loaded when the first view is made or the first sound played: the program starts
// without loading any of them. WebView and PdfView are the views the program uses; this header
// is what they, the sound player's callers and the plugin share.
//
// Each engine is a widget the plugin makes under the parent given, owned by it; the events are
// called back as they happen.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

class WebEngine {
public:
    virtual ~WebEngine() = default;
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const QUrl& address) = 0;
    virtual void Reload() = 0;  // the whole page again, bypassing the cache
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
};

struct WebEngineEvents {
    std::function<void()> started;
    std::function<void(bool ok)> finished;
    std::function<void(const QUrl& address, int httpStatus)> failed;  // httpStatus 0: no answer
};

class PdfEngine {
public:
    enum class Opened { Done, NotFound, Unreadable };
    virtual ~PdfEngine() = default;
    virtual QWidget* Widget() = 0;
    virtual Opened Open(const QString& path) = 0;
    virtual int PageCount() const = 0;
    virtual int CurrentPage() const = 0;  // from 0
    virtual void GoToPage(int page) = 0;
    virtual double Zoom() const = 0;  // 1: the page at its own size
    virtual void SetZoom(double factor) = 0;
    virtual void FitWidth() = 0;  // follows the view's width until SetZoom
    virtual bool FitsWidth() const = 0;
    virtual QSizeF PageSize(int page) const = 0;  // in points
    virtual QImage RenderPage(int page, const QSize& pixels) = 0;
};

struct PdfEngineEvents {
    std::function<void(int page)> pageChanged;
    std::function<void()> zoomChanged;
};

class ViewEngines {
public:
    virtual ~ViewEngines() = default;
    virtual WebEngine* MakeWebEngine(QWidget* parent, WebEngineEvents events) = 0;
    virtual PdfEngine* MakePdfEngine(QWidget* parent, PdfEngineEvents events) = 0;
    // Starts playing the sound file at `path` (an existing file) without waiting for its end;
    // false when playing did not start: not a playable sound, or no audio output here.
    virtual bool PlaySound(const QString& path) = 0;
};

#define TALMIRA_VIEW_ENGINES_IID "mx.talmira.ViewEngines/2"
Q_DECLARE_INTERFACE(ViewEngines, TALMIRA_VIEW_ENGINES_IID)

// The plugin's engines, loaded on the first call; nullptr when the plugin cannot be loaded, and
// *error then says why (in Spanish, for the user).
ViewEngines* LoadViewEngines(QString* error = nullptr);
