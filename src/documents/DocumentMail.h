#pragma once
// The mail of a stored document, without a window: which body template and attachments a
// document gets, its body with the placeholders replaced, and the port of the parameters.
#include <QMap>
#include <QString>
#include <QStringList>

namespace DocumentMail {

inline const QString kValidBody = QStringLiteral(".\\Plantillas\\Machote_email.txt");
inline const QString kCancelledBody = QStringLiteral(".\\Plantillas\\Machote_email_canc.txt");
inline const QString kPaymentsFolder = QStringLiteral(".\\Pagos");

struct Plan {
    bool ok = false;
    QString error;            // why the document is not mailed
    QString bodyTemplate;     // stored path of the body template
    QStringList attachments;  // absolute paths; none for a cancelled document
};

// A valid document gets the valid body and its XML and PDF (a payment receipt's from ".\Pagos",
// any other from the folders of the parameters); a cancelled one the cancel body and nothing
// attached; a document of any other status is not mailed.
Plan PlanFor(bool payment, const QString& documentStatus, const QString& xmlFolder, const QString& pdfFolder,
             const QString& series, qint64 folio, const QString& origin);

// "CANCELADA" for the kinds a Spanish reader calls feminine (Factura, Nota de Crédito, Nota de
// Cargo), "CANCELADO" for the others (Recibo..., Comprobante de Pago).
QString CancelledWord(const QString& kind);

// The values of the body's placeholders, by placeholder ("[Serie]" -> "A"); "[Cancelado]" is
// the cancelled word of the kind, so that the cancellation body agrees with its document.
using Values = QMap<QString, QString>;
Values BodyValues(const QString& issuerName, const QString& customerName, const QString& series, qint64 folio,
                  const QString& uuid, const QString& kind);
// The body with each placeholder replaced in one pass: a value is never expanded again.
QString ComposeBody(const QString& bodyTemplate, const Values& values);

// The number the port text begins with; 0 when it begins with none.
int Port(const QString& text);

}  // namespace DocumentMail
