#pragma once
// A company database over the sqlite3 C API.
//
// Statements take their values as bound parameters (positional '?'), converted so:
//   null/invalid QVariant -> NULL; bool -> 1 or 0; integers -> INTEGER; double -> REAL;
//   Decimal -> REAL; QDate -> its day number (INTEGER; an invalid date -> NULL);
//   QTime -> text "hh:mm:ss"; QDateTime -> text "yyyy-MM-dd hh:mm:ss"; QString -> UTF-8 text;
//   QByteArray -> BLOB; RawText -> text with exactly those bytes.
// Before a statement is prepared, every quoted 'YYYY-MM-DD' or 'YYYY/MM/DD' literal of a valid
// date in its text is replaced by that date's day number (DayNumber.h). A double-quoted word is
// always a name: an unknown one is an error, never taken as a text.
//
// Values read back are typed by the column's declared type (its first word, without case):
//   DATE                     -> QDate (from a day number, or from 'YYYY-MM-DD' text)
//   LOGICAL, BOOLEAN, BOOL   -> bool (a number other than 0, or text "1", "T", "TRUE", "S",
//                               "SI", "Y", ".T.")
//   anything else, or a column without declared type (an expression) -> by the stored value:
//   INTEGER -> qint64, REAL -> double, TEXT -> QString (DecodeDatabaseText: UTF-8 when valid,
//   else Windows-1252), BLOB -> QByteArray, NULL -> QVariant() (invalid).
// Money columns are declared NUMERIC and read back as double: take them with Decimal::fromVariant,
// which rounds to six places.
//
// SQL functions registered on every connection:
//   dtoc(d)      a date -> 'dd/mm/yyyy'; a date is a day number or a text 'YYYY-MM-DD',
//                'YYYY/MM/DD' (a time after it is ignored), 'dd/mm/yyyy' or 'yyyymmdd'; NULL or
//                an unreadable value -> NULL
//   ctod(t)      'dd/mm/yyyy' (or 'dd/mm/yy', 20yy) -> day number; unreadable -> NULL
//   year(d), month(d), day(d), quarter(d)  -> integers from a date as dtoc reads it
//   concat(a, ...) -> the texts of its arguments joined, a NULL counting as empty text
//
// A failing statement is reported in the warning box (MsgAlert, default title) with the text
//   <what> CR LF CR LF <sqlite error message> " (" <sqlite extended error number> ")"
// where <what> is the caller's errorText (e.g. "Error al insertar Observaciones: "; when it does
// not already end with the statement, CR LF and the statement are appended to it) or, without
// errorText, the statement itself. The call then gives an empty result and LastFailed() is true
// until the next statement. SetShowErrors(false) keeps the box closed (the failure is still kept).
//
// Threads take turns on a connection: each call holds it, and a transaction holds it from the
// call that opens it to the one that ends it, so that a call from another thread waits for the
// whole transaction (and never joins it). Raw use of Handle() holds it through a Use.
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

// Text bound with its exact bytes (for stored values whose bytes matter, such as a cipher).
struct RawText {
    QByteArray bytes;
};
Q_DECLARE_METATYPE(RawText)

