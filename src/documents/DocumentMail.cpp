/*
 * Decides from a document's status what is mailed, and fills the body template in memory. PlanFor
 * chooses template and attachments, BodyValues supplies the placeholder values and ComposeBody
 * inserts them. Only paths are computed here: whether the files exist is not checked.
 */
#include "documents/DocumentMail.h"

#include "documents/DocumentCodes.h"
#include "documents/DocumentStatus.h"

namespace DocumentMail {

Plan PlanFor(bool payment, const QString& documentStatus, const QString& xmlFolder, const QString& pdfFolder,
             const QString& series, qint64 folio, const QString& origin)
{
    Plan plan;
    if (DocumentStatus::IsCancelled(documentStatus)) {
        plan.ok = true;
        plan.bodyTemplate = kCancelledBody;
        return plan;
    }
    // A prefix test, so a status with blanks or further text after "VIGENTE" still counts as
    // valid.
    if (!documentStatus.startsWith(DocumentCodes::kDocumentValid)) {
        plan.error = QStringLiteral("El documento no está vigente ni cancelado (") + documentStatus.trimmed() +
                     QStringLiteral("): no se envía por correo.");
        return plan;
    }
    // A payment has XML and PDF in the same fixed folder, so the folders passed in are ignored for
    // it.
    const DocumentCodes::DocumentFiles files =
        payment ? DocumentCodes::FilesOf(kPaymentsFolder, kPaymentsFolder, series, folio, origin)
                : DocumentCodes::FilesOf(xmlFolder, pdfFolder, series, folio, origin);
    plan.ok = true;
    plan.bodyTemplate = kValidBody;
    plan.attachments = {files.xml, files.pdf};
    return plan;
}

QString CancelledWord(const QString& kind)
{
    const QString k = kind.trimmed();
    // Prefixes cover singular and plural: "Notas de Cargo" gives "CANCELADA", "Pago" gives
    // "CANCELADO".
    const bool feminine = k.startsWith(QLatin1String("Factura")) || k.startsWith(QLatin1String("Nota"));
    return feminine ? QStringLiteral("CANCELADA") : QStringLiteral("CANCELADO");
}

Values BodyValues(const QString& issuerName, const QString& customerName, const QString& series, qint64 folio,
                  const QString& uuid, const QString& kind)
{
    return {
        {QStringLiteral("[Nombre de Emisor]"), issuerName.trimmed()},
        {QStringLiteral("[Nombre del Receptor o Cliente]"), customerName},
        {QStringLiteral("[Cliente]"), customerName},
        {QStringLiteral("[Serie]"), series},
        {QStringLiteral("[Folio]"), QString::number(folio)},
        {QStringLiteral("[UUID]"), uuid},
        {QStringLiteral("[Documento]"), kind},
        {QStringLiteral("[Cancelado]"), CancelledWord(kind)},
    };
}

QString ComposeBody(const QString& bodyTemplate, const Values& values)
{
    QString out;
    out.reserve(bodyTemplate.size());
    qsizetype i = 0;
    while (i < bodyTemplate.size()) {
        const qsizetype open = bodyTemplate.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : bodyTemplate.indexOf(u']', open);
        // Without a closing bracket no placeholder can follow, so the rest is copied as it stands.
        if (close < 0) {
            out += QStringView(bodyTemplate).mid(i);
            break;
        }
        out += QStringView(bodyTemplate).mid(i, open - i);
        const auto value = values.constFind(bodyTemplate.mid(open, close - open + 1));
        if (value != values.constEnd()) {
            out += *value;
            i = close + 1;
        } else {
            // Only the bracket is copied and the search resumes just after it, so a placeholder
            // inside an unknown bracket is still found: in "[x [Serie]" the first try is the whole
            // text, the second "[Serie]".
            out += u'[';
            i = open + 1;
        }
    }
    return out;
}

int Port(const QString& text)
{
    int port = 0;
    for (QChar c : text.trimmed()) {
        // Stopping once the value exceeds 65535 keeps it from overflowing on long digit strings.
        // "587 tls" gives 587, "70000" gives 0.
        if (!c.isDigit() || port > 65535)
            break;
        port = port * 10 + c.digitValue();
    }
    return port > 65535 ? 0 : port;
}

}  // namespace DocumentMail
