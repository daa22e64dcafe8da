#pragma once
// The road of one stamped document, without a window: checks, duplicate guard and counter
// advance, regime, CFDI build through the engine, stamping, read-back, the stored row with its
// additional data (one transaction), the PDF and the reset of the capture.
//
// What differs between invoices and the receipts (payment, fee, lease) is a DocumentSteps
// object: its checks, header values, receiver and body calls, stored columns, files, PDF and
// reset. The pipeline owns the order of the steps and every failure path:
//
//   InvoiceSteps steps(captured, env);          // or a receipt's own steps
//   DocumentPipeline pipeline(env);
//   GenerationResult r = pipeline.Generate(steps);
//   if (r.outcome == GenerationResult::Outcome::StoreFailed) ... later: pipeline.RetryStore(steps);
//
// The pipeline shows nothing itself: every message goes through its environment
// (PipelineViews::message, the kit's message service unless replaced), so the road runs the same
// in a window, a test or a batch; the result says which box was shown and which control should
// take the focus.
#include "catalogs/FolioCounter.h"
#include "documents/CaptureRefusal.h"
#include "documents/CapturedParties.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentIdentity.h"
#include "documents/DocumentReport.h"
#include "documents/PipelineEnvironment.h"
#include "documents/StampJournal.h"
#include "documents/StampedStore.h"
#include "issuer/RegimeLookup.h"

#include <QDate>
#include <QMap>
#include <QTime>
#include <memory>
#include <optional>

// Column values of one "controlfacturas" row, in assignment order.
class StoredColumns {
public:
    void set(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    const QList<QPair<QString, QVariant>>& entries() const { return m_entries; }
    RowValues row() const;  // the same values as a row
private:
    QList<QPair<QString, QVariant>> m_entries;
};

// The columns that every captured document fills alike: the receiver's name and RFC, the
// template, the currency code with its exchange rate (1 for "MXN", else the typed rate) and the
// five SAT items, whole.
void FillCaptureColumns(StoredColumns& row, const CapturedCustomer& customer, const QString& templateFile,
                        const QString& currencyCode, const QString& exchangeRateText, const CapturedSatData& sat);

// What one run knows once the identity is fixed and the regime read.
struct BuildContext {
    const PipelineEnvironment* env = nullptr;
    DocumentCodes::DocumentKind kind;
    QString series;    // S, trimmed
    qint64 folio = 0;  // F
    QDate date;        // document date
    QTime time;        // clock time at generation
    QString cfdiDate;  // date "T" time
    RegimeLookup regime;
    DocumentCodes::DocumentFiles files;
    QMap<QString, QString> stamp;  // cCFDI: values read back after stamping
};

class DocumentSteps {
public:
    virtual ~DocumentSteps();

    // Identity of the document, as its captured value carries it.
    virtual const DocumentIdentity& Identity() const = 0;
    QString KindName() const { return Identity().typeName; }            // display name of the kind table
    QString Series() const { return Identity().Series(); }              // trimmed
    std::optional<qint64> Folio() const { return Identity().Folio(); }  // nullopt: no folio
    QDate Date() const { return Identity().date; }
    // The title of the wait window while the road stamps.
    virtual QString WaitTitle() const { return QStringLiteral("Procesando"); }
    virtual QString Origin() const { return DocumentCodes::kOriginDirect; }

    // The document's own checks, in order; nullopt when they pass. Nothing may change here.
    virtual std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) = 0;
    // The duplicate guard run inside the folio reservation; by default the marker file
    // series + folio + "_CD.tmp" in RUTA_TMP, the stored documents of origin "CD", the journal of
    // stamped documents and a stamped XML already at the document's XML path.
    virtual FirstFreeFolio FolioGuard(const PipelineEnvironment& env, const QString& series) const;
    // The document's files; by default in RUTA_XML and RUTA_PDF.
    virtual DocumentCodes::DocumentFiles Files(const PipelineEnvironment& env, const QString& series,
                                               qint64 folio) const;

    // Engine calls, in this order after the stamping account: header, related documents,
    // (issuer: the pipeline), receiver, body (lines, their taxes, document taxes, complements).
    virtual void SetHeader(int handle, const BuildContext& context) = 0;
    virtual void SetRelated(int handle, const BuildContext& context);
    virtual void SetReceiver(int handle, const BuildContext& context) = 0;
    virtual void AddBody(int handle, const BuildContext& context) = 0;

    // Columns of the stored row beyond those every document shares (identity, stamp, files, status).
    virtual void FillColumns(StoredColumns& row, const BuildContext& context) = 0;
    // Rows {label, value} of "datosadicionales" (already trimmed), the comments row included;
    // empty when the document stores none.
    virtual QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const = 0;
    // Rows of other tables stored with the document in the same transaction (context.stamp holds
    // the values read back); none by default.
    virtual QList<JournalRow> FurtherRows(const BuildContext& context) const { return {}; }

