/*
 * Runs SQL on one SQLite connection and converts values between Qt types and stored ones, dates
 * being kept as day numbers. The query methods go through run, which takes the lock, clears the
 * last failure and steps each statement a StatementCursor prepares and binds; they differ in what
 * they do with a row. Date literals become day numbers before SQLite sees the text, and on
 * reading, a column's declared type tells which numbers are dates or logicals. Use guards the
 * shared state, and an open transaction keeps the lock with its thread until it ends.
 */
#include "platform/kit/DataSource.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTime>
#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <type_traits>

#include "platform/kit/DayNumber.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/GridFilter.h"
#include "platform/kit/KeptJournalVfs.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/TextCodec.h"

Q_LOGGING_CATEGORY(lcDataSource, "talmira.datasource")

// ---------------------------------------------------------------------------------------------
// Date literals

namespace {

// 'YYYY-MM-DD' or 'YYYY/MM/DD' (one separator kind) as a valid date; else an invalid one.
QDate literalDate(QStringView s)
{
    // The length is tested first, so the indexes below exist. Comparing s[7] with s[4] refuses
    // mixed separators such as '2024-01/31'.
    if (s.size() != 10 || (s[4] != u'-' && s[4] != u'/') || s[7] != s[4])
        return {};
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s[i].isDigit())
            return {};
    // The shape alone is not enough: '2024-02-30' gives an invalid QDate here, which callers take
    // as "not a date".
    return QDate(s.mid(0, 4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
}

}  // namespace

namespace {

// Text is the one kind in which a "?" is a placeholder, and String the one kind that can hold a
// date literal.
enum class SqlPiece { Text, String, Name, Comment };

// Splits SQL text into string literals ('' inside them standing for one quote), quoted names,
// comments and the plain text between them, in order.
void scanSql(const QString& sql, const std::function<void(SqlPiece, QStringView)>& visit)
{
    const QStringView all(sql);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    qsizetype textStart = 0;
    // Hands over the plain text gathered since the last piece, then the piece itself, so that the
    // pieces joined in order give the SQL text back unchanged.
    auto piece = [&](SqlPiece kind, qsizetype from, qsizetype to) {
        if (textStart < from)
            visit(SqlPiece::Text, all.mid(textStart, from - textStart));
        visit(kind, all.mid(from, to - from));
        textStart = to;
    };
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = -1;
        SqlPiece kind = SqlPiece::Text;
        if (c == u'\'') {
            j = i + 1;
            // Stops at a quote that no second quote follows and steps over a doubled one as a
            // pair: in 'it''s' the two inner quotes are skipped together and the last one ends the
            // literal. An unterminated literal runs to the end of the text.
            while (j < n && !(sql[j] == u'\'' && !(j + 1 < n && sql[j + 1] == u'\'')))
                j += sql[j] == u'\'' ? 2 : 1;
            j = qMin(j + 1, n);
            kind = SqlPiece::String;
        } else if (c == u'"' || c == u'`' || c == u'[') {
            j = sql.indexOf(c == u'[' ? QChar(u']') : c, i + 1);
            j = j < 0 ? n : j + 1;
            kind = SqlPiece::Name;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The line feed is left out of the comment and begins the next piece of plain text.
            j = sql.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            kind = SqlPiece::Comment;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            kind = SqlPiece::Comment;
        }
        if (j < 0) {
            ++i;
            continue;
        }
        piece(kind, i, j);
        i = j;
    }
    if (textStart < n)
        visit(SqlPiece::Text, all.mid(textStart));
}

}  // namespace

// Goes by the form of the literal, not by the column it is compared with: a string of the form
// 'YYYY-MM-DD' that is a valid date becomes a number wherever it stands. Text that must stay text
// can be passed as a parameter, which is not rewritten.
QString ReplaceDateLiterals(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    scanSql(sql, [&](SqlPiece kind, QStringView piece) {
        // The closing quote is checked because scanSql also gives an unterminated literal as a
        // String, down to a lone quote of size 1.
        const QDate d = kind == SqlPiece::String && piece.size() >= 2 && piece.endsWith(u'\'')
                            ? literalDate(piece.mid(1, piece.size() - 2))
                            : QDate();
        if (d.isValid())
            out += QString::number(DateToDayNumber(d));
        else
            out += piece;
    });
    return out;
}

