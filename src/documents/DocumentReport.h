#pragma once
// The report data of a document's print template (dataset "Conceptos" and the variables by
// category) and the rendering of its PDF through the report manager; every document's PDF
// goes through it.
#include "documents/PipelineEnvironment.h"
#include "platform/report/ReportData.h"

#include <QMap>

struct DocumentReportData {
    QString templatePath;  // native absolute path of the .fr3
    QString datasetName = QStringLiteral("Conceptos");
    QString fieldList;                // "Clave;Descripción;..."
    QList<QVariantList> rows;         // field k of the list is element k of each row
    QList<ReportVariable> variables;  // in the order they are added
    QString qrPath;                   // published as CCBB
    QString stampedXml;               // parsed for LEEXML/SUMXML; empty in a preview
    bool preview = false;
};

struct PdfOutcome {
    bool written = false;  // the PDF file exists
    QString error;         // why the template or the PDF failed; empty otherwise
};

// Loads the template, hands it the data and, after stamping, exports `pdfPath` and shows or
// prints by the print mode (MODO_IMP_CFD: 1 nothing, 2 viewer, 3 print question). In diagnostic
// mode it says that it is the design stage, opens the designer over the data and writes the PDF
// only when the user then answers yes. In a preview
// nothing is written: the designer opens when "DISENO"/"Editor" is "True", else the viewer.
// A template that cannot be loaded or a PDF that cannot be written is said plainly.
PdfOutcome RenderDocumentPdf(const DocumentReportData& data, PipelineEnvironment& env, const QString& pdfPath);

// RenderDocumentPdf of a stamped document only writes its PDF: no diagnostic mode, and a print
// mode that neither shows nor asks.
bool PdfIsOnlyWritten(const PipelineEnvironment& env);
