/*
 * Takes a captured document from validation to a stored row: it reserves the folio, has the engine
 * stamp the XML, journals the stamp, stores the row, makes the PDF and resets the window. What
 * differs between kinds comes from the DocumentSteps object; the data of one run travels in a
 * BuildContext and then in a Pending. A stamp cannot be repeated for the same document, so once it
 * exists a failed store leaves the Pending in m_pending, and the next Generate only retries the
 * store.
 */
#include "documents/DocumentPipeline.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/CaptureChecks.h"
#include "documents/EngineText.h"
#include "documents/SerieFolioRegistrado.h"
#include "documents/StampedStore.h"
#include "foundation/TextHelpers.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SideTask.h"
#include "platform/kit/WholeFile.h"

#include <QDir>
#include <QFile>

namespace {

const QString kError = QStringLiteral("Error...");
const QString kCrLf = QStringLiteral("\r\n");

// Returns an empty text both for an empty file and for one that did not open; ok tells the two
// apart.
QString ReadFileText(const QString& path, bool* ok = nullptr)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? QString::fromUtf8(file.readAll()) : QString();
}

// Values read back after stamping: engine value number -> name in cCFDI.
struct ReadBack {
    int number;
    const char* name;
};
// The names are the keys of context.stamp, which Generate reads by literal text when it fills the
// row, so a name changed here must change there too.
constexpr ReadBack kReadBack[] = {
    {VIRTUALXML_VALUE_STAMP_DATE, "FECHORTIM"},
    {VIRTUALXML_VALUE_CERTIFICATE_NUMBER, "NUMCSDEMI"},
    {VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER, "NUMCSDSAT"},
    {VIRTUALXML_VALUE_ORIGINAL_STRING, "CADORI"},
    {VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING, "CADORISAT"},
    {VIRTUALXML_VALUE_SEAL, "SELLO"},
    {VIRTUALXML_VALUE_SAT_SEAL, "SELLOSAT"},
    {VIRTUALXML_VALUE_UUID, "UUID"},
    {VIRTUALXML_VALUE_PROVIDER_NAME, "PAC"},
    {VIRTUALXML_VALUE_PROVIDER_RFC, "RFCPAC"},
    {VIRTUALXML_VALUE_STAMP_COUNT, "Timbres"},
};

}  // namespace

// ---- StoredColumns ----------------------------------------------------------------------------

