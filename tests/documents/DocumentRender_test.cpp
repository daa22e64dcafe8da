// Rendering a document's report data without stamping: the record number published to the
// template while the lines print, the variables as data (a bracket in a customer's name is
// printed, not evaluated), and the PDF written.
#include "documents/DocumentReport.h"
#include "platform/kit/MessageService.h"
#include "platform/report/frReportManager.h"
#include "shell/AppData.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a small template, renders three rows through it and reads the PDF back as text, so the
// checks see what was printed and not what was handed over.
TEST(DocumentRender, LinesCarryTheirRecordNumberAndValuesPrintAsData)
{
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("Lineas.fr3"));
    QFile fr3(templatePath);
    ASSERT_TRUE(fr3.open(QIODevice::WriteOnly));
    // The brackets are three kinds of lookup: a report variable, the record number NIT, and a
    // field of the Conceptos dataset. The MasterData band prints once per row, so NIT must be
    // updated before each print.
    fr3.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Lineas">
  <page size="Letter" margin="10" font="Arial" fontSize="9">
    <band type="ReportTitle" height="8"><text left="0" top="0" width="190" height="6">Cliente: [R. Nombre]</text></band>
    <band type="MasterData" dataset="Conceptos" height="6">
      <text left="0" top="0" width="190" height="5">Renglon [NIT]: [Conceptos."Clave"]</text>
    </band>
  </page>
</report>
)");
    fr3.close();

    DocumentReportData data;
    data.templatePath = templatePath;
    // Values match these names by position, so each row below needs eight values in this order;
    // only Clave is printed.
    data.fieldList = QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni");
    for (const char* code : {"UNO", "DOS", "TRES"})
        data.rows << QVariantList{QString::fromLatin1(code), "", "", "", "", "", "", ""};
    // The value looks like an expression and holds quotes. If it were evaluated again after
    // substitution, the printed text would differ from it.
    data.variables << ReportVariable{QStringLiteral("Receptor"), QStringLiteral("R. Nombre"), QStringLiteral("ACME [E. RFC] 'SA'")};

    frReportManager report;
    PipelineEnvironment env;
    env.report = &report;
    env.views = PipelineViews::Silent();
    env.iniPath = dir.filePath(QStringLiteral("CFDI.ini"));
    // Must exist before the render, because it collects the messages that the check after it
    // expects to be none.
    ScriptedAnswerer answers;
    const QString pdfPath = dir.filePath(QStringLiteral("X1_CD.pdf"));
    const PdfOutcome outcome = RenderDocumentPdf(data, env, pdfPath);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_TRUE(answers.records.isEmpty());
    // Clears the shared application state before the possible skip below, so later tests do not
    // inherit it.
    AppData::Reset();

    // Only the text checks need the tool; the written PDF has already been checked when the test
    // is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess pdftotext;
    // The dash sends the text to standard output instead of a file beside the PDF.
    pdftotext.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente: ACME [E. RFC] 'SA'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 1: UNO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 2: DOS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 3: TRES")));
}

}  // namespace
