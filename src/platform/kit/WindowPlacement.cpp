/*
 * Settles a window's size first and its position second, because centring needs the final size.
 * Both steps leave room for the frame the window manager will add.
 */
#include "platform/kit/WindowPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QScreen* ScreenOf(QWidget* w)
{
    if (w && w->screen())
        return w->screen();
    return QApplication::primaryScreen();
}

// The room a window manager's frame takes around a window: that of a shown window of the
// application, else an allowance for a title bar and borders.
QSize FrameAllowance(QWidget* shown)
{
    if (shown && shown->isVisible()) {
        const QSize extra = shown->frameGeometry().size() - shown->size();
        if (extra.width() >= 0 && extra.height() >= 0)
            return extra;
    }
    return QSize(8, 32);
}

}  // namespace

void PlaceWindow(QWidget* window, QWidget* over)
{
    if (!window)
        return;
    if (over == window)
        over = nullptr;
    window->ensurePolished();
    if (QLayout* l = window->layout())
        l->activate();
    // Qt sets WA_Resized once a widget is given an explicit size, so only a window without one
    // takes the size its layout asks for.
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    QScreen* screen = ScreenOf(over);
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    const QSize allowance = FrameAllowance(over);
    const QSize fitted = window->size().expandedTo(window->minimumSize()).boundedTo(avail.size() - allowance);
    if (fitted != window->size())
        window->resize(fitted);

    const QRect area = over && over->isVisible() ? over->frameGeometry() : avail;
    const QSize frame = window->size() + allowance;
    QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    // QRect::right() is left + width - 1, hence the + 1: on a screen spanning 0 to 1919, a frame
    // 808 wide can start at 1112 at most. The inner max keeps the upper bound from falling under
    // the lower one, which std::clamp forbids.
    topLeft.setX(std::clamp(topLeft.x(), avail.left(), std::max(avail.left(), avail.right() - frame.width() + 1)));
    topLeft.setY(std::clamp(topLeft.y(), avail.top(), std::max(avail.top(), avail.bottom() - frame.height() + 1)));
    window->move(topLeft);
}