void StoredColumns::set(const QString& column, const QVariant& value)
{
    // A column already present gets the new value but keeps its place and first spelling: setting
    // "uuid" after "UUID" leaves one entry, "UUID". Later steps can therefore override earlier
    // ones.
    for (auto& entry : m_entries)
        if (entry.first.compare(column, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    m_entries.append({column, value});
}

QVariant StoredColumns::value(const QString& column) const
{
    // An absent column gives an invalid QVariant.
    for (const auto& entry : m_entries)
        if (entry.first.compare(column, Qt::CaseInsensitive) == 0)
            return entry.second;
    return {};
}

RowValues StoredColumns::row() const
{
    RowValues values;
    for (const auto& [column, value] : m_entries)
        values.set(column, value);
    return values;
}

void FillCaptureColumns(StoredColumns& row, const CapturedCustomer& customer, const QString& templateFile,
                        const QString& currencyCode, const QString& exchangeRateText, const CapturedSatData& sat)
{
    // Pesos store the rate 1 whatever the edit holds, in agreement with the header sent to the
    // engine.
    const bool pesos = currencyCode == QLatin1String("MXN");
    row.set(QStringLiteral("CLIENTE_NOMBRE"), customer.name);
    row.set(QStringLiteral("CLIENTE_RFC"), customer.rfc);
    row.set(QStringLiteral("FORMATO_PDF"), templateFile.trimmed());
    row.set(QStringLiteral("MONEDA"), currencyCode);
    row.set(QStringLiteral("TIPO_CAMBIO"),
            QVariant::fromValue(pesos ? Decimal(1) : Decimal::fromString(exchangeRateText.trimmed())));
    row.set(QStringLiteral("FORPAG"), sat.paymentForm);
    row.set(QStringLiteral("METPAG"), sat.paymentMethod);
    row.set(QStringLiteral("USOCFDI"), sat.use);
    row.set(QStringLiteral("TIPREL"), sat.relationType);
    row.set(QStringLiteral("UUIDREL"), sat.relatedUuid);
}

std::optional<CaptureRefusal> UnreadableDatabaseRefusal(DataSource& db, const QString& serieFolio)
{
    // The caller's setting is saved here and put back below, so the probe shows no message of its
    // own.
    const bool show = db.ShowErrors();
    db.SetShowErrors(false);
    // One row read is enough to know the table can be read; a count would read it all.
    db.QueryValue(QStringLiteral("select 1 from controlfacturas limit 1"));
    const bool readable = !db.LastFailed();
    // Taken right after the probe, before another query on this connection can replace it.
    const QString why = db.LastError();
    db.SetShowErrors(show);
    if (readable)
        return std::nullopt;
    return CaptureRefusal{MsgKind::Stop,
                          QStringLiteral("No se puede leer la base de datos de la empresa ") +
                              QDir::toNativeSeparators(db.Path()) + QLatin1Char(':') + kCrLf + why + kCrLf +
                              QStringLiteral("El documento ") + serieFolio + QStringLiteral(" no se generó."),
                          kError, CaptureFocus::None};
}

// ---- DocumentSteps defaults ---------------------------------------------------------------------

DocumentSteps::~DocumentSteps() = default;

FirstFreeFolio DocumentSteps::FolioGuard(const PipelineEnvironment& env, const QString& series) const
{
    // The lambda keeps this and a reference to env, so the guard must not outlive either. Its path
    // comes from Files, as the one Generate stamps to does, so both look at the same XML.
    return StampedFolioGuard(env, series, Origin(),
                             [this, &env, series](qint64 folio) { return Files(env, series, folio).xml; });
}

FirstFreeFolio StampedFolioGuard(const PipelineEnvironment& env, const QString& series, const QString& origin,
                                 std::function<QString(qint64)> xmlPathOf)
{
    // A stamped document not stored yet (in the journal, or only its XML on disk) uses its folio.
    auto waiting = [journal = env.journal, origin, series = series.trimmed(),
                    xmlPathOf = std::move(xmlPathOf)](qint64 folio) {
        // The journal is asked first and the disk only when it does not hold the folio. An empty
        // xmlPathOf leaves the journal as the sole test.
        return journal.Holds(origin, series, folio) || (xmlPathOf && StampedXmlExists(xmlPathOf(folio)));
    };
    // Dereferences env.db without a test: callers must have an open company database.
    return CaptureFolioGuard(*env.db, series, env.parameters.text(QStringLiteral("RUTA_TMP")), std::move(waiting));
}

DocumentCodes::DocumentFiles DocumentSteps::Files(const PipelineEnvironment& env, const QString& series,
                                                  qint64 folio) const
{
    return DocumentCodes::FilesOf(env.parameters.text(QStringLiteral("RUTA_XML")),
                                  env.parameters.text(QStringLiteral("RUTA_PDF")), series, folio, Origin());
}

// Does nothing by default, so a kind without related CFDI need not define it.
void DocumentSteps::SetRelated(int, const BuildContext&) {}

// ---- DocumentPipeline ---------------------------------------------------------------------------

DocumentPipeline::DocumentPipeline(PipelineEnvironment env) : m_env(std::move(env)) {}

void DocumentPipeline::Tell(MsgKind kind, const QString& text, const QString& title)
{
    // The window's own handler takes the message when there is one; otherwise it is shown
    // directly.
    const MsgRecord message{kind, text, title};
    if (m_env.views.message)
        m_env.views.message(message);
    else
        ShowMessage(message);
}

DocumentPipeline::~DocumentPipeline() = default;

QPair<QString, QString> DocumentPipeline::StampingAccount(const RowValues& parameters)
{
    const QString user = parameters.trimmed(QStringLiteral("BRV_USUARIO"));
    const QString testUser = InstallationSettings::Value(QStringLiteral("stamp_test_user"));
    // The empty test keeps an empty user name from matching an empty test-user setting.
    if (!testUser.isEmpty() && user == testUser)
        return {testUser, InstallationSettings::Value(QStringLiteral("stamp_test_password"))};
    return {user, InstallationSettings::Value(QStringLiteral("stamp_password"))};
}

// The steps run in an order that keeps costs late: every refusal before FolioCounter::Reserve
// leaves the counter untouched, a missing regime or a failed stamp after it has already used the
// folio, and nothing is stored before the engine reports a stamp. The result always carries an
// outcome, and the user has been told of a refusal by the time it returns.
GenerationResult DocumentPipeline::Generate(DocumentSteps& steps)
{
    GenerationResult result;
    // Returns a copy of result, so whatever the caller needs beside the refusal must be set in
    // result before refuse is called.
    auto refuse = [&](const CaptureRefusal& refusal, GenerationResult::Outcome outcome) {
        Tell(refusal.box, refusal.text, refusal.title);
        result.refusal = refusal;
        result.outcome = outcome;
        return result;
    };

    // While a stamped document waits to be stored, generating again only retries its store.
    if (m_pending)
        return RetryStore(steps);

    // Done before anything reads the environment; db may be null afterwards, hence the test that
    // follows.
    m_env.Refresh();
    if (!m_env.db)
        return refuse({MsgKind::Stop, QStringLiteral("No hay una empresa abierta."), kError, CaptureFocus::None},
                      GenerationResult::Outcome::Refused);
    // Lives until Generate returns, so it covers both Validate here and the lines added during
    // stamping.
    SatCatalogueScope catalogues(*m_env.db);  // the lines' keys against the company's lists
    if (std::optional<CaptureRefusal> refusal = steps.Validate(m_env))
        return refuse(*refusal, GenerationResult::Outcome::Refused);
    // An unknown name stops here because the type code, CFDI type and regime row all come from the
    // kind.
    const std::optional<DocumentCodes::DocumentKind> kind = DocumentCodes::KindByName(steps.KindName());
    if (!kind)
        return refuse({MsgKind::Stop, QStringLiteral("Tipo de documento desconocido: ") + steps.KindName(), kError,
                       CaptureFocus::None},
                      GenerationResult::Outcome::Refused);
    // An issuer the engine would refuse (not the certificate's RFC, a regime of the other kind of
    // person) is refused before a folio is spent; a missing regime still stops after the advance.
    const RegimeLookup regime = LookupRegime(*m_env.db, kind->regimeKind);
    // An empty answer means the issuer is accepted. The RFC goes through ESCAPA as it does in
    // Stamp, so the text checked is the text sent.
    if (const QString rule =
            VIRTUALXML_CHECKISSUER(ResolvePath(m_env.certificatePath),
                                   ESCAPA(m_env.issuer.trimmed(QStringLiteral("EMISORRFC"))), regime.code());
        !rule.isEmpty())
        return refuse({MsgKind::Stop, QStringLiteral("Emisor: ") + rule, kError, CaptureFocus::None},
                      GenerationResult::Outcome::Refused);
    const std::optional<qint64> folio = steps.Folio();
    if (!folio)
        return refuse({MsgKind::Stop, QStringLiteral("Ingrese el Folio"), kError, CaptureFocus::Folio},
                      GenerationResult::Outcome::Refused);

    // The document's files and the guard of its folio look up their folders' names once: nothing
    // is written there until the engine stamps.
    std::optional<FolderNamesScope> folderNames(std::in_place);
    // Filled in stages: identity and files here, time and regime after the folio is reserved, the
    // stamp values inside Stamp. A step may use only what its stage has set.
    BuildContext context;
    context.env = &m_env;
    context.kind = *kind;
    context.series = steps.Series();
    context.folio = *folio;
    context.date = steps.Date();
    context.files = steps.Files(m_env, context.series, context.folio);
    result.files = context.files;

    // Duplicate guard and counter advance in one immediate transaction. A guard that cannot run
    // refuses the folio; when the database itself cannot be read, that is what the user hears.
    bool guardFailed = false;
    // Wraps the guard of the steps only to remember that it gave no answer, since the
    // reservation's outcome alone does not tell the cause.
    const FirstFreeFolio guard = [&guardFailed, inner = steps.FolioGuard(m_env, context.series)](qint64 from) {
        const std::optional<qint64> free = inner(from);
        // Stays true once set, even if a later call of the guard succeeds.
        guardFailed = guardFailed || !free;
        return free;
    };
    const FolioCounter::Reservation reservation =
        FolioCounter::Reserve(*m_env.db, context.series, context.folio, guard);
    // Tested before the "taken" case, because a guard that could not run may also end as a taken
    // folio, and the user would then be sent to look for a duplicate.
    if (reservation.outcome != FolioCounter::Reservation::Outcome::Reserved &&
        (guardFailed || reservation.outcome == FolioCounter::Reservation::Outcome::Failed)) {
        // When the database turns out to be readable this gives nothing, and control falls through
        // to the two refusals below.
        if (std::optional<CaptureRefusal> unreadable =
                UnreadableDatabaseRefusal(*m_env.db, SerieFolio(context.series, context.folio)))
            return refuse(*unreadable, GenerationResult::Outcome::CounterFailed);
    }
    if (reservation.outcome == FolioCounter::Reservation::Outcome::Taken) {
        // A folio no document uses (never the refused one); 0 when the guard could not tell.
        result.proposedFolio = reservation.proposal;
        // Comes after proposedFolio is set, as refuse returns a copy of result.
        return refuse({MsgKind::Stop,
                       QStringLiteral("Documento ") + SerieFolio(context.series, context.folio) +
                           QStringLiteral(" ya registrado,") + kCrLf +
                           QStringLiteral("Revise Series y Folios por asignar"),
                       kError, CaptureFocus::Folio},
                      GenerationResult::Outcome::FolioTaken);
    }
    // What is left here is a reservation that failed although the database can be read.
    if (reservation.outcome != FolioCounter::Reservation::Outcome::Reserved)
        return refuse({MsgKind::Stop,
                       QStringLiteral("No se pudo reservar el folio ") + SerieFolio(context.series, context.folio) +
                           QStringLiteral("; el documento no se generó."),
                       kError, CaptureFocus::Folio},
                      GenerationResult::Outcome::CounterFailed);

    // Closed by hand before a message is told, so that the wait notice does not stand while the
    // user reads it.
    WaitScope wait(m_env.views, true, steps.WaitTitle());
    // Read once: the CFDI date and the stored ORIHORA both derive from it and cannot differ by a
    // second.
    context.time = QTime::currentTime();
    context.cfdiDate = EngineText::CfdiDate(context.date, context.time);
    context.regime = regime;
    if (!context.regime.found()) {
        wait.Close();
        return refuse({MsgKind::Info, context.regime.refusal, RegimeRefusalTitle(), CaptureFocus::None},
                      GenerationResult::Outcome::NoRegime);
    }

    // Ended before the first file is created, since names remembered from before would no longer
    // match the folders.
    folderNames.reset();
    // The PDF's file is made while the engine signs: the PDF is written into it once stored.
    const FileMadeAhead pdfFile(context.files.pdf);
    // On failure Stamp has already told the user and set the outcome, and no row or journal entry
    // is made.
    if (!Stamp(steps, context, result, wait))
        return result;

    // Gathers all that a later store needs, so a retry does not read the window again.
    Pending pending;
    pending.fileWritten = result.xmlFileWritten;
    // Copied now, while the steps still hold the values that were stamped; the user may edit the
    // window before a retry.
    pending.stamped = steps.Clone();
    pending.context = context;
    StoredColumns& row = pending.row;
    row.set(QStringLiteral("TIPODOCUMENTO"), kind->typeCode);
    row.set(QStringLiteral("ORIGEN"), steps.Origin());
    row.set(QStringLiteral("ORISERIE"), context.series);
    row.set(QStringLiteral("ORICONSEC"), context.folio);
    row.set(QStringLiteral("ORIFECHA"), context.date);
    // Characters 11 to 18 are the time: "2024-05-07T10:20:30" gives "10:20:30". The stamp date
    // below is cut the same way, its first ten characters being the day.
    row.set(QStringLiteral("ORIHORA"), context.cfdiDate.mid(11, 8));
    row.set(QStringLiteral("STATUS"), DocumentCodes::kStatusProcessed);
    const QString stampDate = context.stamp.value(QStringLiteral("FECHORTIM"));
    row.set(QStringLiteral("PROFECHA"), QDate::fromString(stampDate.left(10), QStringLiteral("yyyy-MM-dd")));
    row.set(QStringLiteral("PROHORA"), stampDate.mid(11, 8));
    row.set(QStringLiteral("UUID"), context.stamp.value(QStringLiteral("UUID")));
    row.set(QStringLiteral("SELLO_CFDI"), context.stamp.value(QStringLiteral("SELLO")));
    row.set(QStringLiteral("SELLO_SAT"), context.stamp.value(QStringLiteral("SELLOSAT")));
    row.set(QStringLiteral("CADENA_ORI_TIMBRADO"), context.stamp.value(QStringLiteral("CADORISAT")));
    row.set(QStringLiteral("ARCHIVO_XML_FULL"), context.files.xml);
    row.set(QStringLiteral("CBB"), context.files.qr);
    row.set(QStringLiteral("STATUS_DOCUMENTO"), DocumentCodes::kDocumentValid);
    row.set(QStringLiteral("PAC"), context.stamp.value(QStringLiteral("PAC")));
    row.set(QStringLiteral("RFCPAC"), context.stamp.value(QStringLiteral("RFCPAC")));
    row.set(QStringLiteral("TIMBRES"), context.stamp.value(QStringLiteral("Timbres")));
    // Runs after the common columns, and set replaces an existing value, so the steps have the
    // last word on any column.
    steps.FillColumns(row, context);

    // The stamped document is journaled while its row is stored: the stamp has a copy on the disk
    // as soon as either is there, and the road waits for both before it tells anything.
    JournalEntry& entry = pending.entry;
    entry.kindName = kind->displayName;
    entry.origin = steps.Origin();
    entry.series = context.series;
    entry.folio = context.folio;
    entry.uuid = context.stamp.value(QStringLiteral("UUID"));
    entry.xmlPath = context.files.xml;
    entry.xmlText = result.stampedXml;
    // Copied before XML_TIMBRADO_CFDI is added to the row, so the journal entry carries the XML
    // once, in xmlText, and not again among its columns.
    entry.columns = row.entries();
    entry.additionalKey = DocumentCodes::AdditionalDataKey(context.series, context.folio, steps.Origin());
    entry.additional = steps.AdditionalRows(context);
    entry.rows = steps.FurtherRows(context);
    entry.stamp = context.stamp;
    row.set(QStringLiteral("XML_TIMBRADO_CFDI"), entry.xmlText);
    // Starts the write without waiting for it; Finish waits for its result before it reports
    // anything.
    pending.journaled = m_env.journal.WriteBeside(entry);
    if (m_env.onJournaled) {
        // The hook is given an entry whose write has ended, so here the wait cannot be left to
        // Finish.
        pending.journaled.Wait();
        m_env.onJournaled(entry);
    }
    m_env.shared.setStampString(context.stamp.value(QStringLiteral("CADORISAT")));
    return Finish(steps, std::move(pending), result, false, wait);
}

// Builds the CFDI on one engine handle, has it signed and stamped, and copies the answers into
// context and result. Returns false when there is no stamp. Both ways out free the handle, and
// nothing may be read from it after that.
bool DocumentPipeline::Stamp(DocumentSteps& steps, BuildContext& context, GenerationResult& result, WaitScope& wait)
{
    const int handle = VIRTUALXML_NEW("3.3");
    const auto [user, password] = StampingAccount(m_env.parameters);
    VIRTUALXML_SETVIRTUALPACINFO(handle, user, password);
    steps.SetHeader(handle, context);
    steps.SetRelated(handle, context);
    VIRTUALXML_SETEMISORINFO_CFDI33(handle, ESCAPA(m_env.issuer.trimmed(QStringLiteral("EMISORRFC"))),
                                    ESCAPA(m_env.issuer.trimmed(QStringLiteral("EMISORNOMBRE"))),
                                    context.regime.code());
    steps.SetReceiver(handle, context);
    steps.AddBody(handle, context);

    const QString certificate = ResolvePath(m_env.certificatePath);
    const QString key = ResolvePath(m_env.keyPath);
    if (m_env.monitor)
        m_env.views.showList({certificate, key, context.files.log}, QStringLiteral("Inicia timbrado!!!"));
    // Set before processing, so that the log shown to the user on failure belongs to this run.
    VIRTUALXML_SETLOGFILE(handle, context.files.log);
    VIRTUALXML_PROCESADOCUMENTO(handle, certificate, key, m_env.keyPassword, context.files.xml);
    if (m_env.monitor)
        Tell(MsgKind::Info, QStringLiteral("VirtualXML"), QStringLiteral("Terminación de timbrado!!!"));

    // Status and error are copied into result at once, because the failure path and Finish use
    // them after the handle is gone.
    result.engineStatus = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STATUS);
    result.engineError = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_ERROR);
    // Stamped but its file not written: the stamp is kept, with the XML text the engine hands back.
    const bool stampedWithoutFile = result.engineStatus == QLatin1String(VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN);
    // Two answers count as success: a status that begins with the OK text, and a stamp whose file
    // could not be written. Taking the second for a failure would throw away a valid stamp and
    // invite a second one for the same document.
    if (!result.engineStatus.startsWith(QLatin1String(VIRTUALXML_STATUS_OK)) && !stampedWithoutFile) {
        wait.Close();
        const QString document = SerieFolio(context.series, context.folio);
        Tell(MsgKind::Alert, EngineText::StampFailureText(document, result.engineStatus, result.engineError),
             QStringLiteral("Error en proceso..."));
        // The status bar no longer names the document stored before as if it were this one's news.
        if (m_env.views.stored)
            m_env.views.stored(QStringLiteral("No se timbró ") + document + QStringLiteral("; no se guardó nada."));
        m_env.views.showFile(QStringLiteral("Error - ") + context.files.log + QStringLiteral("!!!"),
                             ReadFileText(context.files.log));
        VIRTUALXML_FREE(handle);
        result.outcome = GenerationResult::Outcome::StampFailed;
        return false;
    }
    // Must happen before the handle is freed; the row, the journal entry and the messages take the
    // stamp from this map.
    for (const ReadBack& value : kReadBack)
        context.stamp.insert(QString::fromLatin1(value.name), VIRTUALXML_GETVALUE(handle, value.number));
    result.xmlFileWritten = !stampedWithoutFile;
    bool readable = false;
    // The file is preferred, being what was written to disk.
    if (result.xmlFileWritten)
        result.stampedXml = ReadFileText(context.files.xml, &readable);
    // Reached when the engine wrote no file or the file did not open; the engine then supplies the
    // text. A file that opens but reads empty leaves the text empty, and HoldsStampedXml tries it
    // again before the store.
    if (!readable)
        result.stampedXml = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STAMPED_XML);
    VIRTUALXML_FREE(handle);
    result.stamp = context.stamp;
    return true;
}

