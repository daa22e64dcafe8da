#pragma once
// TComboBox: a drop-down list. Filling its items selects the first one. The editable kind takes
// typed text and keeps it exactly as typed: no completion and no replacement by a matching item.
// A value set on the list kind that is none of its items (a stored value the list no longer
// offers) is shown as it is, in an extra entry at the end marked in italics and red with a tooltip,
// and Text() gives it, until the user picks an item; the extra entry then goes.
// Its drop-down list is as wide as its longest item (within the screen), so that long catalogue
// entries ("D02 Gastos médicos por incapacidad o discapacidad") are read whole; an item the screen
// cannot hold is cut at its end, never in its middle.
#include <QComboBox>

// Makes the drop-down list of `box` as wide as its longest item needs, within the screen's
// available width, and cuts at the right only what still does not fit. TComboBox does it each
// time it drops down; other combo boxes (the kit's cell editors) call it before showing the list.
void FitPopupToItems(QComboBox& box);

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
    // Selects the item with exactly this text; the editable kind also takes any other text, the
    // list kind shows any other non-empty text as the marked extra entry.
    void SetText(const QString& text);
    // True while the marked extra entry is shown.
    bool ShowsValueOutsideList() const { return m_outside >= 0; }

    void showPopup() override;

private:
    void dropOutsideEntry();

    int m_outside = -1;  // index of the extra entry, -1 without one
};
