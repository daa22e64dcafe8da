#pragma once
// TDBBrowse: a data grid over a TSQLQuery (its lazily fetching model).
//  - Columns name the query's fields they show, in their order; fields without a column are
//    not shown (no columns at all: every field, headed by its name).
//  - The filter bar (off at first) holds an edit per column under the headers; ending an edit
//    lays the conditions of all cells over the query (GridFilter.h) and runs it again.
//  - When sorting is on, a click on a header orders the rows by that column, ascending; a
//    further click on the same header reverses the order.
//  - A column without a width of its own is sized to the header and the first rows it holds when
//    a query is set; running the query again (filter, sort, Requery) keeps the widths the
//    columns have then, resized by the user or not.
//  - When editing is on, a cell of a writable column is edited in place and its row is saved
//    when the cell edit ends; Escape cancels the edit. A refused save shows the stored value.
//  - DeleteCurrent() deletes the highlighted row, after the before-delete question agrees.
// The grid's current row and the query's current row follow each other.
#include <QPointer>
#include <QTableView>
#include <functional>

#include "platform/kit/GridColumn.h"
#include "platform/kit/GridFilter.h"

class DBBrowseModel;
class FilterHeader;
class QKeyEvent;
class QLineEdit;
class TSQLQuery;

struct DBColumn : GridColumn {
    QString field;
    FilterKind filter = FilterKind::Auto;  // Auto: judged by the values the column holds
    bool readOnly = false;                 // never edited in place, even when editing is on
};

class TDBBrowse : public QTableView {
    Q_OBJECT
public:
    explicit TDBBrowse(QWidget* parent = nullptr);
    ~TDBBrowse() override;

    void SetQuery(TSQLQuery* query);
    TSQLQuery* Query() const { return m_query; }
    void SetColumns(const QList<DBColumn>& columns);
    int ColumnCount() const { return int(m_columns.size()); }
    const DBColumn& Column(int column) const { return m_columns.at(column); }

    void SetFilterBarVisible(bool visible);
    bool FilterBarVisible() const;
    QLineEdit* FilterEdit(int column) const;
    QString FilterText(int column) const;
    // As if the user typed `text` into the column's filter cell and ended the edit.
    void SetFilterText(int column, const QString& text);
    // Runs the query again with the filter cells and the sort.
    void ApplyFilter();

    void SetSortable(bool sortable) { m_sortable = sortable; }
    bool Sortable() const { return m_sortable; }
    // As a click on the column's header.
    void SortBy(int column);
    int SortColumn() const { return m_sortColumn; }
    bool SortDescending() const { return m_sortDescending; }

    void SetEditable(bool editable);
    bool Editable() const { return m_editable; }
    void SetMultiSelect(bool multi);
    QList<int> SelectedRows() const;

    // Asked before a row is deleted; false keeps it.
    void SetBeforeDelete(std::function<bool()> ask) { m_beforeDelete = std::move(ask); }
    bool DeleteCurrent();

    int RowCount() const;    // rows the grid holds (after its filter bar)
    int CurrentRow() const;  // -1 when none
    void SetCurrentRow(int row);

    // Runs first for every key pressed in the grid (not in a cell editor); true takes the key.
    void SetKeyHandler(std::function<bool(QKeyEvent*)> handler) { m_keyHandler = std::move(handler); }

signals:
    void filterApplied();  // the filter bar or the sort ran the query again
    void currentRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(QKeyEvent*)> m_keyHandler;
    friend class DBBrowseModel;
    const DBColumn* columnOfField(int sourceColumn) const;
    int sourceColumnOf(int column) const;
    FilterKind kindOf(int column);
    void layoutColumns();
    void keepWidths();
    void queryRowChanged(int row);

    QPointer<TSQLQuery> m_query;
    QList<DBColumn> m_columns;
    QList<DBColumn> m_fieldColumns;  // by source column: the column showing it, or a hidden one
    QList<bool> m_fieldShown;
    QStringList m_laidFields;      // the query's fields when the columns were last laid out
    QHash<QString, int> m_widths;  // widths kept across a reset of the rows, by field
    bool m_settingQuery = false;
    QHash<int, FilterKind> m_kinds;  // judged kinds, by column
    QVariantList m_filterParams;     // values of the filter last laid over the query
    DBBrowseModel* m_model;
    FilterHeader* m_header;
    CellDelegate* m_delegate;
    std::function<bool()> m_beforeDelete;
    int m_sortColumn = -1;
    bool m_sortDescending = false;
    bool m_sortable = false;
    bool m_editable = false;
    bool m_following = false;
};
