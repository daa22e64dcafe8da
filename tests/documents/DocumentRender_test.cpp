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

// A template of one title line (the customer) and one line per record.
QString WriteLinesTemplate(const QTemporaryDir& dir)
{
    // Both tests print through this template. [R. Nombre] is filled by the variable of that name
    // which each test adds, and [Conceptos."Clave"] by the field of the current record. [NIT] is
    // supplied by neither test, so it has to come from the code that renders the document.
    const QString templatePath = dir.filePath(QStringLiteral("Lineas.fr3"));
    QFile fr3(templatePath);
    EXPECT_TRUE(fr3.open(QIODevice::WriteOnly));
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
    return templatePath;
}

TEST(DocumentRender, LinesCarryTheirRecordNumberAndValuesPrintAsData)
{
    QTemporaryDir dir;
    const QString templatePath = WriteLinesTemplate(dir);

    DocumentReportData data;
    data.templatePath = templatePath;
    // The eight names are split by semicolons and pair by position with the eight values of each
    // row below, so "UNO" lands in Clave and the other seven stay empty.
    data.fieldList = QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni");
    for (const char* code : {"UNO", "DOS", "TRES"})
        data.rows << QVariantList{QString::fromLatin1(code), "", "", "", "", "", "", ""};
    // The value carries brackets and quotes on purpose. If the report expanded the text it
    // inserts, "[E. RFC]" would be taken for another expression and the literal line expected
    // below would not appear.
    data.variables << ReportVariable{QStringLiteral("Receptor"), QStringLiteral("R. Nombre"),
                                     QStringLiteral("ACME [E. RFC] 'SA'")};

    frReportManager report;
    PipelineEnvironment env;
    // The environment holds a plain pointer, so the report is declared before it and lives until
    // the test ends.
    env.report = &report;
    env.views = PipelineViews::Silent();
    env.iniPath = dir.filePath(QStringLiteral("CFDI.ini"));
    ScriptedAnswerer answers;
    const QString pdfPath = dir.filePath(QStringLiteral("X1_CD.pdf"));
    const PdfOutcome outcome = RenderDocumentPdf(data, env, pdfPath);
    ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
    EXPECT_TRUE(answers.records.isEmpty());
    // Clears the shared application data here, because the skip below returns from the test at
    // once.
    AppData::Reset();

    // The PDF has already been checked as written; what remains needs an outside tool to read its
    // text, so its absence skips the test and does not fail it.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess pdftotext;
    // The dash makes pdftotext write to standard output, which is read below without a second
    // file.
    pdftotext.start(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Cliente: ACME [E. RFC] 'SA'"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 1: UNO"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 2: DOS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Renglon 3: TRES")));
}

// Diagnostic mode: first the notice that this is the design stage, then the designer over the
// document's data, then the question; only a yes writes the PDF.
TEST(DocumentRender, DiagnosticModeShowsTheDesignerBeforeAskingForThePdf)
{
    QTemporaryDir dir;
    const QString templatePath = WriteLinesTemplate(dir);
    const QString pdfPath = dir.filePath(QStringLiteral("X1_CD.pdf"));
    const QString question = QStringLiteral("Deseas generar el archivo \r\n") + pdfPath;
    const QString notice = QStringLiteral("Estás en etapa de diseño,\r\nNO se generará el PDF.");
    struct Case {
        const char* name;
        bool monitor, yes;
        QStringList messages;
        int designed;
        bool written;
    };
    // With monitor off the answer plays no part: no message is shown and the PDF is written
    // although yes is false.
    const Case cases[] = {
        {"off", false, false, {}, 0, true},
        {"on, yes", true, true, {notice, question}, 1, true},
        {"on, no", true, false, {notice, question}, 1, false},
    };
    for (const Case& c : cases) {
        DocumentReportData data;
        data.templatePath = templatePath;
        data.variables << ReportVariable{QStringLiteral("Receptor"), QStringLiteral("R. Nombre"),
                                         QStringLiteral("ACME")};
        frReportManager report;
        PipelineEnvironment env;
        env.report = &report;
        env.views = PipelineViews::Silent();
        env.monitor = c.monitor;
        env.iniPath = dir.filePath(QStringLiteral("CFDI.ini"));
        ScriptedAnswerer answers({c.yes});
        int designed = 0;
        // Starts at -1, which no message count can equal, so a designer that did not open cannot
        // be mistaken for one that opened before the notice.
        qsizetype messagesBeforeDesigner = -1;
        QString designedText;
        // Takes its sample at the moment the designer opens: one message means the notice has been
        // shown and the question has not. It reads the first prepared page, so the report must be
        // prepared by then.
        env.views.designReport = [&](frReportManager& r) {
            ++designed;
            messagesBeforeDesigner = answers.records.size();
            designedText = r.Prepared().pageTexts(0).join(QLatin1Char(' '));
        };
        // The cases share one path. Without this, the PDF left by "on, yes" would still exist in
        // "on, no" and fail its check.
        QFile::remove(pdfPath);
        const PdfOutcome outcome = RenderDocumentPdf(data, env, pdfPath);
        EXPECT_EQ(answers.texts(), c.messages) << c.name;
        if (c.monitor) {
            EXPECT_EQ(answers.records.value(0).title, QStringLiteral("Solo una aclaración...")) << c.name;
            EXPECT_EQ(messagesBeforeDesigner, 1) << "the designer opens between the notice and the question";
            EXPECT_TRUE(designedText.contains(QStringLiteral("ACME"))) << designedText.toStdString();
        }
        EXPECT_EQ(designed, c.designed) << c.name;
        EXPECT_EQ(outcome.written, c.written) << c.name;
        EXPECT_EQ(QFile::exists(pdfPath), c.written) << c.name;
        AppData::Reset();
    }
}

}  // namespace
