#pragma once
// The report manager: one object shared by the application (AppData:oFR). It loads a print
// template, receives the report data (user datasets and typed variables), lays the report out
// and exports, previews, prints, edits (designer) and mails.
//
// Values are data: a text handed to AddVariable is printed exactly as given, whatever quotes,
// brackets or references it holds. Every operation that can fail says so (false, or the error
// text), and LastError() tells why.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportData.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;
class ReportPreviewWindow;

class frReportManager : public QObject {
    Q_OBJECT
public:
    explicit frReportManager(QObject* parent = nullptr);
    ~frReportManager() override;

    // Loads a template (.fr3). Forgets the variables of the previous report; datasets stay
    // declared until they are declared again or cleared.
    bool LoadFromFile(const QString& path);
    // Loads a template from its XML text; unlike LoadFromFile it keeps the variables given.
    bool LoadFromText(const QByteArray& xml, const QString& folder = {});
    // Reads the loaded template file again, keeping the data given (after the designer saved it).
    bool ReloadTemplate();
    // Lays out template XML over this manager's data without touching the loaded template.
    bool PrepareFromText(const QByteArray& xml, const QString& folder, PreparedReport* out, QString* error) const;
    QString FileName() const { return fileName_; }

    void SetUserDataSet(const frUserDataSet& dataset);
    void SetUserDataSet(const QString& name, const QString& fieldList, std::function<void()> first,
                        std::function<void()> next, std::function<void()> prior, std::function<bool()> eof,
                        std::function<QVariant(const QString& field)> value);
    // Forgets one dataset (its callbacks are not called again); false when none had that name.
    bool RemoveDataSet(const QString& name);
    void ClearDataSets();
    QStringList DataSetNames() const;
    const frUserDataSet* DataSet(const QString& name) const;

    // Adds a variable of a category (a new value for a name that exists replaces it).
    void AddVariable(const QString& category, const QString& name, const QVariant& value);
    void SetVariable(const QString& category, const QString& name, const QVariant& value);
    // Changes the value of a variable already added, whatever its category; false when none.
    bool SetVariable(const QString& name, const QVariant& value);
    void ClearVariables();
    QList<ReportVariable> Variables() const { return variables_; }
    QVariant Variable(const QString& name) const;

    // Lays the loaded template out over the data given.
    bool PrepareReport();
    const PreparedReport& Prepared() const { return prepared_; }

    // Export properties: SetProperty("PDFExport", "ShowDialog", false), ("PDFExport", "FileName", path).
    void SetProperty(const QString& exportName, const QString& property, const QVariant& value);
    QVariant Property(const QString& exportName, const QString& property) const;
    // Exports the prepared report ("PDFExport"); prepares it first when needed.
    bool DoExport(const QString& exportName);

    // Opens the preview window (pages, zoom, print, export) and returns at once; the window
    // keeps its own copy of the pages.
    ReportPreviewWindow* ShowReport(QWidget* parent = nullptr);
    // Opens the designer on the loaded template file; modal. True when the file was saved.
    bool DesignReport(QWidget* parent = nullptr);

    // Sends a mail by SMTP; empty text on success, else the error text.
    QString SendMail(const QString& server, int port, const QString& user, const QString& password,
                     const QString& senderAddress, const QString& recipient, const QString& subject,
                     const QString& senderName, const QString& body, const QString& attachments);

    QString LastError() const { return lastError_; }

    // Tests replace how modal windows are run (the default is exec()).
    static void SetModalRunner(std::function<int(QWidget*)> runner);
    static int RunModal(QWidget* window);

private:
    bool Fail(const QString& error);

    ReportTemplate template_;
    bool loaded_ = false;
    QString fileName_;
    QHash<QString, frUserDataSet> datasets_;  // keys in lower case
    QList<ReportVariable> variables_;
    PreparedReport prepared_;
    bool isPrepared_ = false;
    QHash<QString, QVariant> properties_;  // "export.property" in lower case
    QString lastError_;
};
