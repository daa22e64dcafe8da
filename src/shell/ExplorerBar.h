#pragma once
// The main window's explorer bar: collapsible groups, each holding one option list. An option
// list holds items addressed by their position, separators counted, from 1.
#include <QIcon>
#include <QList>
#include <QScrollArea>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

class TOptionList : public QWidget {
    Q_OBJECT
public:
    explicit TOptionList(QWidget* parent = nullptr);

    // Appends an item and gives its button.
    QPushButton* AddItem(const QString& caption);
    void AddSeparator();
    // A sub-item under the last item; it takes no position of the list.
    QPushButton* AddSubItem(const QString& caption);

    int Count() const { return int(m_items.size()); }
    // The item at a position (1-based); nullptr for separators and positions beyond the list.
    QPushButton* Item(int position) const;
    bool IsSeparator(int position) const;

private:
    QVBoxLayout* m_layout;
    QList<QWidget*> m_items;  // buttons and separator lines, in position order
};

class TExplorerBar : public QScrollArea {
    Q_OBJECT
public:
    explicit TExplorerBar(QWidget* parent = nullptr);

    // Appends a group with its option list (the list becomes the group's content).
    void AddGroup(const QString& caption, const QIcon& icon, TOptionList* list, bool shown);
    QWidget* Group(int index) const;
    int GroupCount() const { return int(m_groups.size()); }

private:
    QWidget* m_content;
    QVBoxLayout* m_layout;
    QList<QWidget*> m_groups;
};