bool DocumentPipeline::HoldsStampedXml(Pending& pending, QString* error)
{
    JournalEntry& entry = pending.entry;
    // A second attempt at a file that gave no text earlier, made again on each retry. It is
    // skipped when the engine wrote no file, as there is nothing to read.
    if (entry.xmlText.isEmpty() && pending.fileWritten) {
        bool readable = false;
        entry.xmlText = ReadFileText(entry.xmlPath, &readable);
        // The row gets the text too, because the PDF is made from the row and the store from the
        // entry.
        pending.row.set(QStringLiteral("XML_TIMBRADO_CFDI"), entry.xmlText);
    }
    // Refusing here keeps a row without its XML out of the database; the document stays pending
    // instead.
    if (entry.xmlText.isEmpty()) {
        *error = QStringLiteral("No se pudo leer el XML timbrado ") + entry.xmlPath;
        return false;
    }
    return true;
}

// Stores the row and, where it can, makes the PDF at the same time. The parallel way is taken only
// when the PDF is just written, without being shown, and no transaction is open; otherwise pdf
// stays empty and Finish makes it after the store. Returns whether the row was stored, with the
// reason in error if not.
bool DocumentPipeline::Store(DocumentSteps& stamped, Pending& pending, std::optional<PdfOutcome>* pdf, QString* error)
{
    if (!HoldsStampedXml(pending, error))
        return false;
    DataSource& db = *m_env.db;
    // The PDF waits for the disk no more than the row: made meanwhile, when it shows and asks
    // nothing. The row's messages are told here, after it.
    if (!PdfIsOnlyWritten(m_env) || db.InTransaction())
        return StoreStampedRow(db, pending.entry, error);
    bool stored = false;
    QList<MsgRecord> messages;
    // The task writes stored, messages and error by reference, so this thread must not touch them
    // until Wait returns.
    const SideTask storing = SideTask::Start([&] {
        // Collects what the store would have shown from the side task; the messages are taken out
        // before held ends and told below.
        HeldMessages held;
        stored = StoreStampedRow(db, pending.entry, error);
        messages = held.Take();
    });
    *pdf = stamped.RenderPdf(pending.row, pending.context, m_env);
    // From here on the task's results may be read.
    storing.Wait();
    TellMessages(messages);
    // A PDF on disk would suggest a document that the database does not have.
    if (!stored && (*pdf)->written)
        QFile::remove(pending.context.files.pdf);  // made again once the row is stored
    return stored;
}

