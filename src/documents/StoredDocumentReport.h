#pragma once
// The report data of a document already stored, made from its row and its stamped XML the way
// the document's own PDF is made (the same groups and variable names), for the register's
// design view.
#include "documents/DocumentReport.h"
#include "documents/PipelineEnvironment.h"

class DataSource;

// The row's template (RUTA_FR3 + FORMATO_PDF), lines from its stamped XML, the SAT, totals,
// issuer, receiver, texts and additional-data groups.
DocumentReportData StoredDocumentReportData(DataSource& db, const RowValues& parameters, const RowValues& issuer,
                                            const RowValues& stored);

// CMETPAG of a stored document's print: the payment method of its "cfdi:Comprobante" (MetodoPago,
// or metodoDePago of the earlier version), "0" without that element; the numbers 1 to 8, 28, 29
// and 99 of the earlier version are given as the text OBTIENEMDP has for them.
QString StoredPaymentMethod(const QString& stampedXml);
