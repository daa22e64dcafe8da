#pragma once
// What both start-up children do once their window is painted: print the moment (CLOCK_MONOTONIC,
// nanoseconds, the clock the parent read before starting them) and the number of shared
// libraries loaded, then end at once.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <link.h>

inline long long MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

inline int LoadedLibraries()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* n) {
            if (info->dlpi_name && info->dlpi_name[0])
                ++*static_cast<int*>(n);
            return 0;
        },
        &count);
    return count;
}

// Watches every paint of the application; after the first paint of a window `wanted` accepts
// (once the event loop has finished it), prints "painted <ns> <libraries>" and exits.
class PaintedMark : public QObject {
public:
    explicit PaintedMark(std::function<bool(QWidget*)> wanted) : m_wanted(std::move(wanted))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && watched->isWidgetType() &&
            m_wanted(static_cast<QWidget*>(watched)->window())) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("painted %lld %d\n", MonotonicNs(), LoadedLibraries());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_wanted;
    bool m_seen = false;
};