// The common end of a first store and of a retry. On failure the Pending goes into m_pending and
// the captured data stays in the window; on success m_pending is cleared, the XML file is checked,
// the PDF made if it is still missing, and the window reset last.
GenerationResult DocumentPipeline::Finish(DocumentSteps& steps, Pending pending, GenerationResult result, bool retry,
                                          WaitScope& wait)
{
    result.files = pending.context.files;
    result.stamp = pending.context.stamp;
    // A retried store prints from the copy taken when the document was stamped.
    DocumentSteps& stamped = retry && pending.stamped ? *pending.stamped : steps;
    QString error;
    std::optional<PdfOutcome> pdf;
    const bool stored = Store(stamped, pending, &pdf, &error);
    QString journalError;
    // Waited for even when the row was stored, since KeepXmlFile may remove or rewrite the entry
    // and must not do so during the first write.
    const bool journaled = pending.journaled.Wait(&journalError);
    if (!stored) {
        wait.Close();
        const BuildContext& c = pending.context;
        QString text = QStringLiteral("El documento ") + SerieFolio(c.series, c.folio) +
                       QStringLiteral(" fue sellado y timbrado (UUID ") + c.stamp.value(QStringLiteral("UUID")) +
                       QStringLiteral("), pero no se pudo guardar en la base de datos:") + kCrLf + error + kCrLf +
                       kCrLf;
        // The message says where the stamped XML is, or that the disk has none and the engine's
        // reason for it.
        if (pending.fileWritten)
            text += QStringLiteral("El XML timbrado se conserva en ") + c.files.xml + QLatin1Char('.') + kCrLf;
        else
            text += QStringLiteral("El archivo XML no se pudo escribir en ") + c.files.xml + QStringLiteral(" (") +
                    result.engineError + QStringLiteral(").") + kCrLf;
        text += QStringLiteral("Los datos capturados se conservan: genere de nuevo el documento para guardarlo "
                               "sin volver a timbrarlo.");
        // The advice depends on the journal: with an entry the store is tried again later even if
        // the window closes, without one the stamped data may be lost with the window.
        if (journaled)
            text += kCrLf + QStringLiteral("El documento queda registrado en ") +
                    QDir::toNativeSeparators(m_env.journal.PathOf(pending.entry.Name())) +
                    QStringLiteral(
                        ": si no se guarda ahora, se guardará al abrir de nuevo la captura o al iniciar el programa.");
        else
            text += kCrLf + QStringLiteral("No se pudo registrar en el diario de documentos timbrados (") +
                    journalError + QStringLiteral("): no cierre esta ventana sin guardarlo.");
        const CaptureRefusal refusal{MsgKind::Stop, text, QStringLiteral("Documento no guardado"), CaptureFocus::None};
        Tell(refusal.box, refusal.text, refusal.title);
        result.refusal = refusal;
        result.outcome = GenerationResult::Outcome::StoreFailed;
        // Comes last because the text above reads pending, which is empty after the move. From now
        // on Generate retries this document instead of stamping a new one.
        m_pending = std::move(pending);
        return result;
    }
    // Cleared as soon as the row is stored, so a further Generate starts a new document.
    m_pending.reset();
    wait.Close();
    if (m_env.views.stored)
        m_env.views.stored(QStringLiteral("Guardado ") + SerieFolio(pending.context.series, pending.context.folio) +
                           QStringLiteral(", UUID ") + pending.context.stamp.value(QStringLiteral("UUID")));
    // Run whether or not the engine wrote its file: a missing file is written here, and the
    // journal entry is settled.
    KeepXmlFile(pending);
    // Rendered here only if Store did not already do it beside the row.
    result.pdf = pdf ? *pdf : stamped.RenderPdf(pending.row, pending.context, m_env);
    // Called on the caller's steps, not on the stamped copy, which has no reset to run.
    steps.Reset();
    result.outcome = GenerationResult::Outcome::Stored;
    return result;
}