// Goes through scanSql so that a "?" in a literal, a quoted name or a comment is not counted:
// "select '?' where a = ?" gives 1.
int CountPlaceholders(const QString& sql)
{
    int count = 0;
    scanSql(sql, [&](SqlPiece kind, QStringView piece) {
        if (kind == SqlPiece::Text)
            count += int(piece.count(u'?'));
    });
    return count;
}

// Puts the caller's text before the SQL, unless that text already ends with the SQL, which would
// then show twice. The database message and its code follow after an empty line.
QString FailureText(const QString& sql, const QString& errorText, const QString& dbMessage, int dbCode)
{
    QString what;
    if (errorText.isEmpty())
        what = sql;
    else if (errorText.endsWith(sql) && !sql.isEmpty())
        what = errorText;
    else
        what = errorText + QStringLiteral("\r\n") + sql;
    return what + QStringLiteral("\r\n\r\n") + dbMessage + QStringLiteral(" (") + QString::number(dbCode) + u')';
}

DeclaredKind ClassifyDeclaredType(const char* declType)
{
    if (!declType)
        return DeclaredKind::Other;
    // The first word, upper case (called for every value read: no allocation).
    while (*declType == ' ' || *declType == '\t')
        ++declType;
    // Seven letters and the terminator, just enough for LOGICAL and BOOLEAN. A longer first word
    // cannot be one of the known types: DATETIME fails at its eighth letter and is Other, so it is
    // not read as a day number.
    char word[8];
    int n = 0;
    for (; declType[n] && declType[n] != ' ' && declType[n] != '(' && declType[n] != '\t'; ++n) {
        if (n == int(sizeof word) - 1)
            return DeclaredKind::Other;
        word[n] = char(std::toupper(static_cast<unsigned char>(declType[n])));
    }
    word[n] = '\0';
    if (std::strcmp(word, "DATE") == 0)
        return DeclaredKind::Date;
    if (std::strcmp(word, "LOGICAL") == 0 || std::strcmp(word, "BOOLEAN") == 0 || std::strcmp(word, "BOOL") == 0)
        return DeclaredKind::Logical;
    return DeclaredKind::Other;
}

// ---------------------------------------------------------------------------------------------
// SQL functions

namespace {

QString valueText(sqlite3_value* v)
{
    // The text is asked for before its length, because the call may convert the value and the byte
    // count is that of the converted text. A NULL gives a null pointer and so a null string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? DecodeDatabaseText(QByteArray(p, sqlite3_value_bytes(v))) : QString();
}

// A stored day number as a date. One outside the years 1 to 9999 (a damaged row: 1e300, the
// largest integer) reads as no date, and the log says where it was found.
template <typename Number>
QDate StoredDate(Number dayNumber, const char* where)
{
    QDate d;
    QString text;
    if constexpr (std::is_floating_point_v<Number>) {
        d = DayNumberValueToDate(dayNumber);
        // 17 significant digits identify a double exactly, so the log shows the stored number and
        // not a rounded one.
        text = QString::number(dayNumber, 'g', 17);
    } else {
        d = DayNumberToDate(dayNumber);
        text = QString::number(dayNumber);
    }
    if (!d.isValid())
        qCWarning(lcDataSource).noquote() << "Fecha fuera de rango leída como vacía en" << where << ":" << text;
    return d;
}

// A day number, or date text: 'YYYY-MM-DD' / 'YYYY/MM/DD' (a time after it is ignored),
// 'dd/mm/yyyy', 'yyyymmdd' or the day number as text.
QDate valueDate(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return StoredDate(sqlite3_value_int64(v), "dtoc");
    case SQLITE_FLOAT:
        return StoredDate(sqlite3_value_double(v), "dtoc");
    case SQLITE_TEXT: {
        const QString t = valueText(v).trimmed();
        QDate d = literalDate(QStringView(t).left(10));
        if (!d.isValid())
            d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
        // Tried before the plain number, so '20240131' is 31 January 2024 and not a day number.
        // Eight digits that form no date still go on to the number below.
        if (!d.isValid() && t.size() == 8)
            d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        return ok ? StoredDate(n, "dtoc") : QDate();
    }
    // NULL and blobs are no date, which the SQL functions turn into NULL.
    default:
        return {};
    }
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray b = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; b is gone when this function
    // returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

void fnDtoc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = valueDate(argv[0]);
    if (d.isValid())
        resultText(ctx, d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        sqlite3_result_null(ctx);
}

void fnCtod(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString t = valueText(argv[0]).trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        // Qt reads a two-digit year as 19yy, so '05/03/24' comes out as 1924 and the hundred years
        // added below make it 2024. Years written with four digits were taken above and are not
        // moved.
        d = QDate::fromString(t, QStringLiteral("dd/MM/yy"));
        if (d.isValid() && d.year() < 2000)
            d = d.addYears(100);
    }
    if (d.isValid())
        sqlite3_result_int64(ctx, DateToDayNumber(d));
    else
        sqlite3_result_null(ctx);
}