    // The PDF of the stored document.
    virtual PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) = 0;
    // The capture is cleared for the next document.
    virtual void Reset() {}

    // A copy that keeps the values of the document as it was stamped, for a store retried later
    // (its PDF is rendered from the copy, so it shows what was stamped); nullptr: the steps of the
    // retry render it. A class that derives from steps with a Clone overrides it to copy itself.
    virtual std::unique_ptr<DocumentSteps> Clone() const { return nullptr; }
};

// The refusal when the company database cannot be read (damaged, cut short, not a database):
// its path, what it answered and that the document `serieFolio` was not generated; nullopt when
// it answers a read of its document table.
std::optional<CaptureRefusal> UnreadableDatabaseRefusal(DataSource& db, const QString& serieFolio);

// The guard of documents of `origin` in `series`: stored rows, marker files, journaled documents
// and stamped XML files at xmlPathOf(folio). The environment must outlive the guard.
FirstFreeFolio StampedFolioGuard(const PipelineEnvironment& env, const QString& series, const QString& origin,
                                 std::function<QString(qint64)> xmlPathOf);

struct GenerationResult {
    enum class Outcome {
        Refused,        // a check failed (refusal says which); nothing changed
        FolioTaken,     // the series and folio are used; proposedFolio (a free one) for the folio edit
        CounterFailed,  // the folio could not be reserved; nothing changed
        NoRegime,       // no regime for the kind; the counter was advanced
        StampFailed,    // the engine refused; nothing stored; the counter was advanced
        StoreFailed,    // stamped, XML on disk, not stored: RetryStore() stores it
        Stored,         // stored (the PDF may still have failed: pdf.error)
    };
    Outcome outcome = Outcome::Refused;
    std::optional<CaptureRefusal> refusal;  // the box shown, and where the focus goes
    qint64 proposedFolio = 0;               // FolioTaken: a free folio; 0 when none could be established
    QString engineStatus;                   // value 1 of the engine
    QString engineError;                    // value 2
    QString stampedXml;                     // the stamped XML text
    bool xmlFileWritten = true;             // false: stamped, but its XML file is still to be written
    QMap<QString, QString> stamp;           // cCFDI
    DocumentCodes::DocumentFiles files;
    PdfOutcome pdf;

    bool stored() const { return outcome == Outcome::Stored; }
};

class DocumentPipeline {
public:
    explicit DocumentPipeline(PipelineEnvironment env);
    ~DocumentPipeline();

    // The whole road. While a stamped document waits to be stored, only its store is retried:
    // nothing else is stamped.
    GenerationResult Generate(DocumentSteps& steps);
    // Stores the document stamped last whose store failed, then renders its PDF and resets.
    GenerationResult RetryStore(DocumentSteps& steps);
    bool HasPendingStore() const { return m_pending.has_value(); }
    // The stamped document waiting to be stored here (its UUID and XML path), if any.
    std::optional<JournalEntry> PendingStore() const;
    // The window stops retrying it; the journal keeps it for the next look.
    void GiveUpPendingStore();

    // Stores the stamped documents of the journal that were never stored (or writes their XML
    // files) and tells the user what it did and what is still waiting. The document waiting in
    // this pipeline is left to it.
    WaitingDocuments StoreWaiting();

    // The guard a capture window's folio proposal uses (the same as the default of the steps).
    FirstFreeFolio ProposalGuard(const QString& series, const QString& origin = DocumentCodes::kOriginDirect) const;

    PipelineEnvironment& Environment() { return m_env; }

    // The stamping account of the parameters row: BRV_USUARIO trimmed with the stamping password,
    // or the test account when BRV_USUARIO is the test user. {user, password}.
    static QPair<QString, QString> StampingAccount(const RowValues& parameters);

private:
    struct Pending {
        std::shared_ptr<DocumentSteps> stamped;  // the steps as they were when stamped (may be null)
        BuildContext context;
        StoredColumns row;        // XML_TIMBRADO_CFDI included
        JournalEntry entry;       // what the journal holds and the store writes
        bool fileWritten = true;  // the engine wrote the XML file
        JournalWrite journaled;   // the entry's write, which runs while the row is stored
    };

    // A message of the run, through the environment.
    void Tell(MsgKind kind, const QString& text, const QString& title);
    // The stamped XML the row stores: the engine's file read back when its text was not kept.
    bool HoldsStampedXml(Pending& pending, QString* error);
    // Stores the row; where making the PDF only writes it, on another thread while the PDF is
    // made (in `pdf`), which goes again when the row could not be stored.
    bool Store(DocumentSteps& stamped, Pending& pending, std::optional<PdfOutcome>* pdf, QString* error);
    void KeepXmlFile(Pending& pending);
    GenerationResult Finish(DocumentSteps& steps, Pending pending, GenerationResult result, bool retry,
                            WaitScope& wait);
    bool Stamp(DocumentSteps& steps, BuildContext& context, GenerationResult& result, WaitScope& wait);

    PipelineEnvironment m_env;
    std::optional<Pending> m_pending;
};
