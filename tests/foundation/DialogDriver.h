#pragma once
// Drives a modal window from inside its own event loop: `action` runs once the window is shown,
// and whatever it leaves open is closed afterwards so that a failing test never waits. The
// returned timer is gone once the action has run; a test that arms a driver that may not be
// needed deletes it at the end.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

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
        QTest::qWaitForWindowActive(window);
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
