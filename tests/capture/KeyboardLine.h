// A line of a capture window's grid made as a user makes it with the keyboard once the article
// picker is open: Enter picks the article, Tab moves from cell to cell, a quantity is typed and
// Tab ends it. What it watches: the messages Qt's item views write while it runs, and every field
// of the window outside the grid, which no key of the line may change.
#pragma once

#include "documents/TFSeleccion.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TDBBrowse.h"

#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// Collects, while it lives, what Qt's item views and their delegates write to the standard error.
class ItemViewMessages {
public:
    ItemViewMessages() : m_previous(qInstallMessageHandler(&Handler)) { Lines().clear(); }
    ~ItemViewMessages() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return Lines(); }

private:
    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (text.contains(QLatin1String("QAbstractItemView")) || text.contains(QLatin1String("editor")))
            Lines() << text;
    }
    QtMessageHandler m_previous;
};

// The value of every field of `window` outside `grid` and outside `except` (the totals that
// follow the lines), by object name and position.
inline QMap<QString, QString> FieldsOutside(QWidget* window, const QWidget* grid, const QList<QWidget*>& except)
{
    QMap<QString, QString> values;
    int n = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == grid || grid->isAncestorOf(w) || except.contains(w))
            continue;
        ++n;
        const QString key =
            QStringLiteral("%1 %2 #%3").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName()).arg(n);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            values.insert(key, edit->text());
        else if (auto* list = qobject_cast<QComboBox*>(w))
            values.insert(key, list->currentText());
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            values.insert(key, memo->toPlainText());
        else if (auto* box = qobject_cast<QAbstractButton*>(w); box && box->isCheckable())
            values.insert(key, box->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return values;
}

// The fields whose values differ between two readings of FieldsOutside, with both values.
inline QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(": \"") + before.value(it.key()) + QStringLiteral("\" -> \"") +
                           it.value() + QLatin1Char('"');
    return changed;
}

// Tab pressed `times` on the focused widget.
inline void PressTab(int times)
{
    for (int i = 0; i < times; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        QApplication::processEvents();
    }
}

// From the code cell of a new line (its editor open): the "..." button opens the picker, Enter
// there picks its first article, `tabs` Tabs reach the quantity cell, `quantity` is typed and Tab
// ends it. `activate` gives the window back its activation after the modal picker.
inline void KeyLineThroughPicker(TArrayBrowse* grid, int tabs, const QString& quantity,
                                 const std::function<void()>& activate)
{
    auto* button = grid->viewport()->findChild<QToolButton*>();
    ASSERT_TRUE(button) << "the code cell's editor is open";
    bool picked = false;
    WhenShown<TFSeleccion>([&picked](TFSeleccion* picker) {
        picker->Grid()->setFocus();
        QTest::keyClick(picker->Grid(), Qt::Key_Return);
        picked = true;
    });
    button->click();
    ASSERT_TRUE(picked);
    activate();
    PressTab(tabs);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), quantity);
    PressTab(1);
}

// The focus is inside the grid (the grid itself or a cell editor).
inline bool FocusInside(const QWidget* grid)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == grid || grid->isAncestorOf(focus));
}
