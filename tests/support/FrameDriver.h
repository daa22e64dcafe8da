// Drives windows of an MDI frame from a test as the user does: the focus moved so that leave
// and enter handlers run, text typed into edits, list items chosen and grid cells edited. Every
// window test holds one (the capture windows' fixtures, the register's, the payment windows').
#pragma once

#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMdiFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class FrameDriver {
public:
    // The frame, shown and active; false when it could not be shown.
    bool Start(QSize size = QSize(1300, 900))
    {
        frame = std::make_unique<TMdiFrame>();
        frame->resize(size);
        frame->Show();
        if (!QTest::qWaitForWindowExposed(frame.get()))
            return false;
        QApplication::setActiveWindow(frame.get());
        return true;
    }
    // The offscreen platform does not give the activation back to the frame when a modal dialog
    // closes; a desktop does.
    void Activate()
    {
        if (QApplication::activeWindow() != frame.get()) {
            frame->activateWindow();
            QApplication::setActiveWindow(frame.get());
            QApplication::processEvents();
        }
    }
    void Focus(QWidget* control)
    {
        Activate();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void TypeInto(QLineEdit* edit, const QString& text)
    {
        Focus(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The object name of the control that has the focus.
    static QString Focused()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }
    // Chooses the first item that begins with `prefix` ("" chooses the empty item).
    static bool Choose(QComboBox* list, const QString& prefix)
    {
        for (int i = 0; i < list->count(); ++i)
            if (prefix.isEmpty() ? list->itemText(i).isEmpty() : list->itemText(i).startsWith(prefix)) {
                list->setCurrentIndex(i);
                emit list->activated(i);
                return true;
            }
        return false;
    }
    // Types into one cell of a grid (or picks the item of a list cell) and ends the edit with
    // Enter; an empty text empties an edit cell.
    void TypeCell(TArrayBrowse* grid, int row, int column, const QString& text)
    {
        Activate();
        grid->SetCurrent(row, column);
        grid->EditCurrentCell();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && grid->isAncestorOf(editor)) << "no cell editor in column " << column;
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            ASSERT_TRUE(Choose(list, text)) << text.toStdString();
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->selectAll();
            if (text.isEmpty())
                QTest::keyClick(edit, Qt::Key_Delete);
            else
                QTest::keyClicks(edit, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    std::unique_ptr<TMdiFrame> frame;
};
