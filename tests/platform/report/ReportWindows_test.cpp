// The preview window and the designer, driven without a person.
#include "ReportTestUtil.h"
#include "platform/report/ReportDesignerWindow.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPreviewWindow.h"
#include "platform/report/frReportManager.h"

#include <QFile>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the preview and designer windows from code, over a template file and 120 rows that the
// fixture prepares for every test. One test pages, zooms, exports and prints through the preview
// window. Another gives a template with an unknown name and expects no window, only an error. The
// designer test installs a modal runner, so that DesignReport hands its window to a lambda that
// edits and saves in place of a person. After that the test reads the file from disk and prepares
// the report again.
const char* kList = R"(<report name="Lista">
  <page size="A4" margin="10">
    <band type="PageHeader" height="8"><text width="190" height="6" bold="true">[Titulo]</text></band>
    <band type="MasterData" dataset="Datos" height="5"><text width="190" height="5">[Datos."Nombre"]</text></band>
    <band type="PageFooter" height="6"><text width="190" height="5" align="right">[Page#]/[TotalPages#]</text></band>
  </page>
</report>)";

class ReportWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("lista.fr3");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kList);
        f.close();
        QList<QVariantList> rows;
        // 120 rows of height 5 need 600, while an A4 page is 297 mm high, so the list is sure to
        // run over several pages. The page count checks rely on that.
        for (int i = 0; i < 120; ++i)
            rows << QVariantList{QString("Renglón %1").arg(i + 1)};
        fr.SetUserDataSet(frUserDataSet::FromRows("Datos", "Nombre;", rows));
        ASSERT_TRUE(fr.LoadFromFile(path)) << fr.LastError().toStdString();
        fr.AddVariable("General", "Titulo", "Lista de prueba");
    }
    // The runner is static and outlives the fixture. The designer test's lambda refers to that
    // test's local variables, so it must not stay installed once the test ends, also when an
    // assertion stops the test early.
    void TearDown() override { frReportManager::SetModalRunner(nullptr); }
    QTemporaryDir dir;
    QString path;
    frReportManager fr;
};

TEST_F(ReportWindows, PreviewShowsThePagesAndExports)
{
    ReportPreviewWindow* window = fr.ShowReport();
    ASSERT_NE(window, nullptr) << fr.LastError().toStdString();
    // A page's height is more than the screen has: the viewer opens within the screen.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().height() << " high";
    ReportPageView* view = window->View();
    EXPECT_EQ(view->PageCount(), fr.Prepared().pageCount());
    EXPECT_GT(view->PageCount(), 1);
    // Pages count from 0 here, so the last one is PageCount() - 1.
    view->SetPage(99);
    EXPECT_EQ(view->CurrentPage(), view->PageCount() - 1) << "page steps stop at the last page";
    view->SetZoom(2.0);
    EXPECT_DOUBLE_EQ(view->Zoom(), 2.0);
    QString error;
    const QString pdf = dir.filePath("vista.pdf");
    ASSERT_TRUE(window->ExportPdf(pdf, &error)) << error.toStdString();
    if (HavePdfToText()) {
        // Row 120 is the last one, so finding it shows that the export reached the end of the
        // data. Without pdftotext only the result of ExportPdf is checked.
        EXPECT_TRUE(PdfText(pdf).contains("Renglón 120"));
    }
    // printing goes through the same pages (a PDF printer stands in for a real one)
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("impreso.pdf"));
    ASSERT_TRUE(window->Print(&printer, &error)) << error.toStdString();
    if (HavePdfToText()) {
        const QString printed = PdfText(dir.filePath("impreso.pdf"));
        EXPECT_TRUE(printed.contains("Renglón 1\n") || printed.contains("Renglón 1"));
        // pdftotext ends each page with a form feed, the last one included, so their number is the
        // number of printed pages.
        EXPECT_EQ(printed.count('\f'), view->PageCount());
    }
    window->close();
}

TEST_F(ReportWindows, ShowReportOfABrokenTemplateSaysWhy)
{
    // Loading succeeds because the XML is well formed; the name Falta, which is neither a variable
    // nor a field given by the fixture, is only missed when the report is prepared for showing.
    ASSERT_TRUE(fr.LoadFromText(
        "<report><page><band type=\"Summary\" height=\"5\"><text>[Falta]</text></band></page></report>"));
    EXPECT_EQ(fr.ShowReport(), nullptr);
    EXPECT_TRUE(fr.LastError().contains("Falta"));
}

TEST_F(ReportWindows, DesignerPreviewsEditsLiveAndSavesTheFile)
{
    bool ran = false;
    frReportManager::SetModalRunner([&](QWidget* widget) {
        auto* designer = qobject_cast<ReportDesignerWindow*>(widget);
        // ASSERT macros return void and cannot be used in a lambda that returns int, hence the
        // EXPECT followed by a plain return.
        EXPECT_NE(designer, nullptr);
        if (!designer)
            return 0;
        ran = true;
        EXPECT_GT(designer->Preview()->PageCount(), 1) << "opens with the report laid out over the data given";
        // a click on an object of the preview shows its line of the template
        const PreparedItem* title = designer->Preview()->Report().itemAt(0, QPointF(20, 12));
        EXPECT_NE(title, nullptr);
        if (!title)
            return 0;
        EXPECT_EQ(title->text, "Lista de prueba");
        // The item points into the report now on show, so it is used before the edits below lead
        // to a new layout. The title stands on the third line of kList, which is the line the
        // cursor has to reach.
        emit designer->Preview()->itemClicked(title);
        EXPECT_EQ(designer->CursorLine(), 3);
        // a mistake shows in the designer and changes nothing on disk
        designer->SetText(QString(kList).replace("[Titulo]", "[Titulo"));
        // Refreshing by hand gives the result at once, with no wait for the delayed layout.
        EXPECT_FALSE(designer->RefreshPreview());
        EXPECT_FALSE(designer->PreviewError().isEmpty());
        // a good edit is laid out by itself shortly after typing stops, and saved
        designer->SetText(QString(kList).replace("[Titulo]", "Nuevo título: [Titulo]"));
        // RefreshPreview is not called here: the wait keeps the event loop running, up to 5
        // seconds, so that the designer's own delayed refresh can happen.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return designer->Preview()->Report().pageTexts(0).contains("Nuevo título: Lista de prueba"); },
            5000));
        EXPECT_TRUE(designer->PreviewError().isEmpty()) << designer->PreviewError().toStdString();
        EXPECT_TRUE(designer->Preview()->Report().pageTexts(0).contains("Nuevo título: Lista de prueba"));
        EXPECT_TRUE(designer->Save());
        return 1;
    });
    EXPECT_TRUE(fr.DesignReport());
    // Shows that the lambda got past its window check, so its expectations were really tested.
    EXPECT_TRUE(ran);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the template with [Titulo] still in brackets; the variable's value appears
    // only in the prepared pages.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("Nuevo título: [Titulo]"));
    // the manager keeps its data and renders the saved template
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    EXPECT_TRUE(fr.Prepared().pageTexts(0).contains("Nuevo título: Lista de prueba"));
}

}  // namespace
