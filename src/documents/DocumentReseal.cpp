/*
 * Turns a stored row's temporary file into a stamped document: it reads and checks the text,
 * replays it into the engine, processes it, stores the result in controlfacturas and renders the
 * PDF from the stored row. The order matters because the stamp cannot be taken back by this code:
 * checks that can refuse come before the engine call, and later failures are reported without
 * undoing it. Each path lowers the wait notice before it opens a dialog. ResealOutcome counts as
 * stamped only once the row itself is updated.
 */
#include "documents/DocumentReseal.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentPipeline.h"
#include "documents/StoredDocumentReport.h"
#include "documents/UnsealedDocument.h"
#include "foundation/MsgArray.h"
#include "foundation/MsgMemo.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPayments = QStringLiteral(".\\Pagos");

// The diagnostic listing and the sealing both take their paths from here, so the XML path shown is
// the one written.
DocumentCodes::DocumentFiles FilesFor(const PipelineEnvironment& env, const ResealRequest& r)
{
    const QString xmlFolder = r.payments ? kPayments : env.parameters.trimmed(QStringLiteral("RUTA_XML"));
    const QString pdfFolder = r.payments ? kPayments : env.parameters.trimmed(QStringLiteral("RUTA_PDF"));
    return DocumentCodes::FilesOf(xmlFolder, pdfFolder, r.series, r.folio.toLongLong(), r.origin);
}

QString Name(const ResealRequest& r)
{
    // Used for messages only, such as "A-15" for series A and folio 15; file names come from
    // FilesOf.
    return r.series + QLatin1Char('-') + r.folio;
}

// False means the file could not be opened, and bytes is then untouched. An empty file counts as
// read.
bool ReadAll(const QString& path, QByteArray* bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *bytes = f.readAll();
    return true;
}

}  // namespace

ResealViews ResealViews::Windows()
{
    // Both members have to be set: ResealRow calls them untested in diagnostic mode, and an empty
    // std::function throws when called.
    ResealViews views;
    views.list = [](const QStringList& rows) { MSGARRAY(QVariant(rows)); };
    views.memo = [](const QString& text, const QString& title) { MSGMEMO(text, title); };
    return views;
}

QStringList ResealDiagnosticRows(const PipelineEnvironment& env, const ResealRequest& request)
{
    const QString testeo =
        IniFile(env.IniPath()).ReadString(QStringLiteral("DISENO"), QStringLiteral("Testeo")).trimmed();
    // An empty Testeo skips the lookup but still leaves an empty last entry, so the list keeps its
    // six positions.
    const QString testRfc =
        testeo.isEmpty() ? QString() : InstallationSettings::Value(QStringLiteral("diagnostic_test_rfc_") + testeo);
    return {request.tmpPath,
            env.certificatePath,
            env.keyPath,
            env.parameters.trimmed(QStringLiteral("NUM_REGISTRO")),
            FilesFor(env, request).xml,
            testRfc};
}

