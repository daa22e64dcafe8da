/*
 * Builds a side bar of collapsible groups, each a header button above a list of flat option
 * buttons. A TOptionList is filled with items, sub-items and separators, then handed to
 * TExplorerBar::AddGroup, which wraps it with its header and stacks the group in the scrolled
 * content. Items and separators share one numbering that starts at 1, while groups count from 0.
 */
#include "shell/ExplorerBar.h"

#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The indent adds to a base left padding of 8 px, so a sub-item's 16 gives 24. The parent must not
// be null, as its font is read.
QPushButton* MakeItemButton(const QString& caption, QWidget* parent, int indent)
{
    auto* button = new QPushButton(caption, parent);
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(parent->font());
    button->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; padding: 3px 6px 3px %1px; border: none; color: black; }"
                       "QPushButton:disabled { color: #8a8a8a; }"
                       "QPushButton:hover:enabled { color: #0b3d91; text-decoration: underline; }")
            .arg(8 + indent));
    return button;
}
}  // namespace

TOptionList::TOptionList(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(4, 2, 4, 6);
    m_layout->setSpacing(0);
    // Without this a plain child widget would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 240, 247));
    setPalette(pal);
}

QPushButton* TOptionList::AddItem(const QString& caption)
{
    QPushButton* button = MakeItemButton(caption, this, 0);
    m_layout->addWidget(button);
    m_items.append(button);
    return button;
}

void TOptionList::AddSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_layout->addWidget(line);
    m_items.append(line);
}

// Sub-items stay out of m_items and so take no position: after item, sub-item, separator, the
// separator is at position 2. An empty caption makes a 4 px gap.
QPushButton* TOptionList::AddSubItem(const QString& caption)
{
    QPushButton* button = MakeItemButton(caption, this, 16);
    button->setFixedHeight(caption.isEmpty() ? 4 : button->sizeHint().height());
    m_layout->addWidget(button);
    return button;
}

QPushButton* TOptionList::Item(int position) const
{
    if (position < 1 || position > m_items.size())
        return nullptr;
    // A separator is a QFrame, so the cast gives null for it, as for a position out of range.
    return qobject_cast<QPushButton*>(m_items.at(position - 1));
}

bool TOptionList::IsSeparator(int position) const
{
    // The range test is needed because Item also returns null outside the list.
    return position >= 1 && position <= m_items.size() && !Item(position);
}

TExplorerBar::TExplorerBar(QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_layout(new QVBoxLayout(m_content))
{
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(8);
    // This stretch must stay the last entry, so that the groups pack at the top.
    m_layout->addStretch(1);
    setWidget(m_content);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The list becomes a child of the new group, which then owns it. With shown false the whole group
// is hidden, header included; if it is made visible later through Group, it appears collapsed.
void TExplorerBar::AddGroup(const QString& caption, const QIcon& icon, TOptionList* list, bool shown)
{
    auto* group = new QWidget(m_content);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QToolButton(group);
    header->setText(caption);
    header->setIcon(icon);
    header->setCheckable(true);
    header->setChecked(shown);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(
        QStringLiteral("QToolButton { text-align: left; padding: 4px 6px; color: white; font-weight: bold;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d4f9c, stop:1 #5b86c5);"
                       " border: none; border-top-left-radius: 4px; border-top-right-radius: 4px; }"));
    layout->addWidget(header);

    list->setParent(group);
    // Comes after setParent, which hides the widget, and sets the first state by hand because the
    // header is not yet connected.
    list->setVisible(shown);
    layout->addWidget(list);
    connect(header, &QToolButton::toggled, list, &QWidget::setVisible);

    group->setVisible(shown);
    // Inserts just before the stretch: the first group finds a count of 1 and goes to index 0, the
    // second to index 1.
    m_layout->insertWidget(m_layout->count() - 1, group);
    m_groups.append(group);
}

QWidget* TExplorerBar::Group(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}
