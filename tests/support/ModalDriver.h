// Drives a modal window from a test, from inside the modal window's own event loop:
// - WhenShown<W>(drive): `drive` runs on the modal window of type W once the caller's
//   ShowModal() has shown it;
// - WhenModal(action): `action` runs on whatever modal window is shown next, and whatever it
//   leaves open is closed afterwards so that a failing test never waits. The returned timer is
//   gone once the action has run; a test that arms a driver that may not be needed deletes it at
//   the end.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template <class W>
void WhenShown(std::function<void(W*)> drive)
{
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<W*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog) << "no modal " << W::staticMetaObject.className();
        drive(dialog);
    });
}

inline QPointer<QTimer> WhenModal(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> guard(window);
        window->activateWindow();
        // The offscreen platform may never report the window active; the action runs anyway.
        if (!QTest::qWaitForWindowActive(window))
            QApplication::processEvents();
        action(window);
        if (guard && guard->isVisible())
            guard->close();
    });
    timer->start();
    return timer;
}

template <typename T>
T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}
