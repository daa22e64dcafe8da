/*
 * Builds small notice windows in two ways. MSGWAIT, MSGPOSTIT and MSGLOGO keep their form on the
 * stack and hand it to runUntilClosed, which runs a local event loop until the form reports that
 * it has closed, so the caller waits. MSGTOOLTIP and MSGDESKTOP put the form on the heap with
 * WA_DeleteOnClose and return at once, leaving the window to free itself. Timers and the click
 * filter do no more than close the window; ending the loop or deleting the form follows from that.
 */
#include "foundation/Notices.h"

#include "foundation/Sound.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMdiFrame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr Qt::WindowFlags kSplash = Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// Closes its window on a (left, when `leftOnly`) mouse click on it or any of its children.
class ClickCloser : public QObject {
public:
    ClickCloser(QWidget* window, bool leftOnly) : QObject(window), m_window(window), m_leftOnly(leftOnly)
    {
        // Only the children that exist at this moment are watched, so the filter has to be created
        // after the window's labels. It is parented to the window and goes with it.
        window->installEventFilter(this);
        for (QWidget* child : window->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            (!m_leftOnly || static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)) {
            m_window->close();
            // Swallows the press, so the widget that was clicked does not handle it as well.
            return true;
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_leftOnly;
};

// Shows `form` application-modal with its own window flags and returns once it has closed.
void runUntilClosed(TForm& form)
{
    form.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&form, &TForm::closed, &loop, &QEventLoop::quit);
    if (const QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - QPoint(form.width() / 2, form.height() / 2));
    form.show();
    // When the form was closed while it was being shown, the closed signal has already passed and
    // a loop started now would have nothing left to end it.
    if (!form.IsClosed())
        loop.exec(QEventLoop::DialogExec);
}

// The form is the timer's context object, so a form destroyed earlier takes the pending call with
// it. Negative seconds count as 0, which closes the form as soon as the event loop runs.
void closeAfter(TForm& form, int seconds)
{
    QTimer::singleShot(qMax(0, seconds) * 1000, &form, [&form] { form.Close(); });
}

QLabel* bitmapLabel(QWidget* parent, const QString& bitmap, int size)
{
    auto* picture = new QLabel(parent);
    picture->setPixmap(Bitmap(bitmap).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    return picture;
}

}  // namespace

QColor ColorFromValue(int value)
{
    // The lowest byte is red: 255 gives (255, 0, 0) and 65280 gives (0, 255, 0). Bits above the
    // lowest 24 are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void MSGSOUND(const QString& soundFile)
{
    if (!soundFile.isEmpty())
        PLAYSOUND(soundFile);
}

void MSGWAIT(const QString& text, const QString& title, int seconds, const QString& bitmap, const QString& soundFile)
{
    SetApplicationBusy(true);
    TForm form(nullptr, FormKind::Plain);
    form.setObjectName(QStringLiteral("MsgWait"));
    form.setWindowFlags(kSplash);
    form.setFixedSize(320, 100);
    auto* layout = new QVBoxLayout(&form);
    auto* caption = new QLabel(title, &form);
    caption->setObjectName(QStringLiteral("title"));
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    if (!bitmap.isEmpty())
        row->addWidget(bitmapLabel(&form, bitmap, 32));
    auto* body = new QLabel(text, &form);
    body->setObjectName(QStringLiteral("text"));
    body->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    body->setWordWrap(true);
    row->addWidget(body, 1);
    layout->addLayout(row, 1);
    MSGSOUND(soundFile);
    // Armed first because runUntilClosed does not return until the form has closed.
    closeAfter(form, seconds);
    runUntilClosed(form);
    SetApplicationBusy(false);
}

void MSGPOSTIT(const QString& text, const QString& title, const QString& bitmap, bool flash, int colour,
               const QString& soundFile)
{
    TForm form(nullptr, FormKind::Plain);
    form.setObjectName(QStringLiteral("MsgPostIt"));
    form.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    form.setWindowTitle(title);
    form.setFixedSize(320, 280);
    form.setAutoFillBackground(true);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, ColorFromValue(colour));
    palette.setColor(QPalette::WindowText, Qt::black);
    form.setPalette(palette);
    auto* row = new QHBoxLayout(&form);
    if (!bitmap.isEmpty())
        row->addWidget(bitmapLabel(&form, bitmap, 48));
    auto* body = new QLabel(text, &form);
    body->setObjectName(QStringLiteral("text"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(body, 1);
    MSGSOUND(soundFile);
    // runUntilClosed blocks, so the flashing is queued to start from inside its loop, when the
    // window is already shown.
    if (flash)
        QTimer::singleShot(0, &form, [&form] { form.FlashForm(300); });
    runUntilClosed(form);
}

void MSGTOOLTIP(QWidget* control, const QString& text, const QString& title, int colour, int seconds)
{
    if (!control)
        return;
    const QFontMetrics fm(QApplication::font());
    const int lineHeight = int(std::lround(fm.height() * 1.2));
    const QStringList lines = WaitTextLines(text);
    int width = fm.horizontalAdvance(title);
    for (const QString& line : lines)
        width = qMax(width, fm.horizontalAdvance(line));
    // With a widest line of 140 pixels the width becomes 200 and the window, 30 wider still, 230.
    width += 60;
    const QScreen* screen = control->screen() ? control->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A tip that would fill the screen is cut to the main window's width less 60, or to the
    // screen's when there is no main window.
    if (width >= area.width()) {
        const TMdiFrame* frame = TMdiFrame::MainFrame();
        width = (frame ? frame->width() : area.width()) - 60;
    }
    // One spare line is added to the text and the title: two lines under a title make 4 line
    // heights.
    const int height = (int(lines.size()) + 1 + (title.isEmpty() ? 0 : 1)) * lineHeight;

    auto* tip = new TForm(control, FormKind::Plain);
    tip->setObjectName(QStringLiteral("MsgToolTip"));
    tip->setWindowFlags(kSplash | Qt::WindowDoesNotAcceptFocus);
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->setAttribute(Qt::WA_ShowWithoutActivating);
    tip->setAutoFillBackground(true);
    QPalette palette = tip->palette();
    palette.setColor(QPalette::Window, ColorFromValue(colour));
    palette.setColor(QPalette::WindowText, Qt::black);
    tip->setPalette(palette);
    tip->resize(width + 30, height);
    auto* layout = new QVBoxLayout(tip);
    if (!title.isEmpty()) {
        auto* caption = new QLabel(title, tip);
        caption->setObjectName(QStringLiteral("title"));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
    }
    auto* body = new QLabel(lines.join(u'\n'), tip);
    body->setObjectName(QStringLiteral("text"));
    body->setAlignment(Qt::AlignCenter);
    layout->addWidget(body, 1);
    new ClickCloser(tip, false);

    // QLabel derives from QFrame, so it is excluded explicitly; a label gets the tip below it, as
    // a button does.
    const bool corner = qobject_cast<QGroupBox*>(control) || qobject_cast<QTabWidget*>(control->parentWidget()) ||
                        qobject_cast<QAbstractItemView*>(control) ||
                        (qobject_cast<QFrame*>(control) && !qobject_cast<QLabel*>(control));
    QPoint at = control->mapToGlobal(corner ? QPoint(control->width(), control->height())
                                            : QPoint(control->width() / 2, control->height() * 2));
    // On a screen ending at x 1919, a tip 230 wide wanted at 1800 moves to 1689. The lower limit
    // keeps the left and top edges visible when the tip is larger than the area.
    if (at.x() + tip->width() > area.right())
        at.setX(qMax(area.left(), area.right() - tip->width()));
    if (at.y() + tip->height() > area.bottom())
        at.setY(qMax(area.top(), area.bottom() - tip->height()));
    tip->move(at);
    tip->show();
    QTimer::singleShot(qMax(0, seconds) * 1000, tip, [tip] { tip->close(); });
}

void MSGLOGO(const QPixmap& bitmap, int seconds)
{
    TForm form(nullptr, FormKind::Plain);
    form.setObjectName(QStringLiteral("MsgLogo"));
    form.setWindowFlags(kSplash);
    // A null pixmap has size 0 by 0; the window is then 1 by 1 and still closes by its timer.
    form.setFixedSize(bitmap.size().expandedTo(QSize(1, 1)));
    auto* picture = new QLabel(&form);
    picture->setPixmap(bitmap);
    picture->setGeometry(0, 0, form.width(), form.height());
    new ClickCloser(&form, true);
    closeAfter(form, seconds);
    runUntilClosed(form);
}

void MSGDESKTOP(const QString& text, const QString& title, const QString& bitmap, bool flash)
{
    auto* notice = new TForm(nullptr, FormKind::Plain);
    // Leaves the form without a parent widget, and stands before setWindowFlags because
    // reparenting resets the window flags.
    notice->setParent(nullptr);
    notice->setObjectName(QStringLiteral("MsgDesktop"));
    notice->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    notice->setWindowTitle(title);
    notice->setFixedSize(330, 290);
    auto* row = new QHBoxLayout(notice);
    if (!bitmap.isEmpty())
        row->addWidget(bitmapLabel(notice, bitmap, 48));
    auto* body = new QLabel(text, notice);
    body->setObjectName(QStringLiteral("text"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(body, 1);
    notice->show();
    if (flash)
        notice->FlashForm(300);
}