ResealOutcome ResealRow(PipelineEnvironment& env, const ResealRequest& request, const ResealViews& views)
{
    ResealOutcome outcome;
    const QString tmp = ResolvePath(request.tmpPath);
    QByteArray text;
    // A file that exists but cannot be opened is treated like a missing one.
    const bool present = QFileInfo::exists(tmp) && ReadAll(tmp, &text);
    // Comes before the missing-file check, so the paths are listed even when there is no temporary
    // file; the memo is then empty.
    if (env.monitor) {
        env.views.wait(false, QString());
        views.list(ResealDiagnosticRows(env, request));
        views.memo(QString::fromUtf8(text), QStringLiteral("Testo"));
    }
    if (!present) {
        env.views.wait(false, QString());
        MsgStop(QStringLiteral("No se encuentra el archivo TMP") + kCrLf + request.tmpPath + kCrLf +
                QStringLiteral("Imposible sellar su documento."));
        return outcome;
    }
    // The text is checked against the row's series and folio before an engine handle exists, so a
    // refusal here needs no cleanup and requests no stamp.
    const UnsealedDocument::Reading reading = UnsealedDocument::Read(text, request.series, request.folio);
    if (!reading.ok()) {
        env.views.wait(false, QString());
        MsgStop(QStringLiteral("El archivo TMP") + kCrLf + request.tmpPath + kCrLf +
                    QStringLiteral("no se puede sellar: ") + reading.error + QStringLiteral(".") + kCrLf +
                    QStringLiteral("El documento ") + Name(request) +
                    QStringLiteral(" no cambió; capture el documento de nuevo o reponga su archivo TMP."),
                QStringLiteral("Error..."));
        return outcome;
    }
    // Filled in before stamping, so these two are set even if the engine refuses; test stamped,
    // not currency, to learn the result.
    outcome.currency = reading.currency;
    outcome.exchangeRate = reading.exchangeRate;

    const DocumentCodes::DocumentFiles files = FilesFor(env, request);
    // From here on the handle has to be freed on both ways out: after a refusal and after the
    // results are read.
    const int handle = VIRTUALXML_NEW("3.3");
    const auto [user, password] = DocumentPipeline::StampingAccount(env.parameters);
    VIRTUALXML_SETVIRTUALPACINFO(handle, user, password);
    UnsealedDocument::Replay(handle, reading);
    // Set before processing, so that a refusal has a log to show.
    VIRTUALXML_SETLOGFILE(handle, files.log);
    VIRTUALXML_PROCESADOCUMENTO(handle, ResolvePath(env.certificatePath), ResolvePath(env.keyPath), env.keyPassword,
                                files.xml);
    const QString status = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STATUS);
    const bool notWritten = status == QLatin1String(VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN);
    // Three results are told apart: a status beginning with the OK text, stamped but not written
    // to disk, and a refusal, which is everything else.
    if (!status.startsWith(QLatin1String(VIRTUALXML_STATUS_OK)) && !notWritten) {
        // Read before the handle is freed; the same holds for the values of a successful stamp
        // below.
        const QString error = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_ERROR);
        VIRTUALXML_FREE(handle);
        env.views.wait(false, QString());
        MsgAlert(QStringLiteral("El documento ") + Name(request) + QStringLiteral(" no se pudo sellar ni timbrar:") +
                     kCrLf + error + kCrLf + kCrLf +
                     QStringLiteral("El documento no cambió. Corrija lo que se indica y "
                                    "vuelva a generarlo.") +
                     kCrLf + QStringLiteral("(") + status + QStringLiteral(")"),
                 QStringLiteral("Error en proceso..."));
        QString log;
        QByteArray bytes;
        // A log that cannot be read is shown as empty text, still under its path.
        if (ReadAll(files.log, &bytes))
            log = QString::fromUtf8(bytes);
        env.views.showFile(QStringLiteral("Registro del timbrado de ") + Name(request) + QStringLiteral(" (") +
                               files.log + QStringLiteral(")"),
                           log);
        return outcome;
    }
    const QString stampDate = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STAMP_DATE);
    const QString uuid = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_UUID);
    const QString seal = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_SEAL);
    const QString satSeal = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_SAT_SEAL);
    const QString stampString = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING);
    const QString originalString = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_ORIGINAL_STRING);
    const QString provider = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_PROVIDER_NAME);
    const QString providerRfc = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_PROVIDER_RFC);
    QByteArray stamped;
    // When the engine could not write the file, whatever is at that path is not this stamp's XML,
    // so the text comes from the engine. The same source serves when the file cannot be read back.
    if (notWritten || !ReadAll(files.xml, &stamped))
        stamped = VIRTUALXML_GETVALUE(handle, VIRTUALXML_VALUE_STAMPED_XML).toUtf8();
    VIRTUALXML_FREE(handle);
    env.shared.setStampString(originalString);
    if (notWritten) {
        // The stamp is real: its XML is written here, or at least kept in the row.
        QSaveFile out(files.xml);
        // QSaveFile replaces the target only on commit, so a failure leaves no half-written XML.
        // It only warns: the update below still stores the text in the row.
        if (!out.open(QIODevice::WriteOnly) || out.write(stamped) != stamped.size() || !out.commit()) {
            env.views.wait(false, QString());
            MsgAlert(QStringLiteral("El documento ") + Name(request) + QStringLiteral(" quedó timbrado (UUID ") + uuid +
                     QStringLiteral("), pero su XML no se pudo escribir en ") + files.xml +
                     QStringLiteral("; se conserva en la base de datos."));
        }
    }

    // The row, by its identity, only while it is still unstamped.
    QString sql = QStringLiteral(
        "update controlfacturas set STATUS = ?, PROFECHA = ?, PROHORA = ?, XML_TIMBRADO_CFDI = ?, UUID = ?, "
        "SELLO_CFDI = ?, SELLO_SAT = ?, CADENA_ORI_TIMBRADO = ?, ARCHIVO_XML_FULL = ?, CBB = ?, STATUS_DOCUMENTO = ?, "
        "PAC = ?, RFCPAC = ?");
    // One value per placeholder, in the same order. A stamp date of "2024-03-05T14:07:09" is split
    // into 2024-03-05 by left(10) and 14:07:09 by mid(11, 8), which skips the T.
    QVariantList params{DocumentCodes::kStatusProcessed,
                        QDate::fromString(stampDate.left(10), QStringLiteral("yyyy-MM-dd")),
                        stampDate.mid(11, 8),
                        QString::fromUtf8(stamped),
                        uuid,
                        seal,
                        satSeal,
                        stampString,
                        files.xml,
                        files.qr,
                        DocumentCodes::kDocumentValid,
                        provider,
                        providerRfc};
    // The extra columns and their values are added before the where clause, which keeps text and
    // parameters in step.
    if (request.origin != DocumentCodes::kOriginDirect) {
        // A document brought from elsewhere carries its currency only in its XML.
        sql += QStringLiteral(", MONEDA = ?, TIPO_CAMBIO = ?");
        params << reading.currency << reading.exchangeRate;
    }
    // ifnull lets a row with a null STATUS match; a plain comparison with null would exclude it.
    sql += QStringLiteral(" where rowid = ? and ifnull(trim(STATUS), '') <> ?");
    params << request.rowid << DocumentCodes::kStatusProcessed;
    // Either the statement failed or the row was stamped or removed meanwhile; LastFailed picks
    // the explanation. outcome.stamped stays false although the stamp exists, because it speaks of
    // the row, and uuid and the paths stay empty.
    if (!env.db->Execute(sql, params) || env.db->Changes() != 1) {
        env.views.wait(false, QString());
        MsgStop(QStringLiteral("El documento ") + Name(request) + QStringLiteral(" quedó timbrado (UUID ") + uuid +
                    QStringLiteral(") y su XML está en ") + files.xml +
                    QStringLiteral(", pero su registro no se pudo actualizar: ") +
                    (env.db->LastFailed() ? env.db->LastError() : QStringLiteral("el registro cambió o ya no existe")) +
                    QStringLiteral(".") + kCrLf +
                    QStringLiteral("No lo vuelva a generar: avise al responsable del sistema."),
                QStringLiteral("Error..."));
        return outcome;
    }
    outcome.stamped = true;
    outcome.uuid = uuid;
    outcome.xmlPath = files.xml;
    outcome.pdfPath = files.pdf;

    // Read again after the update so that the PDF is built from the stored values, including the
    // new UUID and seals.
    TSQLQuery row(env.db, QStringLiteral("select * from controlfacturas where rowid = ?"), {request.rowid});
    row.Open();
    const RowValues stored = RowValues::FromQuery(&row);
    env.views.wait(false, QString());
    // A PDF failure is announced by RenderDocumentPdf itself and does not change the outcome: the
    // document remains stamped.
    RenderDocumentPdf(StoredDocumentReportData(*env.db, env.parameters, env.issuer, stored), env, files.pdf);
    return outcome;
}
