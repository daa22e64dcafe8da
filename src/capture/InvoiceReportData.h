#pragma once
// The report data of an invoice, credit note or debit note: the lines as the "Conceptos" dataset
// and the variables by category, after stamping from the stored row, in a preview from the window.
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/DocumentReport.h"
#include "documents/StampedReportInput.h"

#include <QMap>

// What the invoice report is made from: the document, its amounts and StampedReportInput.
struct InvoiceReportInput : StampedReportInput {
    const CapturedDocument* document = nullptr;
    const InvoiceAmounts* amounts = nullptr;
};

// Field lists of "Conceptos": with "Numero Pedimento" when any line has a customs number.
QString ConceptFieldList(bool withCustoms);
// The dataset rows of the lines; empty values (and the number 0) as empty text.
QList<QVariantList> ConceptRows(const QList<CapturedLine>& lines, const QList<LineAmounts>& amounts, bool withCustoms);

// The invoice's template data: after stamping from the stored row, in a preview from the window.
DocumentReportData InvoiceReportData(const InvoiceReportInput& input);
