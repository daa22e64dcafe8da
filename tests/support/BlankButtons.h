#pragma once
// The push and tool buttons of a window that show neither an image nor a caption: a user cannot
// tell what they do. Hidden buttons are left out (the grids' own corner buttons are no such
// buttons).
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

inline QStringList BlankButtons(const QWidget* window)
{
    QStringList blank;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<const QPushButton*>(b) && !qobject_cast<const QToolButton*>(b))
            continue;
        if (b->isVisibleTo(window) && b->icon().isNull() && b->text().trimmed().isEmpty())
            blank << QString::fromLatin1(b->metaObject()->className()) + QLatin1Char(' ') + b->objectName();
    }
    return blank;
}
