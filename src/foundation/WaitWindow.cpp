/*
 * Keeps one wait window in g_wait and an optional progress bar in g_meter. The first WAITON
 * measures the text, builds the window and processes events so that it gets painted; later calls
 * reuse it until WAITOFF closes it. WAITONMETER goes through WAITON and adds a bar only to a
 * window created by that call. Both globals are QPointers, so they turn null when the widget is
 * destroyed by another route.
 */
#include "foundation/WaitWindow.h"

#include "foundation/DialogSupport.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMdiFrame.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <cmath>

namespace {

QPointer<TForm> g_wait;
QPointer<QProgressBar> g_meter;

struct WaitMetrics {
    int width = 0;  // the labels' width; the window is 30 wider
    int lineHeight = 0;
};

WaitMetrics measure(const QString& text, const QString& title)
{
    const QFontMetrics fm(QApplication::font());
    WaitMetrics m;
    // An empty string has an empty bounding box, so a blank stands in to give a real line height.
    m.lineHeight = int(std::lround(fm.boundingRect(title.isEmpty() ? QStringLiteral(" ") : title).height() * 1.2));
    int widest = fm.horizontalAdvance(title);
    for (const QString& line : WaitTextLines(text))
        widest = qMax(widest, fm.horizontalAdvance(line));
    m.width = widest + 60;
    const QScreen* screen = QApplication::primaryScreen();
    if (screen && m.width >= screen->geometry().width()) {
        int client = screen->availableGeometry().width();
        if (const TMdiFrame* frame = TMdiFrame::MainFrame())
            client = frame->centralWidget() ? frame->centralWidget()->width() : frame->width();
        m.width = client - 60;
    }
    return m;
}

void centre(QWidget* window)
{
    if (const QScreen* screen = QApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - QPoint(window->width() / 2, window->height() / 2));
}

}  // namespace

QStringList WaitTextLines(const QString& text)
{
    QStringList lines;
    QString normalised = text;
    // CRLF goes first; replacing lone carriage returns before it would turn one break into two.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& line : normalised.split(u'\n')) {
        if (line.isEmpty()) {
            lines << line;
            continue;
        }
        // A line of 160 characters becomes pieces of 79, 79 and 2; the cut may fall inside a word.
        for (qsizetype i = 0; i < line.size(); i += 79)
            lines << line.mid(i, 79);
    }
    return lines;
}

QWidget* WaitWindow()
{
    return g_wait;
}

void WAITON(const QString& text, const QString& title)
{
    SetApplicationBusy(true);
    const QString t = text.trimmed();
    const QString caption = title.trimmed();
    const WaitMetrics m = measure(t, caption);

    if (g_wait) {
        SetApplicationBusy(false);
        // Keeps the present height, including the 40 pixels added for a progress bar.
        g_wait->resize(m.width + 30, g_wait->height());
        auto* titleLabel = g_wait->findChild<QLabel*>(QStringLiteral("title"));
        auto* textLabel = g_wait->findChild<QLabel*>(QStringLiteral("text"));
        titleLabel->setText(caption);
        titleLabel->resize(m.width, titleLabel->height());
        textLabel->setText(t);
        textLabel->resize(m.width, textLabel->height());
        centre(g_wait);
        SetApplicationBusy(true);
        return;
    }

    auto* window = new TForm(nullptr, FormKind::Plain);
    window->setObjectName(QStringLiteral("WaitWindow"));
    window->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setStyleSheet(QStringLiteral("TForm#WaitWindow { border: 1px solid palette(dark); }"));
    // Room for the title line and three text lines: at a line height of 20 the window is 90 high
    // and the text ends at 84.
    window->setFixedHeight(int(std::lround(m.lineHeight * 4.5)));
    window->resize(m.width + 30, window->height());

    auto* titleLabel = new QLabel(caption, window);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setGeometry(8, 4, m.width, m.lineHeight);
    auto* textLabel = new QLabel(t, window);
    textLabel->setObjectName(QStringLiteral("text"));
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setGeometry(15, 4 + m.lineHeight, m.width, 3 * m.lineHeight);

    centre(window);
    window->show();
    // Stored before events are processed, so a WAITON call made from one of them updates this
    // window instead of opening a second.
    g_wait = window;
    QApplication::processEvents();
}

void WAITOFF()
{
    if (g_wait) {
        TForm* window = g_wait;
        // Forgotten before it is closed, so code that runs during the close already sees no wait
        // window.
        g_wait = nullptr;
        window->close();
    }
    SetApplicationBusy(false);
}

void WAITONMETER(const QString& text, const QString& title, int maximum)
{
    g_meter = nullptr;
    const bool isNew = !g_wait;
    WAITON(text, title);
    // The second test is needed because the events processed inside WAITON may have closed the
    // window.
    if (!isNew || !g_wait)
        return;
    const int height = g_wait->height();
    g_wait->setFixedHeight(height + 40);
    auto* bar = new QProgressBar(g_wait);
    bar->setObjectName(QStringLiteral("meter"));
    bar->setRange(0, qMax(1, maximum));
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setGeometry(15, height + 5, g_wait->width() - 30, 25);
    bar->show();
    g_meter = bar;
}

QProgressBar* WaitOnMeter()
{
    return g_meter;
}

void WaitOnMeterStep()
{
    // A maximum of 250 advances by 2, one of 50 by 1, and the value stops at the maximum.
    if (g_meter)
        g_meter->setValue(qMin(g_meter->maximum(), g_meter->value() + qMax(1, g_meter->maximum() / 100)));
}
