/*
 * Shows the rows of a TSQLQuery through a proxy over the query's model, and turns filter cells and
 * header clicks into a filter or order on the query followed by a requery. Two numberings meet
 * here: a grid column is a position in m_columns, a source column is a field's position in the
 * query. sourceColumnOf leads from the first to the second, and layoutColumns rebuilds the
 * descriptions by field when the query, the columns, the editability or the model's contents are
 * replaced. The current row is passed both ways between grid and query, with m_following stopping
 * the echo.
 */
#include "platform/kit/TDBBrowse.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/kit/FilterHeader.h"
#include "platform/kit/SQLQuery.h"

namespace {

// Rows a column is sized by when it has no width of its own: a screenful and some more. All the
// rows handed out (a batch of hundreds) would cost more than the rest of a page's opening.
constexpr int kSizingRows = 48;

}  // namespace

// The query's model as the grid shows it: values by the columns' pictures, the columns' headers,
// and editing only where the grid allows it.
class DBBrowseModel : public QIdentityProxyModel {
public:
    explicit DBBrowseModel(TDBBrowse* grid) : QIdentityProxyModel(grid), m_grid(grid) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        const DBColumn* column = m_grid->columnOfField(index.column());
        // Only text and alignment are worked out here; the other roles, the value to edit among
        // them, pass through from the query's model.
        if (!column || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return QIdentityProxyModel::data(index, role);
        // The picture needs the raw value, so the edit role is read even to build the text shown.
        const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
        if (value.metaType().id() == QMetaType::Bool)
            return QIdentityProxyModel::data(index, role);
        if (role == Qt::TextAlignmentRole)
            return QVariant(CellAlignment(*column, value));
        if (column->picture.isEmpty() && value.metaType().id() == QMetaType::QString)
            return QIdentityProxyModel::data(index, role);  // long texts come shortened
        return CellText(value, column->picture);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            if (const DBColumn* column = m_grid->columnOfField(section); column && !column->header.isEmpty())
                return column->header;
        }
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString();  // a plain record selector
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        const DBColumn* column = m_grid->columnOfField(index.column());
        // Flags are only taken away, so a cell the query's model does not let be edited stays that
        // way. The check flag goes too, since a check box is changed without opening an editor.
        if (!m_grid->Editable() || !column || column->readOnly)
            f &= ~(Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        return f;
    }

private:
    TDBBrowse* m_grid;
};

TDBBrowse::TDBBrowse(QWidget* parent)
    : QTableView(parent), m_model(new DBBrowseModel(this)), m_header(new FilterHeader(this)),
      m_delegate(new CellDelegate(
          [this](int source) -> const GridColumn* {
              // A column whose editor is None is passed on as no column at all, which is how
              // layoutColumns leaves dates to the default editor.
              const DBColumn* column = columnOfField(source);
              return column && column->editor != CellEditor::None ? column : nullptr;
          },
          this))
{
    setHorizontalHeader(m_header);
    setItemDelegate(m_delegate);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
    m_header->setResizeContentsPrecision(kSizingRows);  // the rows a column is sized by
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) {
        // The header reports a source column while SortBy takes a grid column. If column 0 shows
        // field 3, a click on section 3 sorts by column 0; without columns both numbers are the
        // same.
        for (int c = 0; c < ColumnCount(); ++c)
            if (sourceColumnOf(c) == logical)
                SortBy(c);
        if (m_columns.isEmpty())
            SortBy(logical);
    });
    connect(m_header, &FilterHeader::filterEdited, this, [this](int) { ApplyFilter(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &FilterHeader::PlaceEdits,
            Qt::QueuedConnection);
    // setModel creates the selection model, so the connection to it below has to come afterwards.
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TDBBrowse::keepWidths);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // SetQuery does its own layout once the old widths are gone; one made during its reset
        // would still use them.
        if (!m_settingQuery)
            layoutColumns();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // While the grid follows the query, queryRowChanged emits the signal itself; going on
        // would send the query back to its own row and emit twice.
        if (m_following || !m_query)
            return;
        // In edit mode the query stays on the row being edited while the grid's current row may
        // move.
        if (current.isValid() && !m_query->InEditMode())
            m_query->GoTo(current.row());
        emit currentRowChanged(current.row());
    });
}

TDBBrowse::~TDBBrowse() = default;

void TDBBrowse::SetQuery(TSQLQuery* query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    m_kinds.clear();
    m_filterParams.clear();
    m_settingQuery = true;
    // Changing the source resets the model, and keepWidths then stores the widths of the old
    // query's fields. They can therefore be cleared only after this call.
    m_model->setSourceModel(query ? query->Model() : nullptr);
    m_settingQuery = false;
    m_widths.clear();  // a new query: its columns are sized by what it holds
    if (query)
        connect(query, &TSQLQuery::rowChanged, this, &TDBBrowse::queryRowChanged);
    layoutColumns();
    if (query)
        queryRowChanged(query->RecNo());
}

// The kinds are remembered by grid column number, so they lose their meaning when the columns
// change. Widths are forgotten too, and the new columns are sized afresh.
void TDBBrowse::SetColumns(const QList<DBColumn>& columns)
{
    m_columns = columns;
    m_kinds.clear();
    m_widths.clear();
    layoutColumns();
}

