/*
 * Runs a SELECT through SQLite and offers its rows as a cursor with a current row, field access
 * and editing. Loading first inspects the statement: when its columns come from one table and a
 * row id can be added, just the ids are listed, values follow in batches, and writes go to the
 * table by row id. Otherwise the rows are read whole and stay read-only. An edit collects values
 * in a buffer until Update writes them or Cancel or a move drops them. After a load or a write the
 * item model, if one was created, is told along with the signals.
 */
#include "platform/kit/SQLQuery.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <sqlite3.h>

#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/SQLQueryModel.h"

namespace {

constexpr int kLongValueBytes = 4096;  // longer texts and blobs are read on demand
// The cache is not trimmed entry by entry: cell() empties it whole once it holds this many values.
constexpr int kLongCacheSize = 64;
constexpr int kLoadBatch = 256;  // rows whose values are read together
const QString kRowIdName = QStringLiteral("__talmira_rowid__");

QString quoteName(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

size_t hashBytes(sqlite3_stmt* stmt, int col)
{
    // The blob is asked for before its size, the order SQLite wants, since fetching it may convert
    // the value and change the byte count.
    const void* p = sqlite3_column_blob(stmt, col);
    const int n = sqlite3_column_bytes(stmt, col);
    return qHashBits(p, size_t(n), size_t(n));
}

bool isLong(sqlite3_stmt* stmt, int col)
{
    const int type = sqlite3_column_type(stmt, col);
    return (type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_column_bytes(stmt, col) > kLongValueBytes;
}

// The statement's text with string literals blanked, for keyword checks.
QString withoutLiterals(const QString& sql)
{
    // A doubled quote counts as part of the literal, so 'it''s' is blanked as one piece and not as
    // two.
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'"));
    QString s = sql;
    return s.replace(literal, QStringLiteral("''"));
}

// A plain single-select statement, whose rows map one to one onto rows of a table.
bool isPlainSelect(const QString& sql)
{
    static const QRegularExpression start(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    // One of these words anywhere outside a literal, even in a nested select, rules row ids out.
    // The price is small: the rows are then read whole and cannot be written.
    static const QRegularExpression grouped(
        QStringLiteral("\\b(distinct|group\\s+by|union|intersect|except|having)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString s = withoutLiterals(sql);
    return start.match(s).hasMatch() && !grouped.match(s).hasMatch();
}

// "select a, b from t" -> "select <rowid> AS __talmira_rowid__, a, b from t".
QString withRowId(const QString& sql, const QString& rowidExpr)
{
    static const QRegularExpression start(QStringLiteral("^\\s*select\\b"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = start.match(sql);
    return sql.left(m.capturedEnd()) + u' ' + rowidExpr + QStringLiteral(" AS ") + kRowIdName + u',' +
           sql.mid(m.capturedEnd());
}

// The statement without surrounding blanks and trailing semicolons, fit to be nested.
QString statementBody(const QString& sql)
{
    QString s = sql.trimmed();
    // A semicolon inside the parentheses that the callers put around the statement would be a
    // syntax error. The loop also handles several of them with blanks between, as in "select 1 ;
    // ;".
    while (s.endsWith(u';'))
        s = s.chopped(1).trimmed();
    return s;
}

QString fieldList(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << quoteName(f);
    return quoted.join(QStringLiteral(", "));
}

// Text typed into a field, as the value its column's declared type holds.
QVariant typedForColumn(const QString& declType, const QVariant& value)
{
    // Only text is converted; numbers, dates and nulls pass as given, and so does text for a
    // column without a declared type.
    if (value.metaType().id() != QMetaType::QString || declType.isEmpty())
        return value;
    const QString text = value.toString().trimmed();
    switch (ClassifyDeclaredType(declType.toUtf8().constData())) {
    case DeclaredKind::Date: {
        QString compact = text;
        compact.remove(u' ');
        if (compact.isEmpty() || compact == u"//")  // an empty date edit: "  /  /    "
            return QVariant();
        // The first format that fits wins, so "05/03/2024" becomes 5 March 2024. Text that fits
        // none is kept as typed, not turned into null.
        for (const char* format : {"yyyy-MM-dd", "yyyy/MM/dd", "dd/MM/yyyy"}) {
            const QDate d = QDate::fromString(text, QLatin1String(format));
            if (d.isValid())
                return d;
        }
        return value;
    }
    case DeclaredKind::Logical:
        return IsLogicalTrueText(text);
    case DeclaredKind::Other:
        break;
    }
    static const QStringList numeric = {QStringLiteral("INT"),  QStringLiteral("NUM"),  QStringLiteral("DEC"),
                                        QStringLiteral("REAL"), QStringLiteral("FLOA"), QStringLiteral("DOUB")};
    // A part of the type name is enough, so "NUMERIC(10,2)" matches NUM. The test minds case and
    // relies on inspect() having put the declared type in capitals. Text that is not a number
    // stays text.
    const bool isNumeric =
        std::any_of(numeric.begin(), numeric.end(), [&](const QString& n) { return declType.contains(n); });
    if (isNumeric && !text.isEmpty()) {
        bool ok = false;
        const Decimal d = Decimal::fromString(text, &ok);
        if (ok)
            return d.toVariant();
    }
    return value;
}

}  // namespace

// Nothing is prepared or read here; the rows come with Open. A null data source is accepted and
// makes load() fail.
TSQLQuery::TSQLQuery(DataSource* ds, const QString& selectSql, const QVariantList& params, QObject* parent)
    : QObject(parent), m_ds(ds), m_sql(selectSql), m_params(params)
{}

TSQLQuery::~TSQLQuery() = default;

// Only stores the statement. Open or Requery must follow before rows are used again, because
// loadRows() binds m_params to the row-id form built at the last load.
void TSQLQuery::SetSql(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_params = params;
}

void TSQLQuery::SetFilter(const QString& condition, const QVariantList& params)
{
    m_filter = condition.trimmed();
    // The values go when the condition is blank, since the statement then has no marks left to
    // bind them to.
    m_filterParams = m_filter.isEmpty() ? QVariantList() : params;
}

void TSQLQuery::SetOrder(const QString& field, bool descending)
{
    m_orderField = field.trimmed();
    m_orderDescending = descending;
}

QString TSQLQuery::filtered(const QString& sql) const
{
    if (m_filter.isEmpty() && m_orderField.isEmpty())
        return sql;
    // Nesting the statement lets the filter and the order name its result columns, whatever
    // clauses it has itself: "select a from t" ordered by a becomes SELECT * FROM (select a from
    // t) ORDER BY "a".
    QString out = QStringLiteral("SELECT * FROM (") + statementBody(sql) + u')';
    if (!m_filter.isEmpty())
        out += QStringLiteral(" WHERE ") + m_filter;
    if (!m_orderField.isEmpty())
        out += QStringLiteral(" ORDER BY ") + quoteName(m_orderField) +
               (m_orderDescending ? QStringLiteral(" DESC") : QString());
    return out;
}

bool TSQLQuery::Open()
{
    return load(false);
}

// Forgets rows, columns and any edit in progress, but emits nothing and leaves the state alone;
// both callers set Browse and notify afterwards.
void TSQLQuery::clear()
{
    m_rows.clear();
    m_columns.clear();
    m_fieldNames.clear();
    m_table.clear();
    m_withRowId.clear();
    m_longCache.clear();
    m_open = false;
    m_current = -1;
    m_buffer.clear();
    m_assigned.clear();
}

void TSQLQuery::Close()
{
    clear();
    if (m_model)
        m_model->queryReset();
    setState(State::Browse);
    emit dataChanged();
}

bool TSQLQuery::Requery()
{
    return load(true);
}

// Shared by Open and Requery. The model is reset before the signals go out, so slots that look at
// it find the new rows.
bool TSQLQuery::load(bool keepPosition)
{
    const int oldRow = m_current;
    clear();
    setState(State::Browse);
    // The order matters: inspect() decides whether m_table is set, and that chooses between whole
    // rows and row ids. loadRowIds() may still clear m_table when it falls back, which is why it
    // is tested again below.
    bool ok = m_ds && inspect();
    if (ok)
        ok = m_table.isEmpty() ? loadAll() : loadRowIds();
    if (ok && !m_table.isEmpty() && m_filter.isEmpty())
        loadLeadingRows();
    if (ok)
        ensureLoaded(0);  // the first batch (all of a small table) is read with the statement
    // A statement that fails halfway may have left some rows; they are dropped, so a failed load
    // shows none.
    if (!ok)
        m_rows.clear();
    m_open = ok;
    // The position is kept by row number, not by record: row 9 of a list that now has 5 rows
    // becomes row 4, the last.
    if (!m_rows.isEmpty())
        m_current = keepPosition && oldRow >= 0 ? qMin(oldRow, int(m_rows.size()) - 1) : 0;
    if (m_model)
        m_model->queryReset();
    if (m_model && m_current >= 0)
        m_model->ensureShown(m_current);
    emit dataChanged();
    emit rowChanged(m_current);
    return ok;
}

// Prepares the statement once for its columns, and finds the one table its columns come from,
// in which case the rows can be selected by row id.
bool TSQLQuery::inspect()
{
    sqlite3_stmt* stmt = m_ds->Prepare(m_sql, m_params, m_errorText, m_showErrors);
    if (!stmt)
        return false;
    const int n = sqlite3_column_count(stmt);
    QString table;
    bool oneTable = true;
    for (int c = 0; c < n; ++c) {
        Column col;
        col.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        const char* t = sqlite3_column_table_name(stmt, c);
        const char* o = sqlite3_column_origin_name(stmt, c);
        // An expression column has neither name. It does not stop the rest from being of one
        // table, but without an origin it stays read-only.
        if (t && o) {
            const QString tn = QString::fromUtf8(t);
            if (table.isEmpty())
                table = tn;
            else if (tn.compare(table, Qt::CaseInsensitive) != 0)
                oneTable = false;
            col.origin = QString::fromUtf8(o);
            col.declType = QString::fromUtf8(sqlite3_column_decltype(stmt, c)).toUpper();
        }
        m_columns.append(col);
        m_fieldNames.append(col.name);
    }
    sqlite3_finalize(stmt);

    if (oneTable && !table.isEmpty() && isPlainSelect(m_sql)) {
        const QString sql = statementBody(m_sql);
        // Plain rowid is tried first. In a join it can be ambiguous even though the columns come
        // from one table, and then the form with the table's name may work. If neither prepares,
        // m_table stays empty and the rows are read-only.
        for (const QString& expr : {QStringLiteral("rowid"), quoteName(table) + QStringLiteral(".rowid")}) {
            const QString withId = withRowId(sql, expr);
            sqlite3_stmt* probe = m_ds->Prepare(rowIdsSql(withId, false), m_params, {}, false);
            if (probe) {
                sqlite3_finalize(probe);
                m_withRowId = withId;
                m_table = table;
                break;
            }
        }
        // A probe that fails is an expected outcome here, so its failure must not remain as the
        // data source's last one.
        m_ds->ClearFailure();
    }
    for (Column& col : m_columns)
        col.writable = !m_table.isEmpty() && !col.origin.isEmpty();
    return true;
}

QString TSQLQuery::rowIdsSql(const QString& withId, bool filter) const
{
    return QStringLiteral("SELECT ") + kRowIdName + QStringLiteral(" FROM (") + (filter ? filtered(withId) : withId) +
           u')';
}

// Rows of a statement without row ids: every value is read now.
bool TSQLQuery::loadAll()
{
    const QString sql = filtered(m_sql);
    sqlite3_stmt* stmt = m_ds->Prepare(sql, allParams(), m_errorText, m_showErrors);
    if (!stmt)
        return false;
    const int n = int(m_columns.size());
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.loaded = true;
        row.values.resize(n);
        for (int c = 0; c < n; ++c)
            row.values[c] = DataSource::ColumnValue(stmt, c);
        m_rows.append(std::move(row));
    }
    // The loop also ends on an error, and only SQLITE_DONE means that the rows are complete. The
    // report comes before the finalize, while the error is still that of the step.
    if (rc != SQLITE_DONE)
        m_ds->ReportFailure(sql, m_errorText, m_showErrors);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Rows of a statement over one table: only their row ids now, in the statement's order; the
// values are read in batches when first asked for (loadRows).
bool TSQLQuery::loadRowIds()
{
    // Failures are reported with the statement as the caller knows it, not its row-id form.
    const QString shown = filtered(m_sql);
    sqlite3_stmt* stmt = m_ds->Prepare(rowIdsSql(m_withRowId, true), allParams(), {}, false);
    if (!stmt) {
        // Preparing the statement without the row id tells the two cases apart: if this fails too,
        // the fault is in the statement or filter itself and is reported.
        sqlite3_stmt* plain = m_ds->Prepare(shown, allParams(), m_errorText, m_showErrors);
        if (!plain)
            return false;
        // Only the row-id form fails (a filter or order it cannot carry): read-only rows.
        sqlite3_finalize(plain);
        m_table.clear();
        m_withRowId.clear();
        for (Column& col : m_columns)
            col.writable = false;
        return loadAll();
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        row.rowid = sqlite3_column_int64(stmt, 0);
        m_rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE)
        m_ds->ReportFailure(shown, m_errorText, m_showErrors);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// Without a filter, the first batch of rows read through the statement itself, cut short with a
// LIMIT: it stops after them, where a look-up by row id goes through every row the statement
// gives. (Under a filter that keeps few rows the LIMIT would not stop it early, and the look-up
// by row id tests each row more cheaply.) A row whose id is not the one listed at its place
// (changed meanwhile) is left to ensureLoaded.
void TSQLQuery::loadLeadingRows()
{
    const int count = qMin(kLoadBatch, int(m_rows.size()));
    if (count == 0)
        return;
    const QString sql = QStringLiteral("SELECT * FROM (") + filtered(m_withRowId) + QStringLiteral(") LIMIT ?");
    // The LIMIT mark is the last one in the text, so its value goes after those of the statement.
    sqlite3_stmt* stmt = m_ds->Prepare(sql, allParams() << count, m_errorText, m_showErrors);
    if (!stmt)
        return;
    // Both lists are walked in step, and a row is filled only when its id agrees. A skipped row
    // stays unloaded and is read by id later.
    for (int r = 0; r < count && sqlite3_step(stmt) == SQLITE_ROW; ++r)
        if (m_rows[r].rowid == sqlite3_column_int64(stmt, 0))
            fillRow(m_rows[r], stmt);
    sqlite3_finalize(stmt);
}

void TSQLQuery::fillRow(Row& row, sqlite3_stmt* stmt) const
{
    const int n = int(m_columns.size());
    row.values = QVector<QVariant>(n);
    row.deferred.clear();
    row.loaded = true;
    for (int c = 0; c < n; ++c) {
        // Column 0 of the result is the row id, so field c sits at c + 1. A long value of a
        // writable column is left out and only its hash kept: cell() can fetch it from the table,
        // and writeEdit() compares the hash. A long value of a read-only column has no origin to
        // fetch it from, so it is kept whole.
        if (m_columns[c].writable && isLong(stmt, c + 1))
            row.deferred.insert(c, hashBytes(stmt, c + 1));
        else
            row.values[c] = DataSource::ColumnValue(stmt, c + 1);
    }
}

void TSQLQuery::ensureLoaded(int row) const
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].loaded)
        return;
    // Batches start at multiples of kLoadBatch: row 300 gives 300 - 44 = 256, so rows 256 to 511
    // are read, or up to the last one.
    const int first = row - row % kLoadBatch;
    const int last = qMin(first + kLoadBatch, int(m_rows.size()));
    QList<int> rows;
    for (int r = first; r < last; ++r)
        if (!m_rows[r].loaded)
            rows << r;
    loadRows(rows);
}

// Reads the values of the given rows through the statement itself, selected by their row ids.
// Returns the rows found; a row the statement no longer gives (deleted or changed meanwhile)
// keeps empty values.
QSet<int> TSQLQuery::loadRows(const QList<int>& rows) const
{
    QSet<int> found;
    if (rows.isEmpty())
        return found;
    QHash<qint64, int> byRowId;
    QVariantList params = m_params;
    QStringList marks;
    for (int r : rows) {
        byRowId.insert(m_rows[r].rowid, r);
        params << m_rows[r].rowid;
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("SELECT * FROM (") + m_withRowId + QStringLiteral(") WHERE ") + kRowIdName +
                        QStringLiteral(" IN (") + marks.join(u',') + u')';
    const int n = int(m_columns.size());
    // The rows are marked loaded before the query runs. If it fails or leaves a row out, the row
    // keeps empty values of the right count, and the query is not repeated each time a cell is
    // asked for.
    for (int r : rows) {
        Row& row = m_rows[r];
        row.values = QVector<QVariant>(n);
        row.deferred.clear();
        row.loaded = true;
    }
    sqlite3_stmt* stmt = m_ds->Prepare(sql, params, m_errorText, m_showErrors);
    if (!stmt)
        return found;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int r = byRowId.value(sqlite3_column_int64(stmt, 0), -1);
        if (r < 0)
            continue;
        fillRow(m_rows[r], stmt);
        found.insert(r);
    }
    sqlite3_finalize(stmt);
    return found;
}

// ---------------------------------------------------------------------------------------------
// Navigation

int TSQLQuery::RecordCount() const
{
    return int(m_rows.size());
}

bool TSQLQuery::IsEof() const
{
    // With 10 rows, m_current runs from -1 (before the first) to 10 (after the last), and RecNo()
    // gives -1 at both ends. An empty list is at both ends at once.
    return m_rows.isEmpty() || m_current >= int(m_rows.size());
}
bool TSQLQuery::IsBof() const
{
    return m_rows.isEmpty() || m_current < 0;
}

int TSQLQuery::RecNo() const
{
    return m_current >= 0 && m_current < int(m_rows.size()) ? m_current : -1;
}

void TSQLQuery::setCurrent(int row)
{
    // This comes before the test for the same row, so going to the row already current drops an
    // edit too. Update() therefore returns to Browse before it moves.
    if (InEditMode())
        Cancel();  // moving away drops an edit that was not written back
    if (row == m_current)
        return;
    m_current = row;
    if (m_model && row >= 0 && row < int(m_rows.size()))
        m_model->ensureShown(row);
    emit rowChanged(RecNo());
}

bool TSQLQuery::GoTop()
{
    if (m_rows.isEmpty())
        return false;
    setCurrent(0);
    return true;
}

bool TSQLQuery::GoBottom()
{
    if (m_rows.isEmpty())
        return false;
    setCurrent(int(m_rows.size()) - 1);
    return true;
}

bool TSQLQuery::GoTo(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    setCurrent(row);
    return true;
}

bool TSQLQuery::Skip(int n)
{
    if (m_rows.isEmpty())
        return false;
    // Stepping back from an end works by the same sum: with 10 rows, Skip(-1) from 10 lands on 9,
    // and Skip(1) from -1 lands on 0.
    const int target = m_current + n;
    if (target >= int(m_rows.size())) {
        setCurrent(int(m_rows.size()));  // Eof
        return false;
    }
    if (target < 0) {
        setCurrent(-1);  // Bof
        return false;
    }
    setCurrent(target);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Fields

int TSQLQuery::FieldIndex(const QString& name) const
{
    // Where two columns share a name, the first one answers.
    for (int c = 0; c < m_fieldNames.size(); ++c)
        if (m_fieldNames[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool TSQLQuery::IsFieldWritable(int column) const
{
    return column >= 0 && column < m_columns.size() && m_columns[column].writable;
}

qint64 TSQLQuery::RowId(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].rowid : 0;
}

QVariant TSQLQuery::storedValue(qint64 rowid, int column, size_t* hash) const
{
    // Reads the table directly, past the statement. It needs m_table and the column's origin,
    // which hold for deferred values because fillRow() defers only writable columns.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                            .arg(quoteName(m_columns[column].origin), quoteName(m_table));
    sqlite3_stmt* stmt = m_ds->Prepare(sql, {rowid}, {}, m_showErrors);
    if (!stmt)
        return {};
    QVariant v;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        v = DataSource::ColumnValue(stmt, 0);
        if (hash)
            *hash = hashBytes(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return v;
}

QVariant TSQLQuery::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    ensureLoaded(row);
    const Row& r = m_rows[row];
    if (!r.deferred.contains(column))
        return r.values.value(column);
    // The column takes the low 12 bits and the row id those above: row id 5, column 3 gives 20480
    // ^ 3 = 20483. Columns below 4096 therefore do not mix with the row id.
    const quint64 key = (quint64(r.rowid) << 12) ^ quint64(column);
    const auto it = m_longCache.constFind(key);
    if (it != m_longCache.constEnd())
        return *it;
    if (m_longCache.size() >= kLongCacheSize)
        m_longCache.clear();
    const QVariant v = storedValue(r.rowid, column);
    m_longCache.insert(key, v);
    return v;
}

QVariant TSQLQuery::Value(int row, int column) const
{
    return cell(row, column);
}

QVariant TSQLQuery::FieldGet(int column) const
{
    // A value assigned in this edit comes first. Otherwise a new row has nothing stored yet and
    // gives null, while an edited row gives what was read. Outside the rows RecNo() is -1 and
    // cell() gives null.
    if (InEditMode() && m_assigned.contains(column))
        return m_buffer.value(column);
    if (m_state == State::Append)
        return {};
    return cell(RecNo(), column);
}

QVariant TSQLQuery::FieldGet(const QString& name) const
{
    const int c = FieldIndex(name);
    if (c < 0)
        qWarning("TSQLQuery: no field %s", qPrintable(name));
    return c < 0 ? QVariant() : FieldGet(c);
}

void TSQLQuery::FieldPut(const QString& name, const QVariant& value)
{
    const int c = FieldIndex(name);
    if (c < 0 || !InEditMode()) {
        qWarning("TSQLQuery: field %s not assigned (unknown field or not in edit mode)", qPrintable(name));
        return;
    }
    if (m_buffer.size() < m_columns.size())
        m_buffer.resize(m_columns.size());
    // A read-only field can be assigned as well: FieldGet() returns it during the edit, but the
    // write leaves it out.
    m_buffer[c] = typedForColumn(m_columns[c].declType, value);
    m_assigned.insert(c);
}

// ---------------------------------------------------------------------------------------------
// Editing

void TSQLQuery::setState(enum State s)
{
    if (s == m_state)
        return;
    m_state = s;
    emit stateChanged();
}

bool TSQLQuery::Edit()
{
    if (!IsUpdatable() || RecNo() < 0)
        return false;
    // A second call keeps the values assigned so far. During an append the call is refused, so
    // that the new row is not lost.
    if (m_state == State::Edit)
        return true;
    if (m_state == State::Append)
        return false;
    m_buffer = QVector<QVariant>(m_columns.size());
    m_assigned.clear();
    setState(State::Edit);
    return true;
}

bool TSQLQuery::Append()
{
    if (!IsUpdatable())
        return false;
    if (InEditMode())
        Cancel();
    // Only the buffer is prepared. The row joins the list when Update() has inserted it, and the
    // current row does not move until then.
    m_buffer = QVector<QVariant>(m_columns.size());
    m_assigned.clear();
    setState(State::Append);
    return true;
}

void TSQLQuery::Cancel()
{
    m_buffer.clear();
    m_assigned.clear();
    setState(State::Browse);
}

void TSQLQuery::refuse(const QString& message)
{
    m_ds->ReportMessage(message, m_showErrors);
}

bool TSQLQuery::Update()
{
    if (m_state == State::Browse)
        return false;
    const bool appending = m_state == State::Append;
    // When the write fails, the state and the buffer stay as they were, so the caller can correct
    // a value and try again, or cancel.
    if (!(appending ? writeAppend() : writeEdit()))
        return false;
    m_buffer.clear();
    m_assigned.clear();
    setState(State::Browse);
    if (appending)
        setCurrent(int(m_rows.size()) - 1);  // the new row is the last one
    emit dataChanged();
    return true;
}

bool TSQLQuery::writeEdit()
{
    QList<int> cols;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_assigned.contains(c) && m_columns[c].writable)
            cols.append(c);
    // With nothing to write the edit counts as done, and the database is not touched.
    if (cols.isEmpty())
        return true;
    const int row = RecNo();
    ensureLoaded(row);
    const qint64 rowid = m_rows[row].rowid;

    // The check and the update belong in one transaction, so that no other writer can change the
    // row between them. A transaction the caller has already begun is used as it is, and neither
    // committed nor rolled back here.
    const bool ownTransaction = !m_ds->InTransaction();
    if (ownTransaction && !m_ds->Begin(true))
        return false;
    auto fail = [&] {
        if (ownTransaction)
            m_ds->RollbackKeepingFailure();
        return false;
    };

    // Optimistic check: the stored values of the written columns are still those read.
    QStringList origins;
    for (int c : cols)
        origins << m_columns[c].origin;
    const QString check =
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(fieldList(origins), quoteName(m_table));
    sqlite3_stmt* stmt = m_ds->Prepare(check, {rowid}, {}, m_showErrors);
    if (!stmt)
        return fail();
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_ds->ReportFailure(check, {}, m_showErrors);
        sqlite3_finalize(stmt);
        return fail();
    }
    // No row came back, so it was deleted. The statement is finalised and an own transaction
    // rolled back before the message is reported.
    if (rc == SQLITE_DONE) {
        sqlite3_finalize(stmt);
        fail();
        refuse(QStringLiteral("Row deleted after the 'Edit' operation, 'Update' canceled"));
        return false;
    }
    QStringList changed;
    const Row& r = m_rows[row];
    for (int i = 0; i < cols.size(); ++i) {
        const int c = cols[i];
        // A deferred value was never kept, so its hash stands in for it. One that has shrunk to
        // 4096 bytes or fewer no longer counts as long and so counts as changed without hashing.
        const bool same = r.deferred.contains(c) ? isLong(stmt, i) && hashBytes(stmt, i) == r.deferred.value(c)
                                                 : DataSource::ColumnValue(stmt, i) == r.values[c];
        if (!same)
            changed << m_columns[c].name;
    }
    sqlite3_finalize(stmt);
    if (!changed.isEmpty()) {
        fail();
        refuse(QStringLiteral("The fields: %1 have changed after the 'Edit' operation, 'Update' canceled")
                   .arg(changed.join(QStringLiteral(", "))));
        return false;
    }

    QStringList sets;
    QVariantList params;
    for (int c : cols) {
        sets << quoteName(m_columns[c].origin) + QStringLiteral(" = ?");
        params << m_buffer[c];
    }
    // The row id is bound last because its mark stands in the WHERE, after all those of the SET.
    params << rowid;
    const QString update =
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoteName(m_table), sets.join(QStringLiteral(", ")));
    if (!m_ds->Execute(update, params))
        return fail();
    if (ownTransaction && !m_ds->Commit())
        return fail();
    refreshRow(row);
    return true;
}

bool TSQLQuery::writeAppend()
{
    QStringList names;
    QVariantList params;
    for (int c = 0; c < m_columns.size(); ++c) {
        // Columns that were not assigned are left out of the INSERT, so the table's own defaults
        // apply to them; listing them with null would override those.
        if (m_assigned.contains(c) && m_columns[c].writable) {
            names << m_columns[c].origin;
            params << m_buffer[c];
        }
    }
    QString insert;
    if (names.isEmpty()) {
        insert = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_table));
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(quoteName(m_table), fieldList(names), marks.join(QStringLiteral(", ")));
    }
    if (!m_ds->Execute(insert, params))
        return false;
    Row row;
    // Must be read right after the insert, since another insert on the same connection would
    // replace it. The row goes to the end of the list whatever the order in force, and takes its
    // proper place on the next load.
    row.rowid = m_ds->LastInsertRowId();
    m_rows.append(std::move(row));
    const int index = int(m_rows.size()) - 1;
    refreshRow(index);
    if (m_model)
        m_model->rowAppended(index);
    return true;
}

// Reads one row again after a write: through the statement (so that expression columns follow)
// or, when the statement no longer gives the row, its table columns as stored.
bool TSQLQuery::refreshRow(int row)
{
    // A long value cached before the write would otherwise still be shown.
    m_longCache.clear();
    // The row-id form carries no filter, so a row that now falls outside the filter is still
    // found. One that no longer meets the statement's own WHERE is not, and its table columns are
    // read below into the empty values loadRows() has set; expression columns stay empty.
    const bool found = loadRows({row}).contains(row);
    if (!found) {
        Row& r = m_rows[row];
        QStringList origins;
        QList<int> cols;
        for (int c = 0; c < m_columns.size(); ++c) {
            if (m_columns[c].writable) {
                origins << m_columns[c].origin;
                cols << c;
            }
        }
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(fieldList(origins), quoteName(m_table));
        if (sqlite3_stmt* stmt = m_ds->Prepare(sql, {r.rowid}, {}, m_showErrors)) {
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int i = 0; i < cols.size(); ++i) {
                    if (isLong(stmt, i))
                        r.deferred.insert(cols[i], hashBytes(stmt, i));
                    else
                        r.values[cols[i]] = DataSource::ColumnValue(stmt, i);
                }
            }
            sqlite3_finalize(stmt);
        }
    }
    if (m_model)
        m_model->rowUpdated(row);
    return found;
}

bool TSQLQuery::Delete()
{
    const int row = RecNo();
    if (!IsUpdatable() || row < 0)
        return false;
    if (InEditMode())
        Cancel();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteName(m_table));
    if (!m_ds->Execute(sql, {m_rows[row].rowid}))
        return false;
    // The removal is passed to the model so that it happens within the model's own notice to its
    // views. With a model present nothing else removes the row, so rowRemoved() has to run it.
    const auto removeRow = [this, row] {
        m_rows.removeAt(row);
        m_longCache.clear();
    };
    if (m_model)
        m_model->rowRemoved(row, removeRow);
    else
        removeRow();
    // The next row moves up into the same number. Deleting the last of 5 rows, number 4, gives 3,
    // and deleting the only row gives -1.
    m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    if (m_model && m_current >= 0)
        m_model->ensureShown(m_current);
    emit dataChanged();
    // Emitted even when the number is unchanged, because another record now stands there.
    emit rowChanged(m_current);
    return true;
}

QAbstractItemModel* TSQLQuery::Model()
{
    // Made on first demand, so a query used without a view has none; hence the tests of m_model
    // before each notice.
    if (!m_model)
        m_model = new SQLQueryModel(this);
    return m_model;
}