// One body for four SQL functions: Part is 0 for the year, 1 for the month, 2 for the day, and
// another value for the quarter. As a template argument it leaves the plain signature SQLite
// calls.
template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = valueDate(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    int v = 0;
    switch (Part) {
    case 0:
        v = d.year();
        break;
    case 1:
        v = d.month();
        break;
    case 2:
        v = d.day();
        break;
    default:
        // Integer division groups the months by three: August gives (8 - 1) / 3 + 1 = 3.
        v = (d.month() - 1) / 3 + 1;
        break;
    }
    sqlite3_result_int(ctx, v);
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    QByteArray out;
    for (int i = 0; i < argc; ++i) {
        // NULL arguments are skipped, unlike with the || operator, where one NULL makes the whole
        // result NULL. With nothing but NULLs the result is an empty text.
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            continue;
        out += valueText(argv[i]).toUtf8();
    }
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// SQLite keeps functions per connection, so each one opened needs this call. The deterministic
// flag lets SQLite reuse a result for equal arguments; a function that reads the clock or other
// outside state must not be registered with it.
void registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "dtoc", 1, flags, nullptr, fnDtoc, nullptr, nullptr);
    sqlite3_create_function(db, "ctod", 1, flags, nullptr, fnCtod, nullptr, nullptr);
    sqlite3_create_function(db, "year", 1, flags, nullptr, fnDatePart<0>, nullptr, nullptr);
    sqlite3_create_function(db, "month", 1, flags, nullptr, fnDatePart<1>, nullptr, nullptr);
    sqlite3_create_function(db, "day", 1, flags, nullptr, fnDatePart<2>, nullptr, nullptr);
    sqlite3_create_function(db, "quarter", 1, flags, nullptr, fnDatePart<3>, nullptr, nullptr);
    sqlite3_create_function(db, "concat", -1, flags, nullptr, fnConcat, nullptr, nullptr);
    RegisterGridFilterFunctions(db);
}

}  // namespace

// Other text, the empty one included, counts as false. Blanks around the word and its case do not
// matter: " si " is true.
bool IsLogicalTrueText(const QString& t)
{
    static const QStringList yes = {QStringLiteral("1"),  QStringLiteral("T"),  QStringLiteral("TRUE"),
                                    QStringLiteral("S"),  QStringLiteral("SI"), QStringLiteral("Y"),
                                    QStringLiteral(".T.")};
    return yes.contains(t.trimmed().toUpper());
}

// ---------------------------------------------------------------------------------------------
// DataSource

DataSource::DataSource(sqlite3* db, const QString& path) : m_db(db), m_path(path) {}

// Blocks while another thread is inside a call or has a transaction open. The same thread may nest
// these, as the row callback of run does when it queries again, so m_use has to be a recursive
// lock.
DataSource::Use::Use(const DataSource& db) : m_source(db)
{
    m_source.m_use.lock();
}