// Gives -1 for a column that has no field in the query; callers skip such a column.
int TDBBrowse::sourceColumnOf(int column) const
{
    if (!m_query || column < 0)
        return -1;
    if (m_columns.isEmpty())
        return column < m_query->FieldNames().size() ? column : -1;
    return column < ColumnCount() ? m_query->FieldIndex(m_columns[column].field) : -1;
}

// The pointer leads into m_fieldColumns and holds only until the next layoutColumns.
const DBColumn* TDBBrowse::columnOfField(int sourceColumn) const
{
    if (sourceColumn < 0 || sourceColumn >= m_fieldColumns.size())
        return nullptr;
    return &m_fieldColumns[sourceColumn];
}

// Before the rows are reset the header still holds the sections of the fields last laid out:
// their widths are kept for the same fields after the reset.
void TDBBrowse::keepWidths()
{
    // Hidden sections are left out: their width reads as 0, and keeping it would bring the field
    // back with no width.
    for (int f = 0; f < m_laidFields.size() && f < m_fieldShown.size(); ++f)
        if (m_fieldShown[f])
            m_widths.insert(m_laidFields[f], columnWidth(f));
}

// Maps the columns onto the query's fields: hides the fields no column shows, puts the others
// in the columns' order and gives the filter bar an edit per shown column.
void TDBBrowse::layoutColumns()
{
    m_fieldColumns.clear();
    m_fieldShown.clear();
    const QStringList fields = m_query ? m_query->FieldNames() : QStringList();
    // A requery with the same fields keeps the widths the user set; another list of fields drops
    // them.
    if (fields != m_laidFields)
        m_widths.clear();
    m_laidFields = fields;
    // Each field starts as a plain column under its own name, visible only when the grid was given
    // no columns. The loop below puts the given columns over these.
    for (int f = 0; f < fields.size(); ++f) {
        DBColumn column;
        column.field = fields[f];
        column.header = fields[f];
        m_fieldColumns.append(column);
        m_fieldShown.append(m_columns.isEmpty());
    }
    QList<int> order;  // source columns in the order shown
    for (int c = 0; c < (m_columns.isEmpty() ? int(fields.size()) : ColumnCount()); ++c) {
        const int source = sourceColumnOf(c);
        if (source < 0)
            continue;
        if (!m_columns.isEmpty()) {
            m_fieldColumns[source] = m_columns[c];
            m_fieldShown[source] = m_columns[c].visible;
        }
        DBColumn& shown = m_fieldColumns[source];
        // The editor is chosen in the copy held by field, leaving m_columns as given. A later
        // layout with editing off therefore starts again from None.
        if (m_editable && !shown.readOnly && shown.editor == CellEditor::None) {
            const FilterKind kind = kindOf(c);
            shown.editor = kind == FilterKind::Number ? CellEditor::Number
                           : kind == FilterKind::Text ? CellEditor::Text
                                                      : CellEditor::None;  // dates: the default editor
        }
        order.append(source);
    }
    QHeaderView* header = horizontalHeader();
    for (int f = 0; f < fields.size(); ++f)
        setColumnHidden(f, !m_fieldShown[f]);
    for (int visual = 0; visual < order.size(); ++visual) {
        // Positions are filled from the left, and the visual index is read anew because earlier
        // moves shift the sections. For fields 0, 1, 2 and order 2, 0 the first move gives 2, 0,
        // 1, and the second finds 0 already in place.
        const int from = header->visualIndex(order[visual]);
        if (from != visual)
            header->moveSection(from, visual);
    }
    for (int source : order) {
        // The column's own width wins, then the width kept from before the reset, then the
        // contents.
        if (m_fieldColumns[source].width > 0)
            setColumnWidth(source, m_fieldColumns[source].width);
        else if (const auto kept = m_widths.constFind(fields[source]); kept != m_widths.constEnd())
            setColumnWidth(source, *kept);
        else
            resizeColumnToContents(source);
    }
    m_header->SetFilterSections(order);
    if (m_sortColumn >= 0 && sourceColumnOf(m_sortColumn) >= 0) {
        m_header->setSortIndicatorShown(true);
        m_header->setSortIndicator(sourceColumnOf(m_sortColumn),
                                   m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

// A kind set on the column comes first, then one judged earlier, then the first value in up to 64
// rows. Remembering matters after a filter that leaves no rows: a number column would otherwise be
// taken as text next time, and its condition would change.
FilterKind TDBBrowse::kindOf(int column)
{
    if (!m_columns.isEmpty() && column < ColumnCount() && m_columns[column].filter != FilterKind::Auto)
        return m_columns[column].filter;
    if (const auto known = m_kinds.find(column); known != m_kinds.end())
        return *known;
    const int source = sourceColumnOf(column);
    if (!m_query || source < 0)
        return FilterKind::Text;
    // The first rows that hold a value tell; a column empty in all of them is taken as text.
    const int rows = qMin(m_query->RecordCount(), 64);
    for (int row = 0; row < rows; ++row) {
        const QVariant value = m_query->Value(row, source);
        if (value.isValid() && !value.isNull())
            return m_kinds[column] = FilterKindOf(value);
    }
    return FilterKind::Text;  // not judged yet: no value to judge by
}

void TDBBrowse::SetFilterBarVisible(bool visible)
{
    m_header->SetFilterBarVisible(visible);
}

bool TDBBrowse::FilterBarVisible() const
{
    return m_header->FilterBarVisible();
}

QLineEdit* TDBBrowse::FilterEdit(int column) const
{
    const int count = m_columns.isEmpty() && m_query ? int(m_query->FieldNames().size()) : ColumnCount();
    if (column < 0 || column >= count || !m_query)
        return nullptr;
    // The header keeps its edits by source column, so the grid column is translated first.
    return m_header->EditAt(m_columns.isEmpty() ? column : m_query->FieldIndex(m_columns[column].field));
}

QString TDBBrowse::FilterText(int column) const
{
    QLineEdit* edit = FilterEdit(column);
    return edit ? edit->text() : QString();
}

void TDBBrowse::SetFilterText(int column, const QString& text)
{
    if (QLineEdit* edit = FilterEdit(column)) {
        edit->setText(text);
        ApplyFilter();
    }
}

// Gathers the rules of all non-blank cells into one condition, skipping columns without a field,
// and runs the query again only if that condition differs from the current one.
void TDBBrowse::ApplyFilter()
{
    if (!m_query)
        return;
    QList<ColumnFilter> filters;
    const QStringList fields = m_query->FieldNames();
    const int count = m_columns.isEmpty() ? int(fields.size()) : ColumnCount();
    for (int c = 0; c < count; ++c) {
        const QString text = FilterText(c).trimmed();
        const int source = sourceColumnOf(c);
        if (text.isEmpty() || source < 0)
            continue;
        filters.append({fields[source], kindOf(c), text});
    }
    const SqlStatement condition = GridFilterCondition(filters);
    // Both parts are compared, since the same SQL with another parameter is another filter.
    if (condition.sql == m_query->Filter() && condition.params == m_filterParams)
        return;  // the cells say what they said when the query last ran
    m_filterParams = condition.params;
    m_query->SetFilter(condition.sql, condition.params);
    m_query->Requery();
    emit filterApplied();
}

void TDBBrowse::SortBy(int column)
{
    const int source = sourceColumnOf(column);
    if (!m_sortable || !m_query || source < 0)
        return;
    // A repeated sort on the same column turns the direction; another column starts ascending.
    // Both members are set before the requery, so a layout made at the model's reset draws the
    // right arrow.
    m_sortDescending = column == m_sortColumn ? !m_sortDescending : false;
    m_sortColumn = column;
    m_query->SetOrder(m_query->FieldNames().at(source), m_sortDescending);
    m_query->Requery();
    emit filterApplied();
}

void TDBBrowse::SetMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> TDBBrowse::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model does not promise rows in order; callers get them ascending.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TDBBrowse::DeleteCurrent()
{
    // The row is taken before the handler is asked, and the query moves only once the handler
    // agrees. GoTo is needed because the query may stand on another row than the grid.
    const int row = CurrentRow();
    if (!m_query || row < 0)
        return false;
    if (m_beforeDelete && !m_beforeDelete())
        return false;
    if (!m_query->GoTo(row))
        return false;
    return m_query->Delete();
}

int TDBBrowse::RowCount() const
{
    return m_query ? m_query->RecordCount() : 0;
}

int TDBBrowse::CurrentRow() const
{
    if (!m_query || !m_query->RecordCount())
        return -1;
    const QModelIndex current = currentIndex();
    // The grid's own current row comes first; it can differ from the query's during an edit. With
    // no current cell the query's row is given.
    return current.isValid() ? current.row() : m_query->RecNo();
}

void TDBBrowse::SetCurrentRow(int row)
{
    // Only the query is moved here; the grid follows through its rowChanged signal.
    if (m_query)
        m_query->GoTo(row);
}

void TDBBrowse::queryRowChanged(int row)
{
    // Ignores a row the model has not handed out, and one that is already current, which ends the
    // round trip after the user moved in the grid.
    if (row < 0 || row >= m_model->rowCount() || currentIndex().row() == row)
        return;
    // The user's column is kept across rows; if there is none or it is hidden, the leftmost
    // section is taken.
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0 || isColumnHidden(column))
        column = horizontalHeader()->logicalIndex(0);
    m_following = true;
    setCurrentIndex(m_model->index(row, qMax(0, column)));
    m_following = false;
    emit currentRowChanged(row);
}

void TDBBrowse::SetEditable(bool editable)
{
    m_editable = editable;
    // Default editors are chosen only while editing is allowed, so the layout has to be made
    // again.
    layoutColumns();
}

void TDBBrowse::keyPressEvent(QKeyEvent* event)
{
    // A key the handler takes does not reach the table, so it neither moves the current row nor
    // starts an edit.
    if (m_keyHandler && m_keyHandler(event))
        return;
    QTableView::keyPressEvent(event);
}
