// Drives a modal window from a test: `drive` runs on the modal window of type W once the
// caller's ShowModal() has shown it.
#pragma once

#include <QApplication>
#include <QTimer>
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