// Execute and the queries run every statement of their text in turn ("A; B"), each statement
// taking its share of params in order; QueryRow and QueryValue stop at the first row.
class DataSource {
public:
    // Opens an existing database file for reading and writing; never creates a missing file
    // (nullptr and *error set instead). path may be a stored Windows-style path (".\BASE\x.db"),
    // resolved by ResolvePath.
    static std::unique_ptr<DataSource> Open(const QString& path, QString* error = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    bool Execute(const QString& sql, const QVariantList& params = {}, const QString& errorText = {});
    QList<QVariantList> QueryArray(const QString& sql, const QVariantList& params = {}, const QString& errorText = {});
    QVariantList QueryRow(const QString& sql, const QVariantList& params = {},
                          const QString& errorText = {});  // empty when there is no row
    QVariant QueryValue(const QString& sql, const QVariantList& params = {},
                        const QString& errorText = {});  // invalid when there is no row
    // First column of the first row as its exact stored bytes (text or blob); empty when none.
    QByteArray QueryBytes(const QString& sql, const QVariantList& params = {});

    bool Begin(bool immediate = false);
    bool Commit();
    bool Rollback();
    // Rolls back after a failure without replacing what LastError()/LastFailed() report.
    void RollbackKeepingFailure();
    bool InTransaction() const;

    qint64 LastInsertRowId() const;
    int Changes() const;        // rows changed by the last INSERT/UPDATE/DELETE
    QString LastError() const;  // the sqlite error message of the last failure
    bool LastFailed() const;
    void SetShowErrors(bool show) { m_showErrors = show; }
    bool ShowErrors() const { return m_showErrors; }

    sqlite3* Handle() const { return m_db; }

    // Holds the connection for this thread while it lives (calls of this thread still go in).
    class Use {
    public:
        explicit Use(const DataSource& db);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        const DataSource& m_source;
    };
    QString Path() const { return m_path; }

    // --- building blocks shared with TSQLQuery -------------------------------------------
    // Prepares sql, one statement (with date literals replaced), and binds params; on failure
    // reports it as a failing statement and returns nullptr. The caller steps and finalises the
    // statement (holding a Use where another thread may share the connection).
    sqlite3_stmt* Prepare(const QString& sql, const QVariantList& params, const QString& errorText, bool showErrors);
    // Reports a failed step of a prepared statement and records the failure.
    void ReportFailure(const QString& sql, const QString& errorText, bool showErrors);
    void ClearFailure()
    {
        m_lastFailed = false;
        m_lastError.clear();
    }
    // Records a failure that is not sqlite's own (e.g. a refused optimistic update) and shows it.
    void ReportMessage(const QString& message, bool showErrors);
    // Value of column `col` of the current row, typed as described above.
    static QVariant ColumnValue(sqlite3_stmt* stmt, int col);
    static bool BindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

private:
    class StatementCursor;
    // A statement Execute or a query ran, kept prepared for the next run of the same text (one a
    // document's road runs each time is parsed once per connection); never one in use.
    struct KeptStatement {
        QByteArray text;  // the whole SQL text, date literals replaced
        int offset = 0;   // where the statement starts in it
        int rest = 0;     // where the next statement starts
        sqlite3_stmt* stmt = nullptr;
    };
    explicit DataSource(sqlite3* db, const QString& path);
    bool run(const QString& sql, const QVariantList& params, const QString& errorText,
             const std::function<bool(sqlite3_stmt*)>& onRow);
    // The kept statement of that text and offset, taken out of the cache (nullptr when none).
    sqlite3_stmt* TakeKept(const QByteArray& text, int offset, int* rest);
    // Resets a statement run to its end (or stopped) and keeps it, the most recent first.
    void Keep(KeptStatement kept);

    sqlite3* m_db = nullptr;
    QList<KeptStatement> m_kept;
    QString m_path;
    QString m_lastError;
    bool m_lastFailed = false;
    bool m_showErrors = true;
    mutable std::recursive_mutex m_use;
    mutable bool m_transactionHeld = false;  // m_use is held once more while a transaction is open
};

// The SQL text with every quoted 'YYYY-MM-DD' / 'YYYY/MM/DD' literal of a valid date replaced by
// its day number; other literals, quoted identifiers and comments are left as they are.
QString ReplaceDateLiterals(const QString& sql);
// Number of '?' parameters in SQL text (outside literals, quoted names and comments).
int CountPlaceholders(const QString& sql);
// The warning-box text of a failing statement (see above).
QString FailureText(const QString& sql, const QString& errorText, const QString& dbMessage, int dbCode);
// Declared-type classification used by ColumnValue.
enum class DeclaredKind { Other, Date, Logical };
DeclaredKind ClassifyDeclaredType(const char* declType);
// Whether a text stored in a logical column reads as true ("1", "T", "TRUE", "S", "SI", "Y", ".T.").
bool IsLogicalTrueText(const QString& text);
