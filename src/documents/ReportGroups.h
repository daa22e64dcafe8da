#pragma once
// The groups of report variables that the PDFs of every document kind share (invoices and notes,
// fee, lease and payment receipts), each filled once from values made once per case: after
// stamping from the stored row and the values read back from the engine, in a preview from the
// capture and the placeholders. A document's report data add the groups in its own order:
//
//   ReportVariables v;
//   AddSatVariables(v, StampValues::Stored(row, stamp), sat, VoucherText(kind));
//   AddTotalsVariables(v, ReportTotals::Stored(row));
//   AddIssuerVariables(v, issuer, regime);
//   AddReceiverVariables(v, customer);
//   ...
//   data.variables = v.list;
//
// Texts are handed as data, never as expressions; an empty text is an empty text.
#include "documents/CapturedParties.h"
#include "documents/DocumentReport.h"
#include "platform/kit/Decimal.h"

#include <QList>
#include <QMap>
#include <QPair>

inline const QString kReportSat = QStringLiteral("SAT");
inline const QString kReportTotals = QStringLiteral("Totales e Impuestos");
inline const QString kReportIssuer = QStringLiteral("Emisor");
inline const QString kReportReceiver = QStringLiteral("Receptor");
inline const QString kReportTexts = QStringLiteral("Textos");
inline const QString kReportAdditional = QStringLiteral("Datos Adicionales");

// Report variables in the order they are added.
class ReportVariables {
public:
    void text(const QString& category, const QString& name, const QString& value);
    void number(const QString& category, const QString& name, const Decimal& value);
    QList<ReportVariable> list;
};

// A value of the "Conceptos" dataset as the templates print it: an empty text, and the number 0,
// as empty text.
QVariant ReportText(const QString& value);
QVariant ReportNumber(const Decimal& value);

// The stamp as the templates print it.
struct StampValues {
    QString certificate;     // "Certificado": NUMCSDEMI read back
    QString satCertificate;  // "Certifiacado del SAT": NUMCSDSAT
    QString seal;            // "Sello Digital": SELLO_CFDI of the stored row, trimmed
    QString satSeal;         // "Sello SAT": SELLO_SAT, trimmed
    QString stampChain;      // "Cadena Complemento SAT": CADENA_ORI_TIMBRADO, trimmed
    QString uuid;            // "UUID": UUID read back
    QString stampDate;       // "Fecha Timbrado": FECHORTIM read back
    QString pacRfc;          // "RFC PAC": RFCPAC of the stored row, trimmed

    // After stamping: the stored row and the values read back (cCFDI names).
    static StampValues Stored(const RowValues& stored, const QMap<QString, QString>& stamp);
    // In a preview: the placeholders of an unstamped document.
    static StampValues Placeholders();
};

// The totals of a document with their rates, and the currency of its amount in words.
struct ReportTotals {
    Decimal sum, discount, subtotal, total;
    Decimal ivaTransferred, ivaTransferredRate, iepsTransferred, iepsTransferredRate;
    Decimal localTransferred, localTransferredRate, localWithheld, localWithheldRate;
    Decimal ivaWithheld, ivaWithheldRate, isrWithheld, isrWithheldRate;
    QString currency;

    // The stored columns SUMA .. TA_ISRRE and MONEDA.
    static ReportTotals Stored(const RowValues& stored);
};

// "EGRESO" for a credit note ("Notas de Crédito..."), else "INGRESO".
QString VoucherText(const QString& kindName);

// "SAT", from "Certificado" to "T. Comprobante": the stamp, the document's SAT items (form,
// method, use, relation type, related UUID) and the voucher type.
void AddSatVariables(ReportVariables& v, const StampValues& stamp, const CapturedSatData& sat,
                     const QString& voucherType);
// "Totales e Impuestos", from "Suma" to "Importe Letra" (the total in words in its currency).
void AddTotalsVariables(ReportVariables& v, const ReportTotals& totals);
// "Emisor": the issuer row's texts right-trimmed, and the whole regime item.
void AddIssuerVariables(ReportVariables& v, const RowValues& issuer, const QString& regime);
// "Receptor": RFC, name, the address as captured, and the customer's key.
void AddReceiverVariables(ReportVariables& v, const CapturedCustomer& customer);
// "Textos": the comments trimmed; "Documento Previo" says a preview has no validity.
void AddTextVariables(ReportVariables& v, const QString& comments, bool preview);
// "Datos Adicionales": one variable per row, named by its trimmed label.
void AddAdditionalVariables(ReportVariables& v, const QList<QPair<QString, QString>>& rows);

// The template and QR image of a stored document (RUTA_FR3 + FORMATO_PDF, CBB) and its stamped
// XML for the templates' XML readers.
void SetStoredReportFiles(DocumentReportData& data, const RowValues& parameters, const RowValues& stored);
// The template chosen in the window and the QR placeholder of a preview.
void SetPreviewReportFiles(DocumentReportData& data, const RowValues& parameters, const QString& templateFile);