// Settles file and journal once the row is in the database. With a good file the entry is removed;
// otherwise it is kept, marked as stored, so that only the file remains to be written. Nothing
// here undoes the store.
void DocumentPipeline::KeepXmlFile(Pending& pending)
{
    JournalEntry& entry = pending.entry;
    // The entry goes only once the XML on disk has been read back whole, the engine's own file
    // included (a disk that filled may have cut it).
    QString error;
    if (WriteStampedXml(entry, &error)) {
        m_env.journal.Remove(entry);  // an entry left behind is found stored and removed later
        return;
    }
    if (!pending.fileWritten)
        error = QStringLiteral("el motor no lo pudo escribir; ") + error;
    // Tells a later pass that the row is already there and just the file is owed.
    entry.stored = true;
    QString journalError;
    // If this fails too, the copy in the database is the one the message points to.
    const bool journaled = m_env.journal.Write(entry, &journalError);
    QString text =
        QStringLiteral("El documento ") + entry.SerieFolio() + QStringLiteral(" (UUID ") + entry.uuid +
        QStringLiteral(") se guardó en la base de datos con su XML, pero el archivo XML no se pudo escribir en ") +
        QDir::toNativeSeparators(entry.xmlPath) + QStringLiteral(":") + kCrLf + error + kCrLf + kCrLf;
    if (journaled)
        text += QStringLiteral("El archivo se debe escribir de nuevo: se escribirá al abrir la captura o al iniciar el "
                               "programa, en cuanto se pueda.");
    else
        text += QStringLiteral("El archivo se debe escribir de nuevo desde el XML guardado en la base de datos (") +
                journalError + QStringLiteral(").");
    Tell(MsgKind::Alert, text, QStringLiteral("Archivo XML no escrito"));
}

