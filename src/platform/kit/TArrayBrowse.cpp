/*
 * Shows and edits an array of rows through three layers: the array kept by the grid, a model that
 * reads it cell by cell, and a proxy that decides which rows the view sees and in what order. The
 * model holds no copy, so a change of the array has to be announced through it: begin and end
 * calls around an added or removed row, a reset for a new array, dataChanged for values. An edit
 * travels from the delegate through the proxy to setData and on to edited, which runs the handlers
 * and shows the result. Row numbers are array positions, while view indexes belong to the proxy
 * and are translated at the border.
 */
#include "platform/kit/TArrayBrowse.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>

#include "platform/kit/Decimal.h"
#include "platform/kit/FilterHeader.h"

// Reads counts, columns and cells from the grid at each call. The begin functions must run before
// m_rows changes and the end functions after it, or the indexes held by the proxy and the view no
// longer match the array.
class ArrayBrowseModel : public QAbstractTableModel {
public:
    explicit ArrayBrowseModel(TArrayBrowse* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid->RowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_grid->ColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const ArrayColumn& column = m_grid->Column(index.column());
        const QVariant value = m_grid->Cell(index.row(), m_grid->elementOf(index.column()));
        switch (role) {
        case Qt::DisplayRole:
            return CellText(value, column.picture, column.shownDecimals);
        // The raw value rather than its text; lessThan in the proxy compares by this role too.
        case Qt::EditRole:
            return value;
        case Qt::TextAlignmentRole:
            return QVariant(CellAlignment(column, value));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && section < m_grid->ColumnCount()) {
            const ArrayColumn& column = m_grid->Column(section);
            if (role == Qt::ToolTipRole && !column.toolTip.isEmpty())
                return column.toolTip;
            if (role == Qt::TextAlignmentRole && column.headerAlignment)
                return QVariant(column.headerAlignment);
        }
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (orientation == Qt::Vertical)
            return {};  // a plain record selector
        return section < m_grid->ColumnCount() ? m_grid->Column(section).header : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // A column whose editor is None is read-only: without this flag the view opens no editor
        // on it.
        if (index.isValid() && m_grid->Column(index.column()).editor != CellEditor::None)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // Nothing is stored here: edited leaves that to the column's handler or to SetCell. True
        // is returned even when the handler keeps another value or none.
        m_grid->edited(index.row(), index.column(), value);
        return true;
    }
    void beginAppend(int row) { beginInsertRows({}, row, row); }
    void endAppend() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows({}, row, row); }
    void endRemove() { endRemoveRows(); }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void changedAll()
    {
        // An empty grid has no corner cells to name in the signal, so nothing is emitted.
        if (rowCount() && columnCount())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    TArrayBrowse* m_grid;
};

// What the grid shows of the array: the rows that pass the filter bar, in the order of the sort.
class ArrayBrowseProxy : public QSortFilterProxyModel {
public:
    explicit ArrayBrowseProxy(TArrayBrowse* grid) : QSortFilterProxyModel(grid), m_grid(grid)
    {
        setDynamicSortFilter(false);  // rows do not jump while their cells are edited
    }
    QList<ColumnFilter> filters;  // field: the column's number

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override
    {
        // A row must pass every rule; with no rules all rows pass. The field holds the column
        // number as text, "2" for column 2, and elementOf turns it into the element to test.
        for (const ColumnFilter& f : filters) {
            const int column = f.field.toInt();
            if (!FilterAccepts(f, m_grid->Cell(row, m_grid->elementOf(column))))
                return false;
        }
        return true;
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QVariant a = left.data(Qt::EditRole), b = right.data(Qt::EditRole);
        // Empty cells come first in ascending order: empty against 5 is less, while 5 against
        // empty and empty against empty are not. Two empty cells must count as equal for the sort
        // to have a consistent order.
        if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
            return (!a.isValid() || a.isNull()) && b.isValid() && !b.isNull();
        // Compared as numbers, 9 comes before 10; as text it would come after.
        if (IsNumberValue(a) && IsNumberValue(b))
            return Decimal::fromVariant(a) < Decimal::fromVariant(b);
        if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate)
            return a.toDate() < b.toDate();
        // Everything else, mixed types included, is compared by its text without regard to case.
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
    }

