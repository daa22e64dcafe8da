#pragma once
// What a document run reads from outside its window and leaves in the shared state: the company database, the
// parameters and issuer rows, the active certificate, the report manager and the modal views it may open. The
// application builds it from AppData; tests build it from a test company and script the views.
#include "documents/StampJournal.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class DataSource;
class TSQLQuery;
class frReportManager;

// One row of named values (column names compared without case).
class RowValues {
public:
    RowValues() = default;
    explicit RowValues(QVariantMap values);
    // The current row of an open query; empty when it has none.
    static RowValues FromQuery(const TSQLQuery* query);
    // The first row of a statement's result; empty when none.
    static RowValues FromStatement(DataSource& db, const QString& sql);

    QVariant value(const QString& column) const;
    QString text(const QString& column) const;  // empty text for NULL
    QString trimmed(const QString& column) const { return text(column).trimmed(); }
    Decimal number(const QString& column) const;  // 0 for NULL or no number
    bool flag(const QString& column) const;       // LOGICAL columns; also "T", "S", "1", "true"
    qint64 integer(const QString& column) const;
    bool isEmpty() const { return m_values.isEmpty(); }
    void set(const QString& column, const QVariant& value) { m_values.insert(column.toUpper(), value); }

private:
    QVariantMap m_values;  // keys in upper case
};

// The modal views a run may open. Each defaults to the application's own window; tests replace
// them so that nothing waits for a person.
struct PipelineViews {
    std::function<void(const QString& title, const QString& text)> showFile;      // text viewer
    std::function<void(const QStringList& rows, const QString& label)> showList;  // list viewer (monitor mode)
    std::function<bool()> askPrint;                                               // print question: true prints
    std::function<void(frReportManager&)> showReport;                             // report viewer
    std::function<void(frReportManager&)> designReport;                           // report designer
    std::function<void(bool on, const QString& title)> wait;                      // wait window, its title
    std::function<void(const QString& notice)> stored;  // the document is stored: the status bar says so
    // Every message box of the run (refusals, the stamp's failure, a file not written, what was
    // stored of an earlier run, the monitor's notes): the kit's message service, in both sets
    // below, so that a test's answerer reads them and a batch can take them elsewhere.
    std::function<bool(const MsgRecord& message)> message;

    static PipelineViews Windows();  // the real windows
    static PipelineViews Silent();   // no window opened (records nothing); messages as above
};

// Holds the wait window open from construction until Close() or the end of its scope, whichever
// comes first, so that no path of a run leaves it open; a closed scope closes nothing again.
class WaitScope {
public:
    explicit WaitScope(const PipelineViews& views, bool open = true, const QString& title = QString());
    ~WaitScope() { Close(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    void Close();

private:
    std::function<void(bool, const QString&)> m_wait;
    bool m_open = false;
};

// What a run leaves in the shared application state: the stamp's original string of the last
// stamped document, the stamped XML that the templates' XML readers read while it prints, and
// the print question's answer, reset before a report is shown. Each defaults to the
// application's shared state.
struct PipelineShared {
    std::function<void(const QString& originalString)> setStampString;
    std::function<void(const QString& stampedXml)> setPrintedXml;
    std::function<void()> resetPrintAnswer;

    static PipelineShared AppState();
};

struct PipelineEnvironment {
    DataSource* db = nullptr;
    RowValues parameters;     // parametrosconfiguracion
    RowValues issuer;         // datosfiscales
    QString certificatePath;  // active pair, as stored
    QString keyPath;
    QString keyPassword;
    bool monitor = false;  // diagnostic mode ("DISENO"/"Monitor" begins with "M")
    frReportManager* report = nullptr;
    QString iniPath;  // CFDI.ini; empty: ".\CFDI.ini" of the working folder
    PipelineViews views = PipelineViews::Windows();
    PipelineShared shared = PipelineShared::AppState();
    StampJournal journal;  // beside the company database; unset: nothing is journaled
    // Told once a stamped document is journaled, before its row is stored (tests stop or break
    // the run here). With it the road waits for the entry before it stores the row; without it
    // the two are written side by side.
    std::function<void(const JournalEntry&)> onJournaled;

    // Re-reads what may have changed since the environment was made (the parameters and issuer
    // rows, the active certificate, the key password); every run starts with it. Empty: the values
    // stay as set (tests).
    std::function<void(PipelineEnvironment&)> refresh;
    void Refresh()
    {
        if (refresh)
            refresh(*this);
    }

    // From the shared application state (the open company of the login); its refresh reads the
    // shared state again, so that a window kept open sees edited parameters.
    static PipelineEnvironment FromAppData();

    QString IniPath() const;
    // "DISENO" key of CFDI.ini equals "True" exactly.
    bool DesignFlag(const QString& key) const;
};
