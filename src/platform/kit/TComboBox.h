#pragma once
// TComboBox: a drop-down list. Filling its items selects the first one. The editable kind takes
// typed text and keeps it exactly as typed: no completion and no replacement by a matching item.
#include <QComboBox>

class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr, bool editable = false);

    void SetEditable(bool editable);
    // Replaces the items and selects the first (none when the list is empty).
    void SetItems(const QStringList& items);
    QStringList Items() const;
    // The chosen item's text, or the typed text of the editable kind.
    QString Text() const { return currentText(); }
    // Selects the item with exactly this text; the editable kind also takes any other text.
    void SetText(const QString& text);
};
