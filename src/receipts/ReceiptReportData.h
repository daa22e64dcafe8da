#pragma once
// The report data of a stamped fee or lease receipt: its lines as the "Conceptos" dataset and the
// variables by category, the totals from the stored row (the amounts computed from the lines).
#include "documents/DocumentReport.h"
#include "documents/PipelineEnvironment.h"
#include "documents/StampedReportInput.h"
#include "receipts/CapturedFeeLease.h"

#include <QMap>

// "Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni"; a lease receipt has
// "Cta.Predial" after "Descripción".
QString ReceiptConceptFields(ReceiptKind kind);
// The dataset rows of the lines, in the order of the field list; empty values (and the number 0)
// as empty text.
QList<QVariantList> ReceiptConceptRows(const CapturedFeeLease& receipt);

// What the receipt report is made from: the receipt, StampedReportInput and the additional data.
struct ReceiptReportInput : StampedReportInput {
    const CapturedFeeLease* receipt = nullptr;
    QList<QPair<QString, QString>> additionalRows;  // what was stored in "datosadicionales"
};

// The template data: "SAT" ("Serie-Folio", "Moneda", "T.C.", the stamp, SAT items, 'INGRESO' or 'EGRESO'), "Totales e
// Impuestos" from the stored row, "Emisor", "Receptor", "Textos" (no comments on a receipt) and, on a fee receipt,
// "Datos Adicionales" with the rows stored for it.
DocumentReportData ReceiptReportData(const ReceiptReportInput& input);