private:
    TArrayBrowse* m_grid;
};

// The delegate's lookup takes the view's column numbers as they are: the proxy leaves out and
// reorders rows, not columns. It gives null for a number outside the columns.
TArrayBrowse::TArrayBrowse(QWidget* parent)
    : QTableView(parent), m_model(new ArrayBrowseModel(this)), m_proxy(new ArrayBrowseProxy(this)),
      m_header(new FilterHeader(this)),
      m_delegate(new CellDelegate(
          [this](int c) -> const GridColumn* { return c >= 0 && c < ColumnCount() ? &m_columns[c] : nullptr; }, this))
{
    m_proxy->setSourceModel(m_model);
    setHorizontalHeader(m_header);
    setModel(m_proxy);
    setItemDelegate(m_delegate);
    connect(m_header, &QHeaderView::sectionClicked, this, &TArrayBrowse::SortBy);
    connect(m_header, &FilterHeader::filterEdited, this, [this](int) { applyFilter(); });
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Fast editing: typing in a cell starts its edit.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
}

// The reset comes first because the header takes its sections from the model: a section can be
// hidden or sized only once it exists.
void TArrayBrowse::SetColumns(const QList<ArrayColumn>& columns)
{
    m_columns = columns;
    m_model->reset();
    QList<int> sections;
    for (int c = 0; c < ColumnCount(); ++c)
        sections << c;
    m_header->SetFilterSections(sections);
    for (int c = 0; c < ColumnCount(); ++c)
        setColumnHidden(c, !m_columns[c].visible);
    sizeColumns();
}

// Runs after SetColumns and SetArray, so widths the user dragged are replaced then; appended rows
// and single cell changes leave them alone.
void TArrayBrowse::sizeColumns()
{
    for (int c = 0; c < ColumnCount(); ++c) {
        if (m_columns[c].width > 0)
            setColumnWidth(c, m_columns[c].width);
        else
            resizeColumnToContents(c);
    }
}

// With element -1, column 2 reads element 2 of the row; with element 5 it reads element 5.
int TArrayBrowse::elementOf(int column) const
{
    const int element = m_columns.at(column).element;
    return element >= 0 ? element : column;
}

void TArrayBrowse::SetArray(const QList<QVariantList>& rows)
{
    m_rows = rows;
    m_model->reset();
    sizeColumns();
}

// Any position may be asked for: outside the array, or past the end of a row shorter than the
// others, the value is invalid. That includes the row -1 CurrentRow gives on an empty grid.
QVariant TArrayBrowse::Cell(int row, int element) const
{
    if (row < 0 || row >= RowCount() || element < 0 || element >= m_rows[row].size())
        return {};
    return m_rows[row][element];
}

// A short row is padded up to the element: writing element 4 of a row with two cells appends three
// empty ones and sets the last. Rows outside the array and negative elements are ignored.
void TArrayBrowse::SetCell(int row, int element, const QVariant& value)
{
    if (row < 0 || row >= RowCount() || element < 0)
        return;
    QVariantList& cells = m_rows[row];
    while (cells.size() <= element)
        cells.append(QVariant());
    cells[element] = value;
    // The whole grid is announced, which covers several columns showing the same element.
    m_model->changedAll();
}

void TArrayBrowse::AppendRow(const QVariantList& row)
{
    // The new row's position is the count before the append, so it is read before m_rows grows.
    m_model->beginAppend(RowCount());
    m_rows.append(row);
    m_model->endAppend();
}

void TArrayBrowse::DeleteRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    m_model->beginRemove(row);
    m_rows.removeAt(row);
    m_model->endRemove();
}

// The result is invalid when the filter bar leaves the row out.
QModelIndex TArrayBrowse::shownIndex(int row, int column) const
{
    return m_proxy->mapFromSource(m_model->index(row, column));
}

