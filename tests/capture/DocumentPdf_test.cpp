// The PDF step of a stamped document: print modes, the diagnostic question, a template that
// cannot be loaded and a PDF that cannot be written (the document stays stored), and the
// unstamped preview, which never writes a file.
#include "documents/StampingCompanyTest.h"
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentPipeline.h"
#include "platform/kit/IniFile.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs whole documents through the pipeline and looks at the PDF result, the files on disk and the
// number of reports shown.
class DocumentPdfTest : public StampingCompanyTest<RoadCompany> {
protected:
    // Uses a new pipeline for each document, built from the environment as it is at that moment,
    // so settings and view callbacks must be in place before the call.
    GenerationResult Generate(const CapturedDocument& doc)
    {
        DocumentPipeline pipeline(company.Env());
        InvoiceSteps steps(doc, company.Env());
        return pipeline.Generate(steps);
    }

    // Takes the assignments of an SQL update, so text values need their own quotes. The table is
    // changed directly, and the reload follows so that the company works with the new values. If
    // the update fails, the assertion returns before the reload.
    void SetParameters(const QString& assignments)
    {
        ASSERT_TRUE(company.Company().Exec(QStringLiteral("update parametrosconfiguracion set ") + assignments));
        company.Reload();
    }
};

// Without the monitor, mode 1 shows no report, mode 2 shows it and mode 3 asks first; the PDF is
// written in each of them. With the monitor on, a no to the PDF question leaves the file out, yet
// mode 2 still shows its report.
TEST_F(DocumentPdfTest, PrintModesAndTheDiagnosticQuestion)
{
    struct Case {
        int mode;
        bool monitor;
        QList<bool> answers;  // print question, or the monitor's "generate the PDF?" question
        bool pdfWritten;
        int reportsShown;
    };
    const QList<Case> cases{
        {1, false, {}, true, 0},      {2, false, {}, true, 1},    {3, false, {true}, true, 1},
        {3, false, {false}, true, 0}, {1, true, {true}, true, 0}, {2, true, {false}, false, 1},
    };
    // All the runs store into the same company, so each document takes the next folio and remains
    // distinct from the earlier ones.
    int folio = 1;
    // Declared outside the loop because the callback kept in the environment refers to it; each
    // run clears it first. An entry holds the list's label followed by its rows.
    QList<QStringList> listsShown;
    for (const Case& c : cases) {
        listsShown.clear();
        SetParameters(QStringLiteral("MODO_IMP_CFD = %1").arg(c.mode));
        company.Env().views.showList = [&listsShown](const QStringList& rows, const QString& label) {
            listsShown << (QStringList{label} + rows);
        };
        company.Env().monitor = c.monitor;
        company.reportsShown = 0;
        QList<bool> answers = c.answers;
        // Answers are taken in turn, and no is the reply when none is left. For mode 1 with the
        // monitor a yes is waiting here too, so the expected count of 0 shows that this mode does
        // not ask about printing.
        company.Env().views.askPrint = [&answers] { return !answers.isEmpty() && answers.takeFirst(); };
        // With the monitor on, the case's answer is meant for the message box that asks about the
        // PDF; otherwise no answers are queued there.
        company.Answers().answers = c.monitor ? c.answers : QList<bool>{};
        CapturedDocument doc = company.Invoice();
        doc.folioText = QString::number(folio++);
        const GenerationResult r = Generate(doc);
        ASSERT_TRUE(r.stored()) << c.mode;
        // Both the reported flag and the file on disk are checked, so that a result claiming a PDF
        // that was not written fails.
        EXPECT_EQ(r.pdf.written, c.pdfWritten) << "mode " << c.mode << " monitor " << c.monitor;
        EXPECT_EQ(QFileInfo::exists(r.files.pdf), c.pdfWritten) << "mode " << c.mode;
        EXPECT_EQ(company.reportsShown, c.reportsShown) << "mode " << c.mode << " monitor " << c.monitor;
        if (c.monitor) {
            EXPECT_TRUE(
                company.Answers().texts().contains(QStringLiteral("Deseas generar el archivo \r\n") + r.files.pdf));
            EXPECT_TRUE(company.Answers().texts().contains(QStringLiteral("VirtualXML")));
            // The diagnostic list names the certificate, the key and the log, never the key's password.
            ASSERT_EQ(listsShown.size(), 1);
            // Element 0 is the label, so the certificate, the key and the log are elements 1 to 3.
            // The first two are compared by their endings, which leaves the company's folder out
            // of the check.
            EXPECT_EQ(listsShown[0].value(0), QStringLiteral("Inicia timbrado!!!"));
            EXPECT_TRUE(listsShown[0].value(1).endsWith(QStringLiteral("SAT/EKU9003173C9.cer")));
            EXPECT_TRUE(listsShown[0].value(2).endsWith(QStringLiteral("SAT/EKU9003173C9.key")));
            EXPECT_EQ(listsShown[0].value(3), r.files.log);
            EXPECT_FALSE(listsShown[0].join(QLatin1Char(' ')).contains(company.Env().keyPassword));
        } else {
            EXPECT_TRUE(listsShown.isEmpty());
        }
        company.Answers().clear();
    }
}

