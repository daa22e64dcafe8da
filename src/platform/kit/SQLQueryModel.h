#pragma once
// Qt item model over a TSQLQuery (TSQLQuery::Model()). Rows are handed to views in batches
// through canFetchMore/fetchMore, so a grid over tens of thousands of rows builds only what it
// shows; the current row of the query is always among the rows handed out.
#include <QAbstractTableModel>
#include <functional>

class TSQLQuery;

class SQLQueryModel : public QAbstractTableModel {
public:
    static constexpr int kBatch = 256;
    static constexpr int kPreviewChars = 256;  // long texts show their beginning

    explicit SQLQueryModel(TSQLQuery* query);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Called by the query.
    void queryReset();
    void rowAppended(int row);
    void rowRemoved(int row, const std::function<void()>& removeFromQuery);
    void rowUpdated(int row);
    void ensureShown(int row);

private:
    TSQLQuery* m_query;
    int m_shown = 0;
};
