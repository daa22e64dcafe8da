/*
 * Gathers what a document run needs from the application and wraps the windows and shared state it
 * touches in replaceable callbacks. An environment made by FromAppData carries its own refresh
 * callback, which copies the current rows, certificate data and pointers out of AppData each time
 * it runs. RowValues detaches a database row from its query or statement, so the values stay
 * readable after that has moved on or closed. WaitScope uses the same view callbacks to pair
 * opening the wait window with closing it.
 */
#include "documents/PipelineEnvironment.h"

#include "documents/CaptureRefusal.h"
#include "foundation/MsgArray.h"
#include "foundation/TFDialogoSiNo.h"
#include "foundation/TFVisorArchivo.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TMdiFrame.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"

#include <pugixml.hpp>
#include <sqlite3.h>

RowValues::RowValues(QVariantMap values)
{
    // Lookups fold the column name to upper case, so the keys must be folded here too. Keys
    // differing only in case collapse into one, and the last in map order wins: with "RFC" and
    // "rfc", the value of "rfc" stays.
    for (auto it = values.begin(); it != values.end(); ++it)
        m_values.insert(it.key().toUpper(), it.value());
}

RowValues RowValues::FromQuery(const TSQLQuery* query)
{
    RowValues row;
    // Null, closed and empty queries all give the same empty row; callers can tell with isEmpty()
    // but not which case it was.
    if (!query || !query->IsOpen() || query->RecordCount() == 0)
        return row;
    for (const QString& name : query->FieldNames())
        row.set(name, query->FieldGet(name));
    return row;
}

RowValues RowValues::FromStatement(DataSource& db, const QString& sql)
{
    RowValues row;
    sqlite3_stmt* stmt = db.Prepare(sql, {}, {}, db.ShowErrors());
    if (!stmt)
        return row;
    // Steps once only, so further rows are ignored. A step that fails gives an empty row, just
    // like a result without rows.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        for (int col = 0; col < sqlite3_column_count(stmt); ++col)
            row.set(QString::fromUtf8(sqlite3_column_name(stmt, col)), DataSource::ColumnValue(stmt, col));
    // Every prepared statement must be finalized, with or without a row; SQLite would otherwise
    // keep it alive on the connection.
    sqlite3_finalize(stmt);
    return row;
}

QVariant RowValues::value(const QString& column) const
{
    return m_values.value(column.toUpper());
}

QString RowValues::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

Decimal RowValues::number(const QString& column) const
{
    return Decimal::fromVariant(value(column));
}

bool RowValues::flag(const QString& column) const
{
    // Real booleans are taken directly; anything else is compared as trimmed upper-case text. So "
    // s " and the number 1 are true, while 2, "N" and NULL are false.
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString t = v.toString().trimmed().toUpper();
    return t == QLatin1String("T") || t == QLatin1String("S") || t == QLatin1String("1") ||
           t == QLatin1String("TRUE") || t == QLatin1String(".T.");
}

qint64 RowValues::integer(const QString& column) const
{
    // NULL and text that is not a whole number give 0, which cannot be told from a stored 0.
    return value(column).toLongLong();
}

PipelineViews PipelineViews::Windows()
{
    PipelineViews views;
    views.showFile = [](const QString& title, const QString& text) {
        TFVisorArchivo viewer;
        viewer.cTitulo = title;
        viewer.cTexto = text;
        viewer.ShowModal();
    };
    views.showList = [](const QStringList& rows, const QString& label) { MSGARRAY(QVariant(rows), nullptr, label); };
    views.askPrint = [] { return AskPrintQuestion(); };
    views.showReport = [](frReportManager& report) { report.ShowReport(); };
    views.designReport = [](frReportManager& report) { report.DesignReport(); };
    // The title matters only when opening; closing ignores it, which is why WaitScope passes an
    // empty one.
    views.wait = [](bool on, const QString& title) {
        if (on)
            WAITON(QStringLiteral("Espere un momento..."), title.isEmpty() ? QStringLiteral("Procesando") : title);
        else
            WAITOFF();
    };
    // Without a main frame the notice is dropped, so a run can finish with no main window.
    views.stored = [](const QString& notice) {
        if (TMdiFrame* frame = TMdiFrame::MainFrame())
            frame->ShowNotice(notice);
    };
    views.message = ShowMessage;
    return views;
}

