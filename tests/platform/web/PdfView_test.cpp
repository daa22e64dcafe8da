// The PDF view: its engine loaded from the views' plugin, its tool row and keys (page, zoom),
// printing the pages chosen and saving a copy.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include "platform/web/PdfView.h"
#include "support/QtPrinters.h"

namespace {

// A letter-size PDF of `pages` pages, each saying its number.
QString WritePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer starts with its first page open, so a new one is only asked for from the
        // second on; otherwise the file would begin with an empty page.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPoint(500, 500), QStringLiteral("Página %1").arg(page));
    }
    // Ending the painter completes the PDF, which the caller loads as soon as this returns.
    painter.end();
    return path;
}

// Shows a view with a three-page file and makes its window active before each test. The order
// matters: key presses go to the widget with the focus, and there is none until the window is
// exposed and active.
class PdfViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.resize(700, 500);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QString error;
        ASSERT_TRUE(view.Load(WritePdf(dir.filePath("tres.pdf"), 3), &error)) << qPrintable(error);
        view.activateWindow();
        view.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }
    void press(const QKeySequence& keys)
    {
        // Keys go where a user's would, which may be a child of the view. If nothing has the
        // focus, the view itself gets them.
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &view, keys);
        // Lets events that the key has posted run before the test looks at the result.
        QApplication::processEvents();
    }
    // Takes the last label found in the tool row, the one with the number of pages; the row must
    // have at least one label.
    QString pagesText() const { return view.ToolBar()->findChildren<QLabel*>().last()->text(); }

    QTemporaryDir dir;
    PdfView view;
};