// The document is already stamped when its template is needed, so the failure must not undo it:
// the run counts as stored, one row remains, and the error is both returned in the PDF result and
// shown in a box.
TEST_F(DocumentPdfTest, TemplateThatCannotBeLoadedIsReportedAndTheDocumentStaysStored)
{
    CapturedDocument doc = company.Invoice();
    doc.templateFile = QStringLiteral("NoExiste.fr3");
    const GenerationResult r = Generate(doc);
    ASSERT_TRUE(r.stored());
    EXPECT_FALSE(r.pdf.written);
    EXPECT_TRUE(r.pdf.error.contains(QStringLiteral("NoExiste.fr3"))) << r.pdf.error.toStdString();
    EXPECT_TRUE(company.Answers().texts().contains(r.pdf.error));
    EXPECT_FALSE(QFileInfo::exists(r.files.pdf));
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(DocumentPdfTest, PdfThatCannotBeWrittenIsReported)
{
    // The setting names a folder that the test does not create, so the report itself is good and
    // only the writing fails. The error has to begin with the full path of the intended file.
    SetParameters(QStringLiteral("RUTA_PDF = '.\\NO_HAY_CARPETA'"));
    const GenerationResult r = Generate(company.Invoice());
    ASSERT_TRUE(r.stored());
    EXPECT_FALSE(r.pdf.written);
    EXPECT_TRUE(r.pdf.error.startsWith(QStringLiteral("No se pudo escribir el archivo PDF ") + r.files.pdf))
        << r.pdf.error.toStdString();
    EXPECT_TRUE(company.Answers().texts().contains(r.pdf.error));
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(DocumentPdfTest, SeriesAndFolioLeftOutOfTheCfdiStillNameTheFiles)
{
    // The setting removes the two attributes from the XML only. The file name still begins its
    // ending with A1, and the stored row keeps the series and folio.
    SetParameters(QStringLiteral("INC_SERFOL_FE = 0"));
    const GenerationResult r = Generate(company.Invoice());
    ASSERT_TRUE(r.stored());
    QFile xml(r.files.xml);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    EXPECT_FALSE(text.contains(QStringLiteral("Serie=")));
    // The blank before the name keeps the search from matching an attribute whose name merely ends
    // in Folio.
    EXPECT_FALSE(text.contains(QStringLiteral(" Folio=")));
    EXPECT_TRUE(r.files.xml.endsWith(QStringLiteral("A1_CD.xml")));
    EXPECT_EQ(company.Company().Value(QStringLiteral("select ORISERIE || ORICONSEC from controlfacturas")).toString(),
              QStringLiteral("A1"));
}

TEST_F(DocumentPdfTest, PreviewWritesNothingAndOpensViewerOrDesigner)
{
    int designs = 0;
    // Counts the designer's openings separately, so the test can tell which of the two windows a
    // preview used.
    company.Env().views.designReport = [&designs](frReportManager&) { ++designs; };
    const CapturedDocument doc = company.Invoice();
    ASSERT_TRUE(InvoiceSteps::Preview(doc, company.Env()));
    EXPECT_EQ(company.reportsShown, 1);
    EXPECT_EQ(designs, 0);
    // The ini value is written between two previews of the same document, with no reload in
    // between, so the second preview must pick it up by itself and open the designer.
    IniFile(company.Company().IniPath())
        .WriteString(QStringLiteral("DISENO"), QStringLiteral("Editor"), QStringLiteral("True"));
    ASSERT_TRUE(InvoiceSteps::Preview(doc, company.Env()));
    EXPECT_EQ(designs, 1);
    // Checked after both previews: no file in the PDF folder, no stored document, and series A
    // still at folio 1.
    EXPECT_TRUE(QDir(company.Company().Path(QStringLiteral("PDF"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(NextFolio(QStringLiteral("A")), 1);

    // Without a tax regime the preview is refused with a message. This comes last because it
    // changes the company's data, which would stop the previews above.
    ASSERT_TRUE(company.Company().Exec(QStringLiteral("update regimen set REGIMEN = NULL")));
    EXPECT_FALSE(InvoiceSteps::Preview(doc, company.Env()));
    EXPECT_EQ(company.Answers().texts().value(0), QStringLiteral("Configure el Régimen Fiscal para Facturas"));
}

}  // namespace

namespace {

// A window keeps its pipeline while the parameters are edited in the shared row: each run reads
// them again.
TEST_F(DocumentPdfTest, EachRunReadsTheSharedParametersAgain)
{
    // Built from the shared application data instead of the test company's environment, so that
    // the pipeline sees the same parameter row that is edited below. Only the ini path and the
    // view callbacks come from the company, which lets its counter register the reports.
    PipelineEnvironment env = PipelineEnvironment::FromAppData();
    env.iniPath = company.Env().iniPath;
    env.views = company.Env().views;
    DocumentPipeline pipeline(env);
    TSQLQuery& shared = *AppData::Get().oDataSetParametros;
    // The edit comes after the pipeline was built. Mode 2 shows the report, so the count of 1 at
    // the end is reached only if the run reads the row again.
    ASSERT_TRUE(shared.Edit());
    shared.FieldPut(QStringLiteral("MODO_IMP_CFD"), 2);
    ASSERT_TRUE(shared.Update());
    const CapturedDocument doc = company.Invoice();
    // The steps take the pipeline's own environment, so both halves of the run work from the same
    // parameters.
    InvoiceSteps steps(doc, pipeline.Environment());
    ASSERT_TRUE(pipeline.Generate(steps).stored());
    EXPECT_EQ(company.reportsShown, 1);
}

}  // namespace
