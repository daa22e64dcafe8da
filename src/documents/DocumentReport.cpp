/*
 * Renders one document through the shared report manager: it publishes the values the template
 * reads, loads the template, attaches the rows and variables, and then previews, exports or shows
 * the result. The values go through the global ReportFunctions table and env.shared, so each call
 * overwrites what the previous document left there. A preview returns before the export; the other
 * path writes the PDF first and opens the viewer only if no error was recorded.
 */
#include "documents/DocumentReport.h"

#include "foundation/FoundationReportFunctions.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/Paths.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"

#include <QFileInfo>

namespace {

// Values of MODO_IMP_CFD. Only 2 and 3 are acted on; any other number, 0 included, behaves like 1.
enum PrintMode { kPrintNothing = 1, kPrintViewer = 2, kPrintQuestion = 3 };

}  // namespace

bool PdfIsOnlyWritten(const PipelineEnvironment& env)
{
    // Must agree with the switch at the end of RenderDocumentPdf: a mode that gains a window there
    // has to be excluded here too.
    const int mode = env.parameters.integer(QStringLiteral("MODO_IMP_CFD"));
    return !env.monitor && mode != kPrintViewer && mode != kPrintQuestion;
}

PdfOutcome RenderDocumentPdf(const DocumentReportData& data, PipelineEnvironment& env, const QString& pdfPath)
{
    PdfOutcome outcome;
    if (!env.report) {
        outcome.error = QStringLiteral("No hay un generador de reportes disponible.");
        MsgStop(outcome.error);
        return outcome;
    }
    frReportManager& report = *env.report;
    // LEEXML stands for the whole set: if it is known, the foundation functions are taken as
    // registered.
    if (!ReportFunctions::Has(QStringLiteral("LEEXML")))
        RegisterFoundationReportFunctions();

    // Names the templates read: the current record, the rows and the QR image.
    ReportFunctions::SetValue(QStringLiteral("NIT"), 1);
    ReportFunctions::SetValue(QStringLiteral("CCBB"), data.qrPath);
    ReportFunctions::SetValue(QStringLiteral("CCONCEPTO"), frUserDataSet::SplitFields(data.fieldList));
    // Each row is wrapped in a QVariant because appending a QVariantList directly would join its
    // elements: two rows of three fields must give two entries, not six.
    QVariantList rows;
    for (const QVariantList& row : data.rows)
        rows.append(QVariant(row));
    ReportFunctions::SetValue(QStringLiteral("ACONCEPTO"), rows);
    if (!data.preview)
        env.shared.setPrintedXml(data.stampedXml);

    if (!report.LoadFromFile(data.templatePath)) {
        outcome.error = QStringLiteral("No se pudo cargar la plantilla de impresión ") + data.templatePath +
                        QStringLiteral("\r\n") + report.LastError();
        MsgStop(outcome.error, QStringLiteral("Error..."));
        return outcome;
    }
    // The dataset walks its rows and publishes the current record number (from 1) as NIT.
    frUserDataSet dataset = frUserDataSet::FromRows(data.datasetName, data.fieldList, data.rows);
    // The counter is shared, so the three callbacks and their copies work on one number that lives
    // as long as any of them.
    auto record = std::make_shared<qint64>(1);
    auto publish = [record] { ReportFunctions::SetValue(QStringLiteral("NIT"), *record); };
    // The old callback is copied into the capture before it is replaced; otherwise the new one
    // would call itself.
    dataset.first = [first = dataset.first, record, publish] {
        first();
        *record = 1;
        publish();
    };
    // The number is not capped at the row count: over two rows, first, next, next publishes 1, 2,
    // 3.
    dataset.next = [next = dataset.next, record, publish] {
        next();
        ++*record;
        publish();
    };
    dataset.prior = [prior = dataset.prior, record, publish] {
        prior();
        // Stepping back at the first row leaves the number at 1.
        if (*record > 1)
            --*record;
        publish();
    };
    report.SetUserDataSet(dataset);
    for (const ReportVariable& variable : data.variables)
        report.AddVariable(variable.category, variable.name, variable.value);

    // Reports only through outcome and shows no message; the caller displays outcome.error once.
    auto exportPdf = [&]() {
        if (!report.PrepareReport()) {
            outcome.error = QStringLiteral("No se pudo preparar el documento con la plantilla ") + data.templatePath +
                            QStringLiteral("\r\n") + report.LastError();
            return;
        }
        report.SetProperty(QStringLiteral("PDFExport"), QStringLiteral("ShowDialog"), false);
        report.SetProperty(QStringLiteral("PDFExport"), QStringLiteral("FileName"), pdfPath);
        const bool exported = report.DoExport(QStringLiteral("PDFExport"));
        // Switched back on whether or not the export worked, because the same report object may be
        // opened in the viewer next.
        report.SetProperty(QStringLiteral("PDFExport"), QStringLiteral("ShowDialog"), true);
        // Both tests count: an older file at pdfPath does not make a failed export look written.
        outcome.written = exported && QFileInfo::exists(pdfPath);
        if (!outcome.written)
            outcome.error = QStringLiteral("No se pudo escribir el archivo PDF ") + pdfPath + QStringLiteral("\r\n") +
                            report.LastError();
    };

    if (data.preview) {
        if (!report.PrepareReport()) {
            outcome.error = report.LastError();
            MsgStop(QStringLiteral("No se pudo preparar el documento con la plantilla ") + data.templatePath +
                        QStringLiteral("\r\n") + outcome.error,
                    QStringLiteral("Error..."));
            return outcome;
        }
        env.shared.resetPrintAnswer();
        if (env.DesignFlag(QStringLiteral("Editor")))
            env.views.designReport(report);
        else
            env.views.showReport(report);
        return outcome;
    }

    if (!env.monitor) {
        exportPdf();
    } else {
        // Diagnostic mode: the template opens in the designer over this document's data first;
        // the PDF is written only when the user asks for it afterwards.
        MsgInfo(QStringLiteral("Estás en etapa de diseño,\r\nNO se generará el PDF."),
                QStringLiteral("Solo una aclaración..."));
        if (report.PrepareReport())
            env.views.designReport(report);
        else
            MsgStop(QStringLiteral("No se pudo preparar el documento con la plantilla ") + data.templatePath +
                        QStringLiteral("\r\n") + report.LastError(),
                    QStringLiteral("Error..."));
        // After a "no", written stays false and error stays empty, so a caller must not read a
        // missing PDF alone as a failure.
        if (MsgYesNo(QStringLiteral("Deseas generar el archivo \r\n") + pdfPath, QStringLiteral("Archivo PDF..."),
                     false))
            exportPdf();
    }
    env.shared.resetPrintAnswer();
    if (!outcome.error.isEmpty()) {
        MsgStop(outcome.error, QStringLiteral("Error..."));
        return outcome;
    }
    // The report shown here was already prepared, either by exportPdf or for the designer.
    switch (env.parameters.integer(QStringLiteral("MODO_IMP_CFD"))) {
    case kPrintViewer:
        env.views.showReport(report);
        break;
    case kPrintQuestion:
        env.views.wait(false, QString());
        if (env.views.askPrint())
            env.views.showReport(report);
        break;
    default:
        break;
    }
    return outcome;
}
