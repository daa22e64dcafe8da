/*
 * Builds the statements that list controlfacturas and makes two guarded changes to single rows of
 * it. A listing starts from a page of Pages and a year that ListedYear takes from YearSetting;
 * PageStatement turns both into SQL text with its bound values, which the caller runs.
 * MarkCancelled and DeleteUnstamped first Read the row to give a precise answer, then repeat the
 * condition inside the writing statement, because the row may change between the two steps.
 */
#include "documents/DocumentRegister.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentStatus.h"
#include "documents/SerieFolioRegistrado.h"
#include "platform/kit/DataSource.h"

#include <QDate>
#include <QFileInfo>

namespace DocumentRegister {

namespace {

const QString kColumns = QStringLiteral(
    "TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, dtoc(ORIFECHA) || ' ' || ORIHORA as FECHAHORA1, "
    "CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, PROFECHA, PROHORA, dtoc(PROFECHA) || ' ' || PROHORA as FECHAHORA2, "
    "STATUS_DOCUMENTO, CADENA_ORI_TIMBRADO, XML_SELLADO_CFD, ARCHIVO_XML_FULL, ENVIO_MENSAJE, IMPORTE, CANFECHA, "
    "CANHORA, XML_TIMBRADO_CFDI, UUID, SELLO_CFDI, SELLO_SAT, CADENA_ORI, CBB, FORMATO_PDF, MONEDA, TIPO_CAMBIO");

// What is stored of the row: its statuses, its identity and the key of its additional data.
struct Stored {
    QString status;
    QString documentStatus;
    QString origin;
    QString series;
    qint64 folio = 0;
    QString additionalKey;
};

std::optional<Stored> Read(DataSource& db, qint64 rowid)
{
    const QVariantList row = db.QueryRow(
        QStringLiteral(
            "select STATUS, STATUS_DOCUMENTO, ORIGEN, ORISERIE, ORICONSEC from controlfacturas where rowid = ?"),
        {rowid});
    // An empty result means a missing rowid or a failed query; callers ask db.LastFailed() right
    // afterwards to choose between Gone and Failed.
    if (row.isEmpty())
        return std::nullopt;
    // The values follow the field order of Stored. documentStatus keeps its blanks because
    // IsCancelled trims it itself.
    Stored stored{row.value(0).toString().trimmed(), row.value(1).toString(),   row.value(2).toString().trimmed(),
                  row.value(3).toString().trimmed(), row.value(4).toLongLong(), QString()};
    // Worked out while the row still exists, since DeleteUnstamped needs the key after it has
    // deleted the row.
    stored.additionalKey = DocumentCodes::AdditionalDataKey(stored.series, stored.folio, stored.origin);
    return stored;
}

}  // namespace

const QList<RegisterPage>& Pages()
{
    static const QList<RegisterPage> pages = {
        {QStringLiteral("&Facturas"), QStringLiteral("FAC"), QStringLiteral("Factura"), false},
        {QStringLiteral("Notas de &Crédito"), QStringLiteral("NCD"), QStringLiteral("Nota de Crédito"), false},
        {QStringLiteral("&Notas de Cargo"), QStringLiteral("NCG"), QStringLiteral("Nota de Cargo"), false},
        {QStringLiteral("&Honorarios"), QStringLiteral("RHO"), QStringLiteral("Recibo de Honorario"), false},
        {QStringLiteral("&Arrendamiento"), QStringLiteral("RAR"), QStringLiteral("Recibo de Arrendamiento"), false},
        {QStringLiteral("&Pagos"), QStringLiteral("PAG"), QStringLiteral("Comprobante de Pago"), true},
    };
    return pages;
}

QString YearSetting(DataSource& db)
{
    return db.QueryValue(QStringLiteral("select VER_EJERCICIO from parametrosconfiguracion")).toString().trimmed();
}

std::optional<int> ListedYear(const QString& setting, const QDate& today)
{
    if (setting.startsWith(QLatin1String("Todos")))
        return std::nullopt;
    if (setting.isEmpty())
        return today.year();
    bool ok = false;
    // Only the first four characters count: "2023" lists 2023, while "Año 2023" gives "Año ",
    // fails to convert and falls back to today's year.
    const int year = setting.left(4).toInt(&ok);
    return ok ? year : today.year();
}

Statement PageStatement(const RegisterPage& page, std::optional<int> year)
{
    QString sql = QStringLiteral("select ") + kColumns;
    if (page.payments)
        sql += QStringLiteral(", PDRSERIE || PDRCONSEC as PDR");
    sql += QStringLiteral(" from controlfacturas where TIPODOCUMENTO = ?");
    QVariantList params{page.typeCode};
    // For FAC and 2024 the bound values are FAC, 2024-01-01 and 2024-12-31, in the order of the
    // placeholders. Both ends are included; a row with a null ORIFECHA is listed only when no year
    // is given.
    if (year) {
        sql += QStringLiteral(" and ORIFECHA between ? and ?");
        params << QDate(*year, 1, 1) << QDate(*year, 12, 31);
    }
    sql += QStringLiteral(" order by ORIGEN, ORISERIE, ORICONSEC");
    return {sql, params};
}

Change MarkCancelled(DataSource& db, qint64 rowid, const QDateTime& now)
{
    const std::optional<Stored> stored = Read(db, rowid);
    if (!stored)
        return db.LastFailed() ? Change::Failed : Change::Gone;
    // Tested before STATUS, so a cancelled row answers AlreadyCancelled whatever its STATUS holds.
    if (DocumentStatus::IsCancelled(stored->documentStatus))
        return Change::AlreadyCancelled;
    if (stored->status != DocumentCodes::kStatusProcessed)
        return Change::NotStamped;
    // NotCancelledSql adds its test as literal text without a placeholder, so the bound values end
    // with the status. A null STATUS makes the comparison null and the row stays unmarked.
    const bool ok =
        db.Execute(QStringLiteral("update controlfacturas set STATUS_DOCUMENTO = ?, CANFECHA = ?, CANHORA = ? "
                                  "where rowid = ? and trim(STATUS) = ? and ") +
                       DocumentStatus::NotCancelledSql(),
                   {DocumentCodes::kDocumentCancelled, now.date(), now.time().toString(QStringLiteral("HH:mm:ss")),
                    rowid, DocumentCodes::kStatusProcessed});
    if (!ok)
        return Change::Failed;
    if (db.Changes() == 1)
        return Change::Done;
    // Changed by someone else since it was read: say what it is now.
    const std::optional<Stored> current = Read(db, rowid);
    if (!current)
        return db.LastFailed() ? Change::Failed : Change::Gone;
    // The row exists but the update did not match it: if it is not cancelled, the STATUS condition
    // is the one that failed.
    return DocumentStatus::IsCancelled(current->documentStatus) ? Change::AlreadyCancelled : Change::NotStamped;
}

namespace {

// Whether a capture window could issue this identity again now: its origin is the capture
// origin and the capture's own guard finds nothing holding the folio.
bool IdentityReusable(DataSource& db, const Stored& stored, const IdentityFolders& folders)
{
    if (stored.origin != DocumentCodes::kOriginDirect || stored.folio <= 0)
        return false;
    const QString xml =
        DocumentCodes::FilesOf(folders.xmlFolder, QString(), stored.series, stored.folio, stored.origin).xml;
    // The guard is asked about one folio only, the one whose XML path is captured, so the lambda
    // ignores its argument. Getting the same number back means that folio is free.
    const FirstFreeFolio guard =
        CaptureFolioGuard(db, stored.series, folders.markerFolder, [&xml](qint64) { return QFileInfo::exists(xml); });
    return guard(stored.folio) == stored.folio;
}

}  // namespace

Change DeleteUnstamped(DataSource& db, qint64 rowid, const IdentityFolders& folders)
{
    const std::optional<Stored> stored = Read(db, rowid);
    if (!stored)
        return db.LastFailed() ? Change::Failed : Change::Gone;
    if (stored->status == DocumentCodes::kStatusProcessed)
        return Change::Stamped;
    if (!db.Begin(true))
        return Change::Failed;
    // ifnull turns a null STATUS into empty text; without it the comparison would be null and a
    // row that never got a status could not be deleted.
    bool ok =
        db.Execute(QStringLiteral("delete from controlfacturas where rowid = ? and ifnull(trim(STATUS), '') <> ?"),
                   {rowid, DocumentCodes::kStatusProcessed});
    // Taken before the second delete, which may remove zero or more rows and would replace the
    // count.
    const int deleted = ok ? db.Changes() : 0;
    // Asked after the row's own delete and inside the transaction, so that row no longer counts as
    // a holder of the folio.
    if (ok && deleted == 1 && IdentityReusable(db, *stored, folders))
        ok = db.Execute(QStringLiteral("delete from datosadicionales where ID_DOCUMENTO = ?"), {stored->additionalKey});
    if (!ok || deleted != 1) {
        db.RollbackKeepingFailure();
        if (!ok)
            return Change::Failed;
        // The delete ran but matched no row: one that is still present was stamped after the first
        // read.
        return Read(db, rowid) ? Change::Stamped : Change::Gone;
    }
    return db.Commit() ? Change::Done : Change::Failed;
}

QVariant ReceivedFolio(DataSource& db, qint64 rowid)
{
    return db.QueryValue(QStringLiteral("select FOLIO_RECEP from controlfacturas where rowid = ?"), {rowid});
}

std::optional<QPair<QString, QString>> TemplatesFor(DataSource& db, const QString& typeCode, const QString& series,
                                                    bool customs)
{
    // With customs the series plays no part in the choice. When several rows fit, the lowest rowid
    // wins.
    const QVariantList row =
        customs ? db.QueryRow(QStringLiteral("select PLANTILLA, PLANTILLA_PED from plantillas where DOCUMENTO = ? "
                                             "and trim(DEFECTO) = 'S' order by rowid limit 1"),
                              {typeCode})
                : db.QueryRow(QStringLiteral("select PLANTILLA, PLANTILLA_PED from plantillas where DOCUMENTO = ? "
                                             "and trim(SERIE) = ? order by rowid limit 1"),
                              {typeCode, series.trimmed()});
    if (row.isEmpty())
        return std::nullopt;
    return QPair<QString, QString>{row.value(0).toString().trimmed(), row.value(1).toString().trimmed()};
}

QString CustomerMail(DataSource& db, const QString& rfc)
{
    return db.QueryValue(QStringLiteral("select CORREO from clientes where RFC = ? order by rowid limit 1"), {rfc})
        .toString()
        .trimmed();
}

}  // namespace DocumentRegister
