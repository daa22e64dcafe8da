#include "platform/kit/TComboBox.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    SetEditable(editable);
}

void TComboBox::SetEditable(bool editable)
{
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);    // Enter must not swap the typed text for a look-alike item
        setCompleter(nullptr);
    }
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    setCurrentIndex(items.isEmpty() ? -1 : 0);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TComboBox::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    if (isEditable())
        setEditText(text);
}
