#pragma once
// The header of a data grid with its filter bar: a row of edits under the column headers, one
// per filterable column, that follow the columns as they are resized, moved and scrolled.
#include <QHash>
#include <QHeaderView>

class QLineEdit;

class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FilterHeader(QWidget* parent = nullptr);

    void SetFilterBarVisible(bool visible);
    bool FilterBarVisible() const { return m_visible; }
    // Gives these logical sections an edit each (others lose theirs); texts of kept edits stay.
    void SetFilterSections(const QList<int>& logicalSections);
    QLineEdit* EditAt(int logical) const { return m_edits.value(logical); }
    void PlaceEdits();

    QSize sizeHint() const override;

signals:
    // The user ended an edit of the filter cell of `logical` (Enter or leaving it).
    void filterEdited(int logical);

protected:
    void updateGeometries() override;

private:
    int editHeight() const;

    QHash<int, QLineEdit*> m_edits;
    bool m_visible = false;
};