// Autocommit is off exactly while a transaction is open, however it began or ended. After BEGIN
// the lock is taken once more, so one level stays when this object lets go; statements in between
// go to two levels and back to one. The first Use to end after COMMIT or ROLLBACK gives up both.
// The transaction must therefore end on the thread that began it.
DataSource::Use::~Use()
{
    const bool open = m_source.m_db && sqlite3_get_autocommit(m_source.m_db) == 0;
    if (open && !m_source.m_transactionHeld) {
        m_source.m_use.lock();  // until the transaction ends, on this thread
        m_source.m_transactionHeld = true;
    } else if (!open && m_source.m_transactionHeld) {
        m_source.m_transactionHeld = false;
        m_source.m_use.unlock();
    }
    m_source.m_use.unlock();
}

DataSource::~DataSource()
{
    // Closed inside a transaction, the object still holds the extra level from Use, which must be
    // given back before the lock is destroyed. That has to happen on the thread that owns it.
    if (m_transactionHeld)
        m_use.unlock();
    for (const KeptStatement& kept : std::as_const(m_kept))
        sqlite3_finalize(kept.stmt);
    // Kept statements are finalised first. close_v2 also accepts statements a caller still has
    // from Prepare: the connection then goes away once the last of them is finalised.
    if (m_db)
        sqlite3_close_v2(m_db);
}

namespace {
// Enough for every statement a document's road runs, and the windows' own.
constexpr qsizetype kKeptStatements = 64;
}  // namespace

// Looks a statement up by the whole text and its offset in it, since a text of several statements
// has an entry for each. The entry leaves the list while in use, so a nested query with the same
// SQL cannot get a statement that is being stepped. The caller owns the result until it goes back
// through Keep or is finalised.
sqlite3_stmt* DataSource::TakeKept(const QByteArray& text, int offset, int* rest)
{
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        const KeptStatement& kept = m_kept.at(i);
        if (kept.offset == offset && kept.text == text) {
            // Both values are copied before removeAt, which ends the life of the entry that kept
            // refers to.
            sqlite3_stmt* stmt = kept.stmt;
            *rest = kept.rest;
            m_kept.removeAt(i);
            return stmt;
        }
    }
    return nullptr;
}

// Takes over the statement: it ends up in the list or finalised, and the caller must not use it
// again.
void DataSource::Keep(KeptStatement kept)
{
    // Ends a statement left in the middle of its rows, which would otherwise keep its read lock on
    // the database. A reset leaves the bindings in place, so they are cleared apart from it; old
    // values then neither hold memory nor reach the next run.
    sqlite3_reset(kept.stmt);
    sqlite3_clear_bindings(kept.stmt);
    for (const KeptStatement& other : std::as_const(m_kept))
        if (other.offset == kept.offset && other.text == kept.text) {
            sqlite3_finalize(kept.stmt);  // a second copy, prepared while the first was in use
            return;
        }
    // The newest goes to the front, so the last entry is the one unused for longest and is the one
    // dropped above the limit.
    m_kept.prepend(std::move(kept));
    if (m_kept.size() > kKeptStatements)
        sqlite3_finalize(m_kept.takeLast().stmt);
}