TEST_F(PdfViewTest, KeysTurnPagesAndZoomAsTheToolRowShows)
{
    EXPECT_EQ(view.PageCount(), 3);
    EXPECT_EQ(view.CurrentPage(), 1);
    EXPECT_TRUE(view.FitsWidth()) << "a file opens fitted to the view's width";
    const double fitted = view.Zoom();
    EXPECT_GT(fitted, 0.1);
    auto* page = view.findChild<QSpinBox*>(QStringLiteral("oPagina"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->value(), 1);
    EXPECT_NE(pagesText().indexOf(QLatin1String("de 3")), -1) << qPrintable(pagesText());
    EXPECT_FALSE(view.Action(QStringLiteral("oActAnterior"))->isEnabled());

    press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(view.CurrentPage(), 2);
    EXPECT_EQ(page->value(), 2);
    press(QKeySequence(Qt::Key_PageDown));
    // The third press in all: the first two went from page 1 to 3, and this one finds no further
    // page.
    press(QKeySequence(Qt::Key_PageDown));
    EXPECT_EQ(view.CurrentPage(), 3) << "the last page is as far as it goes";
    EXPECT_FALSE(view.Action(QStringLiteral("oActSiguiente"))->isEnabled());
    press(QKeySequence(Qt::Key_PageUp));
    EXPECT_EQ(view.CurrentPage(), 2);
    // Setting the value sends the field's change signal, as typing a number does.
    page->setValue(1);
    EXPECT_EQ(view.CurrentPage(), 1) << "the page field goes to the page typed";

    const double shown = view.Zoom();  // the view's width as it is now (a scroll bar may take some)
    press(QKeySequence::ZoomIn);
    EXPECT_FALSE(view.FitsWidth());
    // One step multiplies the zoom by 1.25, starting from the fitted zoom, and ends the fitting to
    // the width.
    EXPECT_NEAR(view.Zoom(), shown * 1.25, 1e-6);
    press(QKeySequence::ZoomOut);
    press(QKeySequence::ZoomOut);
    // Two steps back from shown * 1.25 give shown / 1.25, one step below the start.
    EXPECT_NEAR(view.Zoom(), shown / 1.25, 1e-6);
    // Twenty steps divide the zoom by about 86, enough to reach the limit of 0.25 from any zoom up
    // to about 21.
    for (int i = 0; i < 20; ++i)
        view.ZoomOut();
    EXPECT_NEAR(view.Zoom(), 0.25, 1e-6) << "zooming out stops at a quarter";
    EXPECT_FALSE(view.Action(QStringLiteral("oActAlejar"))->isEnabled());
    // Fitting again has to work from the smallest zoom too, and the button has to show it as
    // checked.
    press(QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_TRUE(view.FitsWidth());
    EXPECT_TRUE(view.Action(QStringLiteral("oActAjustar"))->isChecked());

    // Print and save answer Ctrl+P and Ctrl+S and say so in their tips.
    for (const auto& [name, keys] : {std::pair{"oActImprimir", QKeySequence(QKeySequence::Print)},
                                     std::pair{"oActGuardar", QKeySequence(QKeySequence::Save)}}) {
        QAction* action = view.Action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        // Comparing with the standard keys keeps the test valid where the platform assigns others.
        EXPECT_EQ(action->shortcut(), keys) << name;
        EXPECT_TRUE(action->isEnabled()) << name;
        EXPECT_TRUE(view.ToolBar()->actions().contains(action)) << name;
    }
}

TEST_F(PdfViewTest, PrintsThePagesChosen)
{
    struct Case {
        int first, last, pages;
    };
    // Both ends are included, so the pages are last - first + 1: from 2 to 3 gives 2, and from 2
    // to 2 gives 1.
    for (const Case c : {Case{1, 3, 3}, Case{2, 2, 1}, Case{2, 3, 2}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString out = dir.filePath(QStringLiteral("impreso-%1-%2.pdf").arg(c.first).arg(c.last));
        printer.setOutputFileName(out);
        ASSERT_TRUE(view.PrintPages(printer, c.first, c.last)) << c.first << "-" << c.last;
        // A second view reads the printed file back and counts its pages, independently of the one
        // that printed it.
        PdfView printed;
        ASSERT_TRUE(printed.Load(out));
        EXPECT_EQ(printed.PageCount(), c.pages) << c.first << "-" << c.last;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("nada.pdf"));
    // Page 3 exists and page 4 does not: the whole range is refused, with no printing of the part
    // that is there.
    EXPECT_FALSE(view.PrintPages(printer, 3, 4)) << "pages the file does not have";
}

TEST_F(PdfViewTest, SavesACopyReplacingAnOldFileAndSaysWhyWhenItCannot)
{
    const QString target = dir.filePath("copia.pdf");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content differs from any PDF, so the comparison below fails if the file is kept or
    // added to instead of replaced.
    old.write("viejo");
    old.close();
    QString error;
    ASSERT_TRUE(view.SaveCopyTo(target, &error)) << qPrintable(error);
    QFile source(view.Path()), copy(target);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());
    EXPECT_FALSE(QFile::exists(target + ".parcial"));

    const QString nowhere = dir.filePath("no-existe/copia.pdf");
    // The folder does not exist and is not created for the copy; the error has to give the full
    // path that failed.
    EXPECT_FALSE(view.SaveCopyTo(nowhere, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se pudo guardar la copia en ") + nowhere)) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(view.SaveCopyTo(view.Path(), &error)) << "the file itself is already its copy";
}

TEST(PdfView, AFileThatIsNotAPdfIsRefusedAndLeavesNothingToPrint)
{
    QTemporaryDir dir;
    const QString text = dir.filePath("texto.pdf");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no soy un PDF");
    file.close();
    struct Case {
        QString path;
        QString error;
    };
    // A file that is there but cannot be read and a file that is missing have different messages,
    // and each message ends with the path.
    for (const Case& c :
         {Case{text, QStringLiteral("No se pudo leer el PDF ") + text},
          Case{dir.filePath("falta.pdf"), QStringLiteral("No se encontró el archivo ") + dir.filePath("falta.pdf")}}) {
        // A new view for each case, so that nothing from an earlier load can enable the actions.
        PdfView view;
        QString error;
        EXPECT_FALSE(view.Load(c.path, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(view.PageCount(), 0);
        EXPECT_FALSE(view.Action(QStringLiteral("oActImprimir"))->isEnabled());
        EXPECT_FALSE(view.Action(QStringLiteral("oActGuardar"))->isEnabled());
        // With no file loaded there is nothing to copy. The error argument may be left out, as
        // here.
        EXPECT_FALSE(view.SaveCopyTo(dir.filePath("copia.pdf")));
    }
}

}  // namespace
