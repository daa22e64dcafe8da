#include "platform/kit/FlashWindow.h"

#include <QApplication>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

void SystemFlash(QWidget* window, int count, int intervalMs)
{
#ifdef Q_OS_WIN
    FLASHWINFO info{};
    info.cbSize = sizeof(info);
    info.hwnd = reinterpret_cast<HWND>(window->winId());
    info.dwFlags = FLASHW_CAPTION | FLASHW_TRAY;
    info.uCount = UINT(count);
    info.dwTimeout = DWORD(intervalMs);
    FlashWindowEx(&info);
#else
    // Other desktops have no counted flash: ask for attention for as long as the flashes last.
    QApplication::alert(window, count * intervalMs);
#endif
}

FlashHandler& Handler()
{
    static FlashHandler handler;
    return handler;
}

}  // namespace

void FlashWindow(QWidget* window, int count)
{
    if (!window || count <= 0)
        return;
    // A child widget has no caption or task-bar button of its own.
    QWidget* top = window->window();
    if (Handler())
        Handler()(top, count, kFlashIntervalMs);
    else
        SystemFlash(top, count, kFlashIntervalMs);
}

FlashHandler SetFlashHandler(FlashHandler handler)
{
    // A moved-from std::function is left in an unspecified state, so the new handler must be
    // assigned before anything tests or calls it.
    FlashHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
