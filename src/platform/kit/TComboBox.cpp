/*
 * A combo box that can hold one extra entry for a value outside its items, and that widens its
 * drop-down list to fit its contents. SetText adds the entry at the end and keeps its index in
 * m_outside; choosing another item drops it through the signal connected in the constructor. Code
 * that refills or removes items has to keep that index in step.
 */
#include "platform/kit/TComboBox.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

void FitPopupToItems(QComboBox& box)
{
    QAbstractItemView* view = box.view();
    if (!view)
        return;
    view->setTextElideMode(Qt::ElideRight);
    const int frame = 2 * view->frameWidth() + 2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int scroll = box.count() > box.maxVisibleItems() ? view->verticalScrollBar()->sizeHint().width() : 0;
    // An item of 300 pixels with frames of 4, a scroll bar of 16 and the spare 8 asks for 328. A
    // box 400 wide still gets a list of 400, since the box's own width is the minimum.
    int wanted = view->sizeHintForColumn(box.modelColumn()) + frame + scroll + 8;
    if (const QScreen* screen = box.screen())
        wanted = std::min(wanted, screen->availableGeometry().width());
    view->setMinimumWidth(std::max(wanted, box.width()));
}

TComboBox::TComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    SetEditable(editable);
    view()->setTextElideMode(Qt::ElideRight);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_outside >= 0 && index != m_outside)
            dropOutsideEntry();
    });
}

void TComboBox::showPopup()
{
    FitPopupToItems(*this);
    QComboBox::showPopup();
}

void TComboBox::dropOutsideEntry()
{
    const int at = m_outside;
    // Cleared before the removal, which can emit currentIndexChanged and lead back here.
    m_outside = -1;
    if (at >= 0 && at < count())
        removeItem(at);
}

void TComboBox::SetEditable(bool editable)
{
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);  // Enter must not swap the typed text for a look-alike item
        setCompleter(nullptr);
    }
}

void TComboBox::SetItems(const QStringList& items)
{
    // Forgotten before clear, whose index change would otherwise make the handler remove an entry
    // in the middle of the clearing.
    m_outside = -1;
    clear();
    addItems(items);
    setCurrentIndex(items.isEmpty() ? -1 : 0);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        if (i != m_outside)
            items << itemText(i);
    return items;
}

void TComboBox::SetText(const QString& text)
{
    if (m_outside >= 0 && itemText(m_outside) == text) {
        setCurrentIndex(m_outside);
        return;
    }
    int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index == m_outside)
        index = -1;
    if (index >= 0)
        setCurrentIndex(index);  // drops an extra entry shown before
    if (isEditable()) {
        setEditText(text);
        return;
    }
    if (index >= 0 || text.isEmpty())
        return;
    // The previous extra entry goes first, so there is never more than one.
    dropOutsideEntry();
    addItem(text);
    const int at = count() - 1;
    QFont italic = font();
    italic.setItalic(true);
    setItemData(at, italic, Qt::FontRole);
    setItemData(at, QColor(Qt::darkRed), Qt::ForegroundRole);
    setItemData(at, QStringLiteral("Valor guardado que no está en la lista"), Qt::ToolTipRole);
    // Set before the entry is selected: the index handler then sees its own index and leaves the
    // entry in place.
    m_outside = at;
    setCurrentIndex(at);
}