// Stores documents that earlier runs stamped and left in the journal or on disk. Without a
// database or a journal it returns an empty result and tells nothing.
WaitingDocuments DocumentPipeline::StoreWaiting()
{
    m_env.Refresh();
    if (!m_env.db || !m_env.journal.IsSet())
        return {};
    // The document pending in this pipeline is left out: it is stored through Generate, which also
    // prints it and resets the window.
    QStringList skip;
    if (m_pending)
        skip << m_pending->entry.uuid;
    const WaitingDocuments found =
        StoreWaitingDocuments(*m_env.db, m_env.journal, m_env.parameters.text(QStringLiteral("RUTA_XML")), skip);
    TellWaitingDocuments(found, m_env.journal, m_env.views.message);
    return found;
}

std::optional<JournalEntry> DocumentPipeline::PendingStore() const
{
    if (!m_pending)
        return std::nullopt;
    // A copy, so the caller may keep it after the pending store ends.
    return m_pending->entry;
}

void DocumentPipeline::GiveUpPendingStore()
{
    // Forgets the document in memory only. A journal entry already written stays, and StoreWaiting
    // no longer skips it.
    m_pending.reset();
}

FirstFreeFolio DocumentPipeline::ProposalGuard(const QString& series, const QString& origin) const
{
    const PipelineEnvironment& env = m_env;
    // Refers to the pipeline's own environment, so the guard must not outlive the pipeline; series
    // and origin are copied. The path is built as in DocumentSteps::Files, for use when no steps
    // object exists yet.
    return StampedFolioGuard(env, series, origin, [&env, series, origin](qint64 folio) {
        return DocumentCodes::FilesOf(env.parameters.text(QStringLiteral("RUTA_XML")),
                                      env.parameters.text(QStringLiteral("RUTA_PDF")), series, folio, origin)
            .xml;
    });
}

GenerationResult DocumentPipeline::RetryStore(DocumentSteps& steps)
{
    GenerationResult result;
    // With nothing waiting the answer is a refusal without any message.
    if (!m_pending) {
        result.outcome = GenerationResult::Outcome::Refused;
        return result;
    }
    // Works on a copy, so m_pending still holds the document until Finish clears or replaces it.
    Pending pending = *m_pending;
    // The engine does not run on a retry, so the status is set by hand: the document already
    // carries its stamp.
    result.engineStatus = QStringLiteral(VIRTUALXML_STATUS_OK);
    WaitScope wait(m_env.views, false);
    // The steps passed in serve only for the final reset; the row and the PDF come from the
    // pending copy.
    return Finish(steps, std::move(pending), result, true, wait);
}