// Gives nullptr on failure, with the reason in error when the caller passed one. A blank path is
// caught before it is resolved, so it cannot end up naming a folder or some other file.
std::unique_ptr<DataSource> DataSource::Open(const QString& path, QString* error)
{
    const QFileInfo info(path.trimmed().isEmpty() ? QString() : ResolvePath(path));
    if (path.trimmed().isEmpty() || !info.exists() || !info.isFile()) {
        if (error)
            *error = QStringLiteral("No existe la base de datos: ") + path;
        return nullptr;
    }
    sqlite3* db = nullptr;
    const QByteArray file = info.absoluteFilePath().toUtf8();
    // Without SQLITE_OPEN_CREATE a file that vanished since the check above is an error and not
    // replaced by a new empty database.
    const int rc =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, KeptJournalVfs());
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; its message has to be read before
        // the handle is closed. Without one, the text comes from the code alone, and closing null
        // does nothing.
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return nullptr;
    }
    // Waits up to 5 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is always a name: an unknown one is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // Error results may now carry detail in their higher bits, so a test against a basic code such
    // as SQLITE_BUSY must mask them first. SQLITE_OK, SQLITE_ROW and SQLITE_DONE compare as
    // before.
    sqlite3_extended_result_codes(db, 1);
    // The rollback journal stays beside the database between transactions, its header cleared
    // at each commit: a commit then creates, deletes and syncs no folder entry, and is as durable
    // as with a journal deleted each time. (WAL is no choice: company databases are shared from
    // network folders.) A journal grown by a large transaction is cut back to the limit.
    sqlite3_exec(db, "pragma journal_mode = persist; pragma journal_size_limit = 1048576", nullptr, nullptr, nullptr);
    registerFunctions(db);
    return std::unique_ptr<DataSource>(new DataSource(db, info.absoluteFilePath()));
}

// For failures found here and not by SQLite, whose own message would then speak of something else.
// The failure is recorded even when no alert is shown.
void DataSource::ReportMessage(const QString& message, bool showErrors)
{
    m_lastFailed = true;
    m_lastError = message;
    if (showErrors && m_showErrors)
        MsgAlert(message);
}

void DataSource::ReportFailure(const QString& sql, const QString& errorText, bool showErrors)
{
    // Message and code belong to the latest call on the connection, so this has to run before the
    // failed statement is reset or finalised; the callers keep that order.
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
    const int code = sqlite3_extended_errcode(m_db);
    m_lastFailed = true;
    m_lastError = message;
    if (showErrors && m_showErrors)
        MsgAlert(FailureText(sql, errorText, message, code));
}

// index counts from 1, as SQLite does. Text and blobs are bound with SQLITE_TRANSIENT because the
// byte arrays here end with the call, long before the statement is stepped.
bool DataSource::BindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(stmt, index) == SQLITE_OK;
    const QMetaType type = value.metaType();
    // Stored as a floating number. A Decimal that overflowed does not get this far from a
    // StatementCursor, which refuses it first.
    if (type == QMetaType::fromType<Decimal>())
        return sqlite3_bind_double(stmt, index, value.value<Decimal>().toDouble()) == SQLITE_OK;
    if (type == QMetaType::fromType<RawText>()) {
        // The bytes go in as they are, without the UTF-8 encoding that other text gets below.
        const QByteArray b = value.value<RawText>().bytes;
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // An empty date is stored as NULL and not as a day number.
        if (!d.isValid())
            return sqlite3_bind_null(stmt, index) == SQLITE_OK;
        return sqlite3_bind_int64(stmt, index, DateToDayNumber(d)) == SQLITE_OK;
    }
    case QMetaType::QTime: {
        const QByteArray b = value.toTime().toString(QStringLiteral("hh:mm:ss")).toUtf8();
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime: {
        // Year first and fixed widths, so that comparing the texts compares the times. Fractions
        // of a second are dropped.
        const QByteArray b = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        // Strings come here, as does each type without a case of its own, in whatever form
        // toString gives it.
        const QByteArray b = value.toString().toUtf8();
        return sqlite3_bind_text(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
}

QVariant DataSource::ColumnValue(sqlite3_stmt* stmt, int col)
{
    // The storage type is read before the value, since the text and blob calls may convert it and
    // the type is then no longer defined.
    const int type = sqlite3_column_type(stmt, col);
    if (type == SQLITE_NULL)
        return {};
    // An expression has no declared type and counts as Other: "select max(d)" on a DATE column
    // gives the day number, while "select d" gives a QDate.
    switch (ClassifyDeclaredType(sqlite3_column_decltype(stmt, col))) {
    case DeclaredKind::Date: {
        const char* column = sqlite3_column_name(stmt, col);
        if (type == SQLITE_INTEGER)
            return StoredDate(sqlite3_column_int64(stmt, col), column);
        if (type == SQLITE_FLOAT)
            return StoredDate(sqlite3_column_double(stmt, col), column);
        if (type == SQLITE_TEXT) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            const QString t = QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)).trimmed();
            const QDate d = literalDate(QStringView(t).left(10));
            // Blank text in a date column is an empty date. Other text that is no date leaves the
            // switch and is returned as text, so its content is not lost.
            if (d.isValid() || t.isEmpty())
                return d;
        }
        break;
    }
    case DeclaredKind::Logical:
        if (type == SQLITE_INTEGER)
            return sqlite3_column_int64(stmt, col) != 0;
        if (type == SQLITE_FLOAT)
            return sqlite3_column_double(stmt, col) != 0.0;
        if (type == SQLITE_TEXT) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return IsLogicalTrueText(QString::fromUtf8(p, sqlite3_column_bytes(stmt, col)));
        }
        break;
    case DeclaredKind::Other:
        break;
    }
    // Reached by values without a special declared type, and by those whose stored form did not
    // fit it, such as a blob in a logical column.
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return DecodeDatabaseText(QByteArray(p, sqlite3_column_bytes(stmt, col)));
    }
    default: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QByteArray(p, sqlite3_column_bytes(stmt, col));
    }
    }
}

