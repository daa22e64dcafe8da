#pragma once
// TArrayBrowse: a grid over an array of rows held by the grid. Column k shows element k of each
// row (or the element its column names). Every cell edit that ends with a value (Enter, Tab,
// leaving the cell; not Escape) hands the value to the column's post-edit handler, which stores
// what it wants (SetCell); a column without handler stores the value itself. The grid's
// after-edit handler runs next, and the grid then shows the array as the handlers left it.
// Numbers are edited with the column's picture and handed over as Decimal.
// Optionally a click on a header sorts the rows shown by that column (ascending, then
// descending), and a filter bar keeps the rows whose cells pass its rules (GridFilter.h); both
// only change what is shown: rows keep their positions in the array, and CurrentRow() and every
// row number of this class are positions in the array.
#include <QList>
#include <QTableView>
#include <QVariant>
#include <functional>

#include "platform/kit/GridColumn.h"
#include "platform/kit/GridFilter.h"

class ArrayBrowseModel;
class ArrayBrowseProxy;
class FilterHeader;
class QKeyEvent;
class QLineEdit;

struct ArrayColumn : GridColumn {
    int element = -1;  // element of the row shown; -1: the column's own position
    std::function<void(const QVariant& value)> postEdit;
};

class TArrayBrowse : public QTableView {
    Q_OBJECT
public:
    explicit TArrayBrowse(QWidget* parent = nullptr);

    void SetColumns(const QList<ArrayColumn>& columns);
    int ColumnCount() const { return int(m_columns.size()); }
    const ArrayColumn& Column(int column) const { return m_columns.at(column); }
    // Changing a column's pick list or handlers takes effect at the next edit.
    ArrayColumn& Column(int column) { return m_columns[column]; }

    void SetArray(const QList<QVariantList>& rows);
    const QList<QVariantList>& Array() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()); }
    QVariant Cell(int row, int element) const;
    // Writes an element (no handler runs) and shows it.
    void SetCell(int row, int element, const QVariant& value);
    void AppendRow(const QVariantList& row = {});
    void DeleteRow(int row);

    int CurrentRow() const;  // -1 when the grid has no rows
    int CurrentColumn() const;
    void SetCurrent(int row, int column = 0);
    // Starts editing the current cell.
    void EditCurrentCell();
    // The open cell editor's text is replaced (a picker choosing a code for the cell).
    bool SetEditorText(const QString& text);

    void SetAfterEdit(std::function<void()> afterEdit) { m_afterEdit = std::move(afterEdit); }
    void Refresh();

    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool Sortable() const { return m_sortable; }
    void SortBy(int column);  // as a click on its header
    void SetFilterBarVisible(bool visible);
    bool FilterBarVisible() const;
    QLineEdit* FilterEdit(int column) const;
    // As if the user typed `text` into the column's filter cell and ended the edit.
    void SetFilterText(int column, const QString& text);
    int ShownRowCount() const;           // rows that pass the filter bar
    int ArrayRowAt(int shownRow) const;  // the array position of the n-th row shown

    // Runs first for every key pressed in the grid (not in a cell editor); true takes the key.
    void SetKeyHandler(std::function<bool(QKeyEvent*)> handler) { m_keyHandler = std::move(handler); }

signals:
    void cellEdited(int row, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(QKeyEvent*)> m_keyHandler;
    friend class ArrayBrowseModel;
    friend class ArrayBrowseProxy;
    int elementOf(int column) const;
    void edited(int row, int column, const QVariant& value);

    void applyFilter();
    void sizeColumns();  // a column of width 0 is as wide as its contents
    FilterKind kindOf(int column) const;
    QModelIndex shownIndex(int row, int column) const;

    QList<ArrayColumn> m_columns;
    QList<QVariantList> m_rows;
    ArrayBrowseModel* m_model;
    ArrayBrowseProxy* m_proxy;
    FilterHeader* m_header;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_sortable = false;
    CellDelegate* m_delegate;
    std::function<void()> m_afterEdit;
};