// The view's current index belongs to the proxy; mapped back it gives the array position, or -1
// when no cell is current.
int TArrayBrowse::CurrentRow() const
{
    const QModelIndex current = m_proxy->mapToSource(currentIndex());
    return RowCount() && current.isValid() ? current.row() : -1;
}

int TArrayBrowse::CurrentColumn() const
{
    return currentIndex().column();
}

void TArrayBrowse::SetCurrent(int row, int column)
{
    setCurrentIndex(shownIndex(row, column));
}

void TArrayBrowse::EditCurrentCell()
{
    if (currentIndex().isValid())
        edit(currentIndex());
}

bool TArrayBrowse::SetEditorText(const QString& text)
{
    return m_delegate->SetEditorText(text);
}

void TArrayBrowse::Refresh()
{
    m_model->changedAll();
    viewport()->update();
}

void TArrayBrowse::edited(int row, int column, const QVariant& value)
{
    // A handler receives only the value and learns the row from CurrentRow, so the edited row has
    // to be current before it runs.
    if (row != CurrentRow())
        SetCurrent(row, column);
    const ArrayColumn& col = m_columns.at(column);
    if (col.postEdit)
        col.postEdit(value);
    else
        SetCell(row, elementOf(column), value);
    if (m_afterEdit)
        m_afterEdit();
    // The handlers may have stored another value, none, or changed other rows. The grid is shown
    // again from the array before listeners hear of the edit.
    m_model->changedAll();
    emit cellEdited(row, column);
}

void TArrayBrowse::SortBy(int column)
{
    if (!m_sortable || column < 0 || column >= ColumnCount())
        return;
    // Decided before m_sortColumn changes, or each click would look like a repeat. Clicks on 2, 2,
    // 2, 4 give ascending, descending, ascending, ascending.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
    m_sortColumn = column;
    const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_proxy->sort(column, order);
    m_header->setSortIndicatorShown(true);
    m_header->setSortIndicator(column, order);
}

void TArrayBrowse::SetFilterBarVisible(bool visible)
{
    m_header->SetFilterBarVisible(visible);
}

bool TArrayBrowse::FilterBarVisible() const
{
    return m_header->FilterBarVisible();
}

QLineEdit* TArrayBrowse::FilterEdit(int column) const
{
    return m_header->EditAt(column);
}

void TArrayBrowse::SetFilterText(int column, const QString& text)
{
    if (QLineEdit* edit = FilterEdit(column)) {
        edit->setText(text);
        // Applied directly, so the rows shown already match the text when the call returns.
        applyFilter();
    }
}

// The first value found in the array decides, whether or not the filter bar shows its row. A
// column without values counts as text.
FilterKind TArrayBrowse::kindOf(int column) const
{
    for (int row = 0; row < RowCount(); ++row) {
        const QVariant value = Cell(row, elementOf(column));
        if (value.isValid() && !value.isNull())
            return FilterKindOf(value);
    }
    return FilterKind::Text;
}

// Rebuilds all the rules from the filter cells; a cell with only blanks gives none. The kinds are
// judged anew each time, so they follow the array's present contents.
void TArrayBrowse::applyFilter()
{
    QList<ColumnFilter> filters;
    for (int c = 0; c < ColumnCount(); ++c) {
        const QLineEdit* edit = FilterEdit(c);
        if (edit && !edit->text().trimmed().isEmpty())
            filters.append({QString::number(c), kindOf(c), edit->text()});
    }
    m_proxy->filters = filters;
    m_proxy->invalidate();
}

int TArrayBrowse::ShownRowCount() const
{
    return m_proxy->rowCount();
}

// With no sort and a filter that leaves rows 4 and 7, position 1 gives 7. A position beyond the
// rows shown gives -1.
int TArrayBrowse::ArrayRowAt(int shownRow) const
{
    return m_proxy->mapToSource(m_proxy->index(shownRow, 0)).row();
}

void TArrayBrowse::keyPressEvent(QKeyEvent* event)
{
    // A key the handler takes neither moves the current cell nor starts an edit.
    if (m_keyHandler && m_keyHandler(event))
        return;
    QTableView::keyPressEvent(event);
}