// The statements of one SQL text, prepared one after the other; each takes its share of the
// parameters in order.
class DataSource::StatementCursor {
public:
    // kept: the statements come from the data source's kept ones and go back to them (release).
    StatementCursor(DataSource* ds, const QString& sql, const QVariantList& params, const QString& errorText,
                    bool showErrors, bool kept = false)
        : m_ds(ds), m_sql(sql), m_params(params), m_errorText(errorText), m_show(showErrors), m_kept(kept),
          m_text(ReplaceDateLiterals(sql).toUtf8()), m_tail(m_text.constData()),
          m_end(m_text.constData() + m_text.size())
    {}

    // The next statement, bound; nullptr at the end (failed() tells a failure, reported).
    sqlite3_stmt* next()
    {
        // Goes round again when a stretch held nothing but blanks or comments, for instance after
        // the last semicolon.
        while (m_tail < m_end) {
            const int offset = int(m_tail - m_text.constData());
            int restOffset = 0;
            // A kept statement skips the parsing, so SQLite cannot say where the next one begins;
            // the entry carries that offset.
            sqlite3_stmt* stmt = m_kept ? m_ds->TakeKept(m_text, offset, &restOffset) : nullptr;
            if (stmt) {
                m_tail = m_text.constData() + restOffset;
            } else {
                const char* rest = nullptr;
                if (sqlite3_prepare_v2(m_ds->m_db, m_tail, int(m_end - m_tail), &stmt, &rest) != SQLITE_OK) {
                    m_ds->ReportFailure(m_sql, m_errorText, m_show);
                    sqlite3_finalize(stmt);
                    m_failed = true;
                    return nullptr;
                }
                m_tail = rest;
                if (!stmt)
                    continue;  // blanks or comments
            }
            m_offset = offset;
            ++m_statements;
            const int count = sqlite3_bind_parameter_count(stmt);
            // m_used counts the parameters earlier statements took. With three parameters for
            // "insert ... (?, ?); update ... = ?", the first statement takes 0 and 1 and the
            // second starts at 2.
            if (m_used + count > m_params.size()) {
                // On a failure from here on the statement is finalised, a kept one too, and does
                // not return to the list.
                sqlite3_finalize(stmt);
                return mismatch();
            }
            for (int i = 0; i < count; ++i) {
                const QVariant& value = m_params[m_used + i];
                if (value.metaType() == QMetaType::fromType<Decimal>() && value.value<Decimal>().isOverflow()) {
                    // An amount that did not fit is never stored as NULL or as a wrapped number.
                    m_ds->ReportMessage(
                        FailureText(m_sql, m_errorText,
                                    QStringLiteral("Importe fuera de rango en el parámetro %1").arg(m_used + i + 1),
                                    SQLITE_RANGE),
                        m_show);
                    sqlite3_finalize(stmt);
                    m_failed = true;
                    return nullptr;
                }
                if (!BindValue(stmt, i + 1, value)) {
                    m_ds->ReportFailure(m_sql, m_errorText, m_show);
                    sqlite3_finalize(stmt);
                    m_failed = true;
                    return nullptr;
                }
            }
            m_used += count;
            return stmt;
        }
        return nullptr;
    }

