#pragma once
// The report data of a payment receipt's PDF: no lines, and the variables of the categories
// "SAT", "Doc. Relacionado", "Pago", "Retiro", "Deposito", "Emisor" and "Receptor" (the steps
// add the groups they share from PaymentReceiptSteps). The paid documents of a receipt that
// pays several are the rows of the dataset "Conceptos"; a receipt of one paid document has none.
#include "documents/ReportGroups.h"

#include <QPair>
#include <initializer_list>

// The categories of the receipt's own groups ("SAT", "Emisor" and "Receptor" are every document's).
inline const QString kPaymentCategory = QStringLiteral("Pago");
inline const QString kRelatedCategory = QStringLiteral("Doc. Relacionado");
inline const QString kPayerCategory = QStringLiteral("Retiro");
inline const QString kBeneficiaryCategory = QStringLiteral("Deposito");

// The texts of one category, named and in the order given.
void AddTexts(ReportVariables& v, const QString& category, std::initializer_list<QPair<const char*, QString>> texts);

// "Serie;Folio;UUID;Met.Pago;Moneda;Tip.Cambio;Imp.Total;Sal.Anterior;Núm.Pago;Imp.Pago;Sal.Insoluto"
QString PaidDocumentsFieldList();

// The stored receipt's template, QR image and stamped XML, with the paid-documents dataset empty.
DocumentReportData PaymentReportFrame(const RowValues& parameters, const RowValues& stored);

// The paid document of a receipt of one document (empty for one of several).
struct PaidDocumentVariables {
    QString uuid, method, series, folio;
    Decimal total;
    int part = 0;
    Decimal balanceBefore, balanceAfter;
};

// The payment as the stored row and the receipt say it.
struct PaymentGroupValues {
    Decimal amount;    // IMPORTE: Monto
    QString form;      // the whole item
    QString currency;  // MONEDA
    Decimal rate;      // TIPO_CAMBIO
    QString dateTime;  // FechaPago as sent

    static PaymentGroupValues Stored(const RowValues& stored, const QString& form, const QString& dateTime);
};

// "Pago": the paid document, the payment and the amount paid in words in its currency.
void AddPaymentGroup(ReportVariables& v, const PaidDocumentVariables& paid, const PaymentGroupValues& payment);
