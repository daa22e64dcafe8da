/*
 * Presents the rows of a TSQLQuery as a flat Qt table. Cell values are read from the query on each
 * request; the model's own state is m_shown, the number of leading rows views have been told
 * about. That count starts at one batch, grows through fetchMore(), ensureShown() and
 * rowAppended(), and must change only between the matching begin and end calls, or views lose step
 * with the rows.
 */
#include "platform/kit/SQLQueryModel.h"

#include <QDate>

#include "platform/kit/SQLQuery.h"

SQLQueryModel::SQLQueryModel(TSQLQuery* query) : QAbstractTableModel(query), m_query(query)
{
    m_shown = qMin(kBatch, m_query->RecordCount());
}

int SQLQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

int SQLQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_query->FieldNames().size());
}

QVariant SQLQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    const QVariant v = m_query->Value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        // A bool gets no text, since CheckStateRole already draws it as a check box.
        if (v.metaType().id() == QMetaType::Bool)
            return {};
        if (v.metaType().id() == QMetaType::QString) {
            const QString s = v.toString();
            return s.size() > kPreviewChars ? s.left(kPreviewChars) + QStringLiteral("…") : s;
        }
        return v;
    // Gives the whole value, not the shortened preview, so that an editor does not write cut text
    // back.
    case Qt::EditRole:
        return v;
    case Qt::CheckStateRole:
        if (v.metaType().id() == QMetaType::Bool)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: {
        const int id = v.metaType().id();
        if (id == QMetaType::Double || id == QMetaType::LongLong || id == QMetaType::Int)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default:
        return {};
    }
}

QVariant SQLQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        const QStringList names = m_query->FieldNames();
        return section >= 0 && section < names.size() ? QVariant(names[section]) : QVariant();
    }
    return section + 1;
}

Qt::ItemFlags SQLQueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_query->IsFieldWritable(index.column())) {
        f |= Qt::ItemIsEditable;
        // Tests the cell's value, not its column, so an empty value in a logical column gets no
        // check box.
        if (m_query->Value(index.row(), index.column()).metaType().id() == QMetaType::Bool)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

bool SQLQueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_query->IsFieldWritable(index.column()))
        return false;
    QVariant v = value;
    // Qt::Checked is 2, so the comparison turns the check state into a real bool before
    // FieldPut().
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    // The edit goes through the query's current row, so changing a cell also moves that row.
    if (!m_query->GoTo(index.row()) || !m_query->Edit())
        return false;
    m_query->FieldPut(m_query->FieldNames().at(index.column()), v);
    if (!m_query->Update()) {
        // A refused Update() leaves the query in edit mode; Cancel() ends it, and the signal makes
        // views read the cell again.
        m_query->Cancel();
        emit dataChanged(index, index);
        return false;
    }
    return true;
}

bool SQLQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_shown < m_query->RecordCount();
}

void SQLQueryModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    const int target = qMin(m_shown + kBatch, m_query->RecordCount());
    if (target <= m_shown)
        return;
    beginInsertRows({}, m_shown, target - 1);
    m_shown = target;
    endInsertRows();
}

void SQLQueryModel::queryReset()
{
    beginResetModel();
    // Counts the query's rows here, so they must already be the reloaded ones.
    m_shown = qMin(kBatch, m_query->RecordCount());
    endResetModel();
}

void SQLQueryModel::rowAppended(int row)
{
    // With 40 rows shown, only a new row 40 continues them without a gap.
    if (row != m_shown)
        return;  // beyond the rows handed out: a later fetch brings it
    beginInsertRows({}, row, row);
    ++m_shown;
    endInsertRows();
}

void SQLQueryModel::rowRemoved(int row, const std::function<void()>& removeFromQuery)
{
    if (row >= m_shown) {
        removeFromQuery();
        return;
    }
    beginRemoveRows({}, row, row);
    // Must run between begin and end, since views may still read the old row when the removal is
    // announced.
    removeFromQuery();
    --m_shown;
    endRemoveRows();
}

void SQLQueryModel::rowUpdated(int row)
{
    if (row < m_shown)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void SQLQueryModel::ensureShown(int row)
{
    // With 50 of 300 rows shown, row 120 gives target 121 and inserts rows 50 to 120.
    const int target = qMin(row + 1, m_query->RecordCount());
    if (target <= m_shown)
        return;
    beginInsertRows({}, m_shown, target - 1);
    m_shown = target;
    endInsertRows();
}