    // After the last statement: every parameter taken, and at least one statement.
    bool finish()
    {
        // The failure was reported where it happened; a second report would replace its message.
        if (m_failed)
            return false;
        if (m_statements == 0) {
            m_ds->ReportMessage(FailureText(m_sql, m_errorText, QStringLiteral("Sentencia vacía"), SQLITE_MISUSE),
                                m_show);
            return false;
        }
        // Parameters were left over. The opposite case, too few of them, already ended in next().
        if (m_used != m_params.size()) {
            mismatch();
            return false;
        }
        return true;
    }

    bool failed() const { return m_failed; }

    // Done with the statement next() gave: kept for the next run of this text, or finalised.
    void release(sqlite3_stmt* stmt)
    {
        // The entry spans m_offset to m_tail, so this must come before the next call of next(),
        // which moves both.
        if (m_kept)
            m_ds->Keep({m_text, m_offset, int(m_tail - m_text.constData()), stmt});
        else
            sqlite3_finalize(stmt);
    }

    // Returns nullptr so that next() can report and end in one statement.
    sqlite3_stmt* mismatch()
    {
        m_ds->ReportMessage(
            FailureText(m_sql, m_errorText,
                        QStringLiteral("Parámetros esperados %1, recibidos %2").arg(expected()).arg(m_params.size()),
                        SQLITE_RANGE),
            m_show);
        m_failed = true;
        return nullptr;
    }

private:
    int expected() const { return CountPlaceholders(m_sql); }

    DataSource* m_ds;
    // The SQL, the parameters and the error text are references: the caller's objects must outlive
    // the cursor.
    const QString& m_sql;
    const QVariantList& m_params;
    const QString& m_errorText;
    bool m_show;
    bool m_kept;
    // m_tail and m_end point into this buffer, so it must not change after construction. It is
    // declared before them because members are initialised in the order of declaration.
    QByteArray m_text;
    const char* m_tail;
    const char* m_end;
    int m_offset = 0;  // of the statement last given
    int m_used = 0;
    int m_statements = 0;
    bool m_failed = false;
};

// Prepares and binds the first statement of the text. The caller owns the result and must finalise
// it, as it does not come from the kept ones. Parameters it does not take make finish() fail, and
// the call gives nullptr.
sqlite3_stmt* DataSource::Prepare(const QString& sql, const QVariantList& params, const QString& errorText,
                                  bool showErrors)
{
    const Use use(*this);
    ClearFailure();
    StatementCursor cursor(this, sql, params, errorText, showErrors);
    sqlite3_stmt* stmt = cursor.next();
    if (cursor.failed())
        return nullptr;
    if (!cursor.finish()) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

// Steps the statements of the text in order. onRow returns false to stop, which counts as success
// and leaves later statements unrun; without onRow the rows are passed over. If a statement fails,
// the work of earlier ones stays unless the caller opened a transaction and rolls it back. The
// lock is held throughout, the callback included.
bool DataSource::run(const QString& sql, const QVariantList& params, const QString& errorText,
                     const std::function<bool(sqlite3_stmt*)>& onRow)
{
    const Use use(*this);
    ClearFailure();
    StatementCursor cursor(this, sql, params, errorText, true, true);
    // A text of several statements runs none of them when its parameters do not add up.
    if (CountPlaceholders(sql) != params.size()) {
        cursor.mismatch();
        return false;
    }
    while (sqlite3_stmt* stmt = cursor.next()) {
        int rc;
        bool stopped = false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (onRow && !onRow(stmt)) {
                stopped = true;
                break;
            }
        }
        if (!stopped && rc != SQLITE_DONE) {
            // Reported before the release, whose reset and tidying could change the message SQLite
            // holds.
            ReportFailure(sql, errorText, true);
            cursor.release(stmt);
            return false;
        }
        cursor.release(stmt);
        if (stopped)
            return true;
    }
    // Tells the end of the text from a failure in next(), and reports a text without a statement.
    return cursor.finish();
}

