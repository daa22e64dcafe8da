#pragma once
// TSQLQuery: a query dataset over a DataSource, with a current row, an edit buffer and
// write-back by row id.
//
// When every column that comes from a table comes from the same one (a plain select, without
// grouping, DISTINCT or compound parts), the rows are updatable: the row id of that table is
// selected alongside them. Open() then reads the row ids, in the statement's order, and the
// values of the first batch of rows; the other rows are read in batches, by row id through the
// same statement, when first asked for (a row changed by someone else before that shows its new
// values; one deleted shows empty values). Long texts and blobs are not kept in memory but read
// again when asked for. Other statements are read whole on Open(). Expression columns
// (dtoc(...), joined texts) are read-only.
//
// Update() writes back only the columns assigned by FieldPut since Edit()/Append(). An edited
// row is written with the optimistic check: inside one transaction the stored values of the
// assigned columns are compared with the values the dataset read; when the row is gone or any of
// them differs the update is refused, nothing is written, the data source reports
//   "Row deleted after the 'Edit' operation, 'Update' canceled"  or
//   "The fields: A, B have changed after the 'Edit' operation, 'Update' canceled"
// in its warning box, Update() returns false and the dataset stays in edit mode (callers Cancel()).
// An appended row is an INSERT of the assigned columns and becomes the last row.
//
// Model() is a Qt item model over the rows: it hands them to views in batches (canFetchMore /
// fetchMore), shows QDate as dd/mm/yyyy and bool as a check state, and is editable through
// setData (each cell edit is an Edit + FieldPut + Update of the row; a refused one reverts).
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DataSource;
class QAbstractItemModel;
class SQLQueryModel;
struct sqlite3_stmt;

class TSQLQuery : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Append };

    TSQLQuery(DataSource* ds, const QString& selectSql, const QVariantList& params = {}, QObject* parent = nullptr);
    ~TSQLQuery() override;

    DataSource* Source() const { return m_ds; }
    QString Sql() const { return m_sql; }
    QVariantList Params() const { return m_params; }
    void SetSql(const QString& sql, const QVariantList& params = {});  // takes effect on Open/Requery
    void SetParams(const QVariantList& params) { m_params = params; }
    // Filter and order laid over the statement (for grids' filter bars and header sorting); they
    // take effect on Open/Requery and keep the rows updatable. condition names the statement's
    // fields and takes every value as a '?' parameter, e.g. "NOMBRE LIKE ? AND IMPORTE > ?";
    // empty clears it. An empty field clears the order.
    void SetFilter(const QString& condition, const QVariantList& params = {});
    void SetOrder(const QString& field, bool descending = false);
    QString Filter() const { return m_filter; }
    QString OrderField() const { return m_orderField; }
    bool OrderDescending() const { return m_orderDescending; }
    void SetShowErrors(bool show) { m_showErrors = show; }
    void SetErrorText(const QString& text) { m_errorText = text; }

    bool Open();  // false (and no rows) when the statement fails
    void Close();
    bool IsOpen() const { return m_open; }
    bool Requery();  // runs the statement again; keeps the row number when possible

    int RecordCount() const;
    bool IsEof() const;  // past the last row (or no rows)
    bool IsBof() const;  // before the first row (or no rows)
    bool GoTop();
    bool GoBottom();
    bool Skip(int n = 1);  // moves n rows; stops at Eof/Bof and returns false there
    int RecNo() const;     // 0-based current row, -1 when none
    bool GoTo(int row);

    QVariant FieldGet(const QString& name) const;  // of the current row or the edit buffer
    QVariant FieldGet(int column) const;
    // Only in edit or append mode. Text put into a column declared DATE ("yyyy-mm-dd", "yyyy/mm/dd"
    // or "dd/mm/yyyy"; blank -> NULL), LOGICAL (as the data source reads logical text) or numeric
    // ("1,234.50") is stored as that type; other values as given.
    void FieldPut(const QString& name, const QVariant& value);
    QVariant Value(int row, int column) const;  // any row, as stored

    bool Edit();
    bool Append();
    bool Update();
    void Cancel();
    bool Delete();  // deletes the current row by its row id

    // State() as the dataset's callers name it; GetState() is the same.
    enum State State() const { return m_state; }
    enum State GetState() const { return m_state; }
    bool InEditMode() const { return m_state != State::Browse; }

    QStringList FieldNames() const { return m_fieldNames; }
    int FieldIndex(const QString& name) const;  // without case; -1 when unknown
    bool IsFieldWritable(int column) const;
    QString TableName() const { return m_table; }
    bool IsUpdatable() const { return !m_table.isEmpty(); }
    qint64 RowId(int row) const;

    QAbstractItemModel* Model();

signals:
    void stateChanged();
    void dataChanged();        // rows reloaded, inserted, deleted or values written
    void rowChanged(int row);  // current row moved

private:
    friend class SQLQueryModel;
    struct Row {
        qint64 rowid = 0;
        bool loaded = false;  // values read (rows over a table are read in batches)
        QVector<QVariant> values;
        QHash<int, size_t> deferred;  // column -> hash of the long value not kept in memory
    };
    struct Column {
        QString name;    // as the statement names it
        QString origin;  // table column it comes from; empty for expressions
        bool writable = false;
        QString declType;  // declared type of the table column, upper case
    };

    void clear();
    bool load(bool keepPosition);
    bool inspect();
    bool loadAll();
    bool loadRowIds();
    QString rowIdsSql(const QString& withId, bool filtered) const;
    QString filtered(const QString& sql) const;  // sql with the filter and order laid over it
    QVariantList allParams() const { return m_params + m_filterParams; }
    void loadLeadingRows();
    void fillRow(Row& row, sqlite3_stmt* stmt) const;
    void ensureLoaded(int row) const;
    QSet<int> loadRows(const QList<int>& rows) const;
    QVariant cell(int row, int column) const;
    QVariant storedValue(qint64 rowid, int column, size_t* hash = nullptr) const;
    bool writeEdit();
    bool writeAppend();
    bool refreshRow(int row);
    void setState(enum State s);
    void setCurrent(int row);
    void refuse(const QString& message);

    DataSource* m_ds;
    QString m_sql;
    QVariantList m_params;
    QString m_filter;
    QVariantList m_filterParams;
    QString m_orderField;
    bool m_orderDescending = false;
    QString m_errorText;
    bool m_showErrors = true;
    bool m_open = false;
    QString m_table;
    QVector<Column> m_columns;
    QStringList m_fieldNames;
    mutable QVector<Row> m_rows;
    QString m_withRowId;  // the statement with the row id as its first column
    int m_current = -1;
    enum State m_state = State::Browse;
    QVector<QVariant> m_buffer;
    QSet<int> m_assigned;
    SQLQueryModel* m_model = nullptr;
    mutable QHash<quint64, QVariant> m_longCache;  // a few long values read on demand
};