PipelineViews PipelineViews::Silent()
{
    // `stored` stays unset here, so code using these views must test it before calling; an empty
    // std::function throws when called.
    PipelineViews views;
    views.showFile = [](const QString&, const QString&) {};
    views.showList = [](const QStringList&, const QString&) {};
    // Answers the print question with no, so a silent run does not go on to print on its account.
    views.askPrint = [] { return false; };
    views.showReport = [](frReportManager&) {};
    views.designReport = [](frReportManager&) {};
    views.wait = [](bool, const QString&) {};
    views.message = ShowMessage;
    return views;
}

// Members are initialized in declaration order, `m_wait` before `m_open`, so the second can test
// the first. With no callback the scope counts as closed and does nothing. The callback is copied,
// so the scope does not depend on `views` staying alive.
WaitScope::WaitScope(const PipelineViews& views, bool open, const QString& title)
    : m_wait(views.wait), m_open(open && m_wait)
{
    if (m_open)
        m_wait(true, title);
}

void WaitScope::Close()
{
    if (!m_open)
        return;
    // Cleared before the call, so that the destructor after an explicit Close() does not close the
    // window twice.
    m_open = false;
    m_wait(false, QString());
}

PipelineShared PipelineShared::AppState()
{
    PipelineShared shared;
    shared.setStampString = [](const QString& originalString) { AppData::Get().cCadena = originalString; };
    // Each call builds a new document and then replaces the shared one, rather than reloading it
    // in place. load_buffer copies the bytes, so the local buffer may go when the lambda ends.
    shared.setPrintedXml = [](const QString& stampedXml) {
        auto xml = std::make_shared<pugi::xml_document>();
        const QByteArray bytes = stampedXml.toUtf8();
        xml->load_buffer(bytes.constData(), size_t(bytes.size()));
        AppData::Get().XMLSinSello = xml;
    };
    shared.resetPrintAnswer = [] { AppData::Get().lSi = false; };
    return shared;
}

PipelineEnvironment PipelineEnvironment::FromAppData()
{
    PipelineEnvironment env;
    // The environment comes in as an argument instead of being captured: it is returned and
    // copied, and a captured reference would still point at the local object of this function.
    env.refresh = [](PipelineEnvironment& e) {
        AppData& app = AppData::Get();
        // `db` and `report` are borrowed pointers that AppData owns. They hold only while AppData
        // keeps those objects, and each refresh fetches them again.
        e.db = app.oDataSourceDatos.get();
        // The journal follows the database path, so it changes together with the company; without
        // a database it is unset.
        e.journal = e.db ? StampJournal::ForDatabase(e.db->Path()) : StampJournal();
        e.parameters = RowValues::FromQuery(app.oDataSetParametros.get());
        e.issuer = RowValues::FromQuery(app.oDataSetDatosFiscales.get());
        e.certificatePath = app.cArcCer;
        e.keyPath = app.cArcKey;
        e.keyPassword = app.cSuClave;
        e.monitor = app.MonitorMode();
        e.report = app.oFR.get();
    };
    // Fills the environment before it is returned. A refresh leaves `iniPath`, `views`, `shared`
    // and `onJournaled` alone, so values a caller puts there survive later runs.
    env.Refresh();
    return env;
}

QString PipelineEnvironment::IniPath() const
{
    return iniPath.isEmpty() ? ResolvePath(QStringLiteral(".\\CFDI.ini")) : iniPath;
}

bool PipelineEnvironment::DesignFlag(const QString& key) const
{
    return IniFile(IniPath()).ReadString(QStringLiteral("DISENO"), key) == QLatin1String("True");
}