namespace {

QVariantList rowValues(sqlite3_stmt* stmt)
{
    QVariantList row;
    const int n = sqlite3_column_count(stmt);
    row.reserve(n);
    for (int c = 0; c < n; ++c)
        row.append(DataSource::ColumnValue(stmt, c));
    return row;
}

}  // namespace

bool DataSource::Execute(const QString& sql, const QVariantList& params, const QString& errorText)
{
    return run(sql, params, errorText, nullptr);
}

// Rows of several statements end up in one list. A failure midway drops the rows already read, so
// an empty list means no rows or a failure; LastFailed tells which.
QList<QVariantList> DataSource::QueryArray(const QString& sql, const QVariantList& params, const QString& errorText)
{
    QList<QVariantList> rows;
    const bool ok = run(sql, params, errorText, [&](sqlite3_stmt* stmt) {
        rows.append(rowValues(stmt));
        return true;
    });
    if (!ok)
        rows.clear();
    return rows;
}

QVariantList DataSource::QueryRow(const QString& sql, const QVariantList& params, const QString& errorText)
{
    QVariantList row;
    const bool ok = run(sql, params, errorText, [&](sqlite3_stmt* stmt) {
        row = rowValues(stmt);
        // One row is enough: stopping here spares SQLite the rest of the result.
        return false;
    });
    return ok ? row : QVariantList();
}

// No row, a NULL and a failure all give an invalid QVariant; LastFailed singles out the failure.
QVariant DataSource::QueryValue(const QString& sql, const QVariantList& params, const QString& errorText)
{
    QVariant value;
    const bool ok = run(sql, params, errorText, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_count(stmt) > 0)
            value = ColumnValue(stmt, 0);
        return false;
    });
    return ok ? value : QVariant();
}

// Gives the first column of the first row as stored, without the decoding and date rules of
// ColumnValue. Empty when there is no row or the query fails.
QByteArray DataSource::QueryBytes(const QString& sql, const QVariantList& params)
{
    QByteArray bytes;
    run(sql, params, {}, [&](sqlite3_stmt* stmt) {
        if (sqlite3_column_count(stmt) > 0) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
            bytes = QByteArray(p, sqlite3_column_bytes(stmt, 0));
        }
        return false;
    });
    return bytes;
}

// An immediate transaction takes the write lock now, so a busy database shows here and not at the
// first write. Once begun, other threads wait in Use until Commit or Rollback.
bool DataSource::Begin(bool immediate)
{
    return Execute(immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

// A commit refused because the database is busy leaves the transaction open, and with it the lock
// of this thread. The caller then has to try again or roll back.
bool DataSource::Commit()
{
    return Execute(QStringLiteral("COMMIT"));
}
bool DataSource::Rollback()
{
    return Execute(QStringLiteral("ROLLBACK"));
}

// Uses sqlite3_exec and not Execute, which would clear the failure that led to the rollback. The
// check comes first because SQLite ends the transaction by itself after some errors, and a second
// ROLLBACK would fail.
void DataSource::RollbackKeepingFailure()
{
    const Use use(*this);
    if (InTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}
bool DataSource::InTransaction() const
{
    const Use use(*this);
    return sqlite3_get_autocommit(m_db) == 0;
}
qint64 DataSource::LastInsertRowId() const
{
    const Use use(*this);
    return sqlite3_last_insert_rowid(m_db);
}
// Counts the rows of the latest insert, update or delete, not the sum over a text of several
// statements.
int DataSource::Changes() const
{
    const Use use(*this);
    return sqlite3_changes(m_db);
}
// Tells of the latest call on this object from whichever thread; the lock keeps the text from
// being replaced while it is copied.
QString DataSource::LastError() const
{
    const Use use(*this);
    return m_lastError;
}
bool DataSource::LastFailed() const
{
    const Use use(*this);
    return m_lastFailed;
}
