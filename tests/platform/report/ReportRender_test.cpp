// Rendering: a template with every band and object, PDF text, pagination and hostile values.
#include "ReportTestUtil.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lengths are in millimetres, and object positions count from the top left of their band. Letter
// is 215.9 mm wide, so margins of 10 leave 195.9 and the full-width objects use 195. The total
// appears twice on purpose, bare in the title and with a format in the summary, so one value tests
// both ways of printing. The raw literal ends at the first closing parenthesis followed by a
// double quote, so the text must not contain that pair.
const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Prueba">
  <page size="Letter" margin="10" font="Arial" fontSize="9">
    <band type="ReportTitle" height="30">
      <text left="0" top="0" width="120" height="8" fontSize="14" bold="true">Emisor: [E. Nombre]</text>
      <text left="0" top="10" width="120" height="6">Periodo: [Periodo] · Total [Total] · T.C. [T.C.]</text>
      <picture left="160" top="0" width="25" height="25" file="logo.png"/>
      <rect left="0" top="18" width="195" height="10" fill="#eeeeee" frame="all"/>
      <text left="2" top="19" width="190" height="8">[LETRA(12.5, 'MXN')]</text>
    </band>
    <band type="PageHeader" height="8">
      <text left="0" top="0" width="195" height="6" align="right">Encabezado de página</text>
      <line left="0" top="7" width="195" height="0" lineWidth="0.3"/>
    </band>
    <band type="Header" height="6">
      <text left="0" top="0" width="30" height="6" bold="true" frame="bottom">Clave</text>
      <text left="30" top="0" width="120" height="6" bold="true" frame="bottom">Descripción</text>
      <text left="150" top="0" width="45" height="6" bold="true" frame="bottom" align="right">Importe</text>
    </band>
    <band type="MasterData" dataset="Conceptos" height="5">
      <text left="0" top="0" width="30" height="5">[Conceptos."Clave"]</text>
      <text left="30" top="0" width="120" height="5" stretch="true">[Conceptos."Descripción"]</text>
      <text left="150" top="0" width="45" height="5" align="right" format="#,##0.00">[Conceptos."Importe"]</text>
    </band>
    <band type="Footer" height="6">
      <text left="0" top="0" width="195" height="6">Fin de partidas</text>
    </band>
    <band type="Summary" height="10">
      <text left="100" top="0" width="95" height="6" align="right" format="$#,##0.00">Total: [Total]</text>
      <text left="0" top="0" width="60" height="6" printIf="[Retencion]">Retención [Retencion]</text>
    </band>
    <band type="PageFooter" height="6">
      <text left="0" top="0" width="195" height="6" align="center">Página [Page#] de [TotalPages#]</text>
    </band>
  </page>
</report>
)";

// GoogleTest builds a new fixture for each test, so the folder and the report manager start fresh.
// The function registry is static and outlives the fixture, which is why SetUp and TearDown must
// stay paired.
class ReportRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked first because both the template and the logo are written into this folder. A
        // fatal failure during SetUp keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        WriteFile("prueba.fr3", kTemplate);
        QImage logo(40, 40, QImage::Format_RGB32);
        // One flat colour lets a test recognise the painted picture from a single pixel.
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
        // Hands its first argument back unchanged, so whatever a test prints through it has passed
        // through a function call. With no arguments, value(0) yields an invalid QVariant instead
        // of reading out of range.
        ReportFunctions::Register("ECO", [](const QVariantList& args) { return args.value(0); });
        ReportFunctions::Register("LETRA", [](const QVariantList& args) {
            return QVariant(QString("(%1 %2)").arg(args.value(0).toString(), args.value(1).toString()));
        });
    }
    // Takes out both names that SetUp registered, so that they don't leak into other tests of the
    // same process.
    void TearDown() override
    {
        ReportFunctions::Unregister("LETRA");
        ReportFunctions::Unregister("ECO");
    }

    void WriteFile(const QString& name, const QByteArray& text)
    {
        // The QFile destructor flushes and closes the file at the end of the function, so the
        // content is on disk before a test loads it.
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Loads the fixture with `rows` lines and the usual variables.
    void Load(int rows, const QString& name = "ACME, S.A. de C.V.")
    {
        // The template must be loaded before the variables are added, because a load drops those
        // already there. A failed assertion here leaves only Load; the calling test carries on
        // with the failure recorded.
        ASSERT_TRUE(fr.LoadFromFile(dir.filePath("prueba.fr3"))) << fr.LastError().toStdString();
        QList<QVariantList> data;
        for (int i = 1; i <= rows; ++i)
            data.append({QString("ART%1").arg(i), QString("Artículo número %1").arg(i), 100.0 * i});
        // The field names end with a semicolon and follow the order of the values in each row. Row
        // 3 is "ART3", "Artículo número 3" and 300.0, which the template prints as 300.00.
        fr.SetUserDataSet(frUserDataSet::FromRows("Conceptos", "Clave;Descripción;Importe;", data));
        fr.AddVariable("Emisor", "E. Nombre", name);
        fr.AddVariable("General", "Periodo", "Periodo 01/11/2018 a 30/11/2018");
        // Three decimals tell the two outputs apart: 1234567.895 without a format, $1,234,567.90
        // with the one in the summary.
        fr.AddVariable("Totales e Impuestos", "Total", 1234567.895);
        fr.AddVariable("SAT", "T.C.", 19.5);
        // Zero makes the printIf of the summary hide its text.
        fr.AddVariable("Totales e Impuestos", "Retencion", 0);
    }

    // Lays the report out again and writes the PDF, returning its path. It uses EXPECT because
    // ASSERT needs a function that returns void, so a path comes back even when a step failed and
    // the failure shows in the test result.
    QString Export()
    {
        const QString pdf = dir.filePath("salida.pdf");
        fr.SetProperty("PDFExport", "ShowDialog", false);
        fr.SetProperty("PDFExport", "FileName", pdf);
        EXPECT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        EXPECT_TRUE(fr.DoExport("PDFExport")) << fr.LastError().toStdString();
        return pdf;
    }

    // Declared before the report manager, so it is destroyed after it; the folder and its files
    // are deleted at that point.
    QTemporaryDir dir;
    frReportManager fr;
};

TEST_F(ReportRender, EveryBandAndObjectReachesThePdfAsText)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    Load(3);
    const QString text = PdfText(Export());
    for (const char* expected :
         {"Emisor: ACME, S.A. de C.V.", "Periodo 01/11/2018 a 30/11/2018", "Total 1234567.895", "T.C. 19.5",
          "(12.5 MXN)", "Encabezado de página", "Descripción", "ART1", "Artículo número 3", "300.00", "Fin de partidas",
          "Total: $1,234,567.90", "Página 1 de 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Retención")) << "printIf of a zero value hides the object";
    // The picture and the grey box are painted.
    const QImage page = fr.Prepared().renderPage(0, 50);
    // The sample point is 170 mm across and 10 mm down from the margins. The picture spans 160 to
    // 185 mm across, and the grey box starts 18 mm down, so the point meets only the picture. At
    // 50 dots per inch, 180 mm becomes pixel 354 and 20 mm becomes pixel 39.
    EXPECT_EQ(page.pixelColor(int((10 + 170) / 25.4 * 50), int((10 + 10) / 25.4 * 50)), QColor(Qt::darkBlue));
}

TEST_F(ReportRender, PaginationRepeatsHeadersAndFootersAndPrintsTotalsOnce)
{
    struct Case {
        int rows;
        // A lower bound, not an exact count. 500 rows of 5 mm need 2500 mm and a Letter page has
        // 259.4 mm between its margins, so fewer than 10 pages would mean lost or overlapping
        // rows.
        int minPages;
    };
    // One row is the short case. With 40 rows the declared band heights add up to 266 mm, just
    // over one page, so the break falls near the closing bands. The same report manager is loaded
    // again for each case.
    for (const Case c : {Case{1, 1}, Case{40, 1}, Case{500, 10}}) {
        SCOPED_TRACE(c.rows);
        Load(c.rows);
        ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        const PreparedReport& report = fr.Prepared();
        const int pages = report.pageCount();
        EXPECT_GE(pages, c.minPages);
        int rowsSeen = 0, totals = 0;
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = report.pageTexts(p);
            EXPECT_TRUE(texts.contains("Encabezado de página")) << "page " << p + 1;
            // Each record prints one key such as ART17, and the anchors leave every other text
            // out, so the matches equal the records on the page.
            const int rowsHere = int(texts.filter(QRegularExpression("^ART\\d+$")).size());
            // A last page may hold only the closing bands, and then no column header is asked for.
            if (rowsHere > 0) {
                EXPECT_TRUE(texts.contains("Clave")) << "column header above the rows of page " << p + 1;
            }
            // The total must already be the final count on the first page, although later pages
            // are laid out after it.
            EXPECT_TRUE(texts.contains(QString("Página %1 de %2").arg(p + 1).arg(pages)));
            rowsSeen += rowsHere;
            totals += int(texts.count("Total: $1,234,567.90"));
            // nothing is painted over the page footer
            for (const PreparedItem& item : report.pages[p].items)
                EXPECT_LE(item.rect.bottom(), report.height - 10 + 0.01);
        }
        // Together with the per-page counts, this shows that no record is dropped or printed twice
        // at a page break.
        EXPECT_EQ(rowsSeen, c.rows);
        EXPECT_EQ(totals, 1);
        EXPECT_TRUE(report.pageTexts(pages - 1).contains("Total: $1,234,567.90"));
        EXPECT_TRUE(report.pageTexts(0).contains("Emisor: ACME, S.A. de C.V.")) << "title on the first page";
        // Page index 1 exists only when the report has a second page.
        if (pages > 1) {
            EXPECT_FALSE(report.pageTexts(1).contains("Emisor: ACME, S.A. de C.V.")) << "title only once";
        }
    }
}

TEST_F(ReportRender, ThePageTotalIsTheFinalCountWhereverItStands)
{
    // Plain, formatted, twice in one text, in a stretched text, and inside a function (which needs
    // the count while the text is evaluated).
    const char* footers[] = {
        "<text width=\"90\" height=\"5\">[Page#] de [TotalPages#]</text>",
        "<text width=\"90\" height=\"5\" format=\"#,##0.00\">[TotalPages#] / [TotalPages#]</text>",
        "<text width=\"90\" height=\"5\" stretch=\"true\">Hojas: [TotalPages#]</text>",
        "<text width=\"90\" height=\"5\">Hojas: [ECO(TotalPages#)]</text>",
    };
    // Gives the footer text for form f on a one-based page. In case 1, arg() replaces both %1
    // marks, so 12 pages give "12.00 / 12.00". The last two forms share the default because the
    // function returns the count unchanged.
    const auto expected = [](int f, int page, int pages) {
        const QString total = QString::number(pages);
        switch (f) {
        case 0:
            return QString("%1 de %2").arg(page).arg(total);
        case 1:
            return QString("%1.00 / %1.00").arg(total);
        default:
            return "Hojas: " + total;
        }
    };
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(footers[f]);
        // The page has 50 mm between its margins, and the footer takes 6. Five rows of 8 mm fit in
        // the remaining 44, so 60 rows take 12 pages.
        ASSERT_TRUE(fr.LoadFromText(QString(R"(<report><page width="100" height="60" margin="5">
            <band type="MasterData" dataset="Conceptos" height="8"><text width="90" height="5">[Conceptos."Clave"]</text></band>
            <band type="PageFooter" height="6">%1</band></page></report>)")
                                        .arg(footers[f])
                                        .toUtf8()));
        QList<QVariantList> rows;
        for (int i = 1; i <= 60; ++i)
            rows.append({QString("R%1").arg(i)});
        fr.SetUserDataSet(frUserDataSet::FromRows("Conceptos", "Clave;", rows));
        ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        const PreparedReport& report = fr.Prepared();
        ASSERT_GT(report.pageCount(), 9) << "a total of two digits, laid out while fewer pages were counted";
        for (int p = 0; p < report.pageCount(); ++p)
            EXPECT_TRUE(report.pageTexts(p).contains(expected(f, p + 1, report.pageCount())))
                << "page " << p + 1 << ": " << report.pageTexts(p).join('|').toStdString();
    }
    // Checked only now, so the layout checks above run even without the tool. The report still
    // loaded is the last form, with the count inside a function, and that is what the PDF shows.
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(PdfText(Export()).contains(QString("Hojas: %1").arg(fr.Prepared().pageCount())));
}

TEST_F(ReportRender, HostileValuesPrintLiterally)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    // Each value resembles something the template language gives meaning to: a call, a variable, a
    // field, nested or lone brackets, markup, quotes. "[E. Nombre]" even names the variable that
    // holds it, so evaluating the result a second time would change the text.
    const QStringList values = {"O'Brien [IMPORTECONLETRA(1)]",
                                "[E. Nombre]",
                                "[[doble]]",
                                "<b>negrita</b> & \"comillas\"",
                                "Peñasco Ñandú áéíóú ÁÉÍÓÚ ü",
                                "[Conceptos.\"Clave\"]",
                                "[LETRA(1,'x')]",
                                "]",
                                "["};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        Load(1, value);
        ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        // Looks for a whole text equal to the label plus the value, so an expanded, trimmed or
        // escaped value fails here before the PDF is read.
        EXPECT_TRUE(fr.Prepared().pageTexts(0).contains("Emisor: " + value));
        EXPECT_TRUE(PdfText(Export()).contains("Emisor: " + value));
    }
    // what a function gives back is data as well
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(fr.LoadFromText("<report><page><band type=\"Summary\" height=\"5\"><text width=\"150\">"
                                    "[ECO(E. Nombre)]</text></band></page></report>"));
        // Added again in each round, since the load just above has cleared the variables.
        fr.AddVariable("Emisor", "E. Nombre", value);
        ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        // The template has a single object, so the page must hold exactly this one text.
        EXPECT_EQ(fr.Prepared().pageTexts(0), QStringList{value});
    }
}

TEST_F(ReportRender, FailuresAreReportedNotSilent)
{
    // a missing template
    EXPECT_FALSE(fr.LoadFromFile(dir.filePath("no-existe.fr3")));
    EXPECT_TRUE(fr.LastError().contains("no-existe.fr3"));
    // After a failed load there is nothing to prepare, and the call must report that by returning
    // false.
    EXPECT_FALSE(fr.PrepareReport());
    // a template folder without file name (a preview with no template chosen)
    EXPECT_FALSE(fr.LoadFromFile(dir.path() + "\\"));
    // malformed templates name the line
    struct Bad {
        const char* xml;
        // A fragment the error message must contain, or null where only the failure itself is
        // checked.
        const char* says;
    };
    const Bad bad[] = {
        {"<report><page><band type=\"Nada\"/></page></report>", "Nada"},
        {"<report><page>\n<band type=\"MasterData\" height=\"5\"/></page></report>", "línea 2"},
        {"<report><page><band type=\"Summary\"><text width=\"x\">a</text></band></page></report>", "width"},
        {"<report><page><band type=\"Summary\"><text>[sin cerrar</text></band></page></report>", nullptr},
        {"<reporte/>", "report"},
        {"<report><page><band type=\"Summary\"><text fontsize=\"9\">a</text></band></page></report>", "fontsize"},
        {"<report><page><band type=\"Summary\" bold=\"true\"/></page></report>", "bold"},
        {"<report><page>", nullptr},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.xml);
        const bool loaded = fr.LoadFromText(b.xml);
        // A bad template may be refused on loading or on preparing; either counts, and a refused
        // load skips the second step.
        const bool prepared = loaded && fr.PrepareReport();
        EXPECT_FALSE(prepared);
        if (b.says) {
            EXPECT_TRUE(fr.LastError().contains(QString::fromUtf8(b.says))) << fr.LastError().toStdString();
        }
    }
    // an unknown variable, field or function is an error, not an empty text
    for (const char* text : {"[Nadie]", "[Conceptos.\"Nada\"]", "[Otro.\"Clave\"]", "[NOHAY(1)]"}) {
        SCOPED_TRACE(text);
        Load(1);
        // Loading must succeed here: the syntax is valid, and names are resolved only when the
        // report is prepared.
        ASSERT_TRUE(
            fr.LoadFromText(QString("<report><page><band type=\"Summary\" height=\"5\"><text width=\"50\">%1</text>"
                                    "</band></page></report>")
                                .arg(text)
                                .toUtf8()));
        // Only the field "Clave" exists, so "Nada" is an unknown field of a known data set, while
        // "Otro" is an unknown data set.
        fr.SetUserDataSet(frUserDataSet::FromRows("Conceptos", "Clave;", {{"A"}}));
        EXPECT_FALSE(fr.PrepareReport());
        EXPECT_FALSE(fr.LastError().isEmpty());
    }
    // an export to a folder that does not exist
    Load(1);
    fr.SetProperty("PDFExport", "ShowDialog", false);
    fr.SetProperty("PDFExport", "FileName", dir.filePath("no/existe/x.pdf"));
    EXPECT_FALSE(fr.DoExport("PDFExport"));
    EXPECT_TRUE(fr.LastError().contains("x.pdf"));
    EXPECT_FALSE(QFile::exists(dir.filePath("no/existe/x.pdf")));
}

TEST_F(ReportRender, LoadingForgetsTheVariablesOfThePreviousReport)
{
    Load(1);
    EXPECT_TRUE(fr.SetVariable("E. Nombre", "Otro nombre"));
    // Setting a value works only for a name that already exists; an unknown one returns false.
    EXPECT_FALSE(fr.SetVariable("No existe", 1));
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    EXPECT_TRUE(fr.Prepared().pageTexts(0).contains("Emisor: Otro nombre")) << "a changed value is laid out again";
    ASSERT_TRUE(fr.LoadFromFile(dir.filePath("prueba.fr3")));
    // Loading the same template again also clears the values, so callers must add their variables
    // after every load.
    EXPECT_TRUE(fr.Variables().isEmpty());
    EXPECT_FALSE(fr.PrepareReport()) << "the title's variables are gone";
    EXPECT_TRUE(fr.LastError().contains("E. Nombre"));
}

TEST_F(ReportRender, ADataHeaderNeverStaysAloneAtTheFootOfAPage)
{
    // 50 mm of room: the title takes 38, the header 6 and a record 8, so the header must move
    // to the second page with its first record.
    ASSERT_TRUE(fr.LoadFromText(R"(<report><page width="100" height="60" margin="5">
        <band type="ReportTitle" height="38"><text width="90" height="5">Titulo</text></band>
        <band type="Header" height="6"><text width="90" height="5">Encabezado</text></band>
        <band type="MasterData" dataset="Conceptos" height="8"><text width="90" height="5">[Conceptos."Clave"]</text></band>
      </page></report>)"));
    // After the title, the header alone would end at 44 mm and fit, but with a record it would
    // reach 52 of 50. On the second page 6 + 5 × 8 = 46 mm fit, so R1 to R5 go there and R6 and R7
    // make a third page that must repeat the header.
    fr.SetUserDataSet(
        frUserDataSet::FromRows("Conceptos", "Clave;", {{"R1"}, {"R2"}, {"R3"}, {"R4"}, {"R5"}, {"R6"}, {"R7"}}));
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    const PreparedReport& report = fr.Prepared();
    ASSERT_GE(report.pageCount(), 2);
    EXPECT_FALSE(report.pageTexts(0).contains("Encabezado"));
    EXPECT_EQ(report.pageTexts(1).count("Encabezado"), 1);
    // The header is text 0, so the first record is text 1. value() returns an empty string when
    // the index is missing, which fails the check instead of stopping the program.
    EXPECT_EQ(report.pageTexts(1).value(1), "R1");
    for (int p = 1; p < report.pageCount(); ++p)
        EXPECT_EQ(report.pageTexts(p).first(), "Encabezado") << "repeated on page " << p + 1;
}

TEST_F(ReportRender, AStretchedTextPushesDownWhatStandsBelowIt)
{
    ASSERT_TRUE(fr.LoadFromText(R"(<report><page size="A4" margin="10">
        <band type="ReportTitle" height="20">
          <text left="0" top="0" width="40" height="5" stretch="true">[Nombre]</text>
          <text left="50" top="0" width="40" height="5">Al lado</text>
          <text left="0" top="6" width="90" height="5">Debajo</text>
          <rect left="0" top="0" width="100" height="12" stretchToBand="true" frame="all"/>
        </band></page></report>)"));
    // 148 characters in a column 40 mm wide wrap over several lines, well past the declared height
    // of 5 mm.
    fr.AddVariable("Receptor", "Nombre", QString("Nombre muy largo de una razón social ").repeated(4));
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    const QList<PreparedItem>& items = fr.Prepared().pages[0].items;
    // Guards the indexing below, which relies on the items keeping the order of the template.
    ASSERT_EQ(items.size(), 4);
    const QRectF name = items[0].rect, beside = items[1].rect, below = items[2].rect, frame = items[3].rect;
    EXPECT_GT(name.height(), 10);
    EXPECT_DOUBLE_EQ(beside.top(), name.top()) << "what stands beside does not move";
    // In the template the first text ends at 5 mm and this one starts at 6, so the gap of 1 mm
    // must survive the growth.
    EXPECT_NEAR(below.top(), name.bottom() + 1, 0.01) << "what stands below keeps its distance";
    EXPECT_NEAR(frame.bottom(), below.bottom(), 0.01) << "the frame takes the band's new height";
}

TEST_F(ReportRender, DeclaredVariablesMayGoWithoutAValue)
{
    const QByteArray xml = R"(<report>
        <variable category="Datos Adicionales" name="Orden de compra"/>
        <variable category="Datos Adicionales" name="Almacén" default="General"/>
        <page><band type="Summary" height="5"><text width="90">OC: [Orden de compra] / [Almacén]</text></band></page>
      </report>)";
    ASSERT_TRUE(fr.LoadFromText(xml)) << fr.LastError().toStdString();
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    // A declared variable without value or default prints as empty text, hence the two spaces
    // before the slash. An undeclared name would make the preparation fail.
    EXPECT_EQ(fr.Prepared().pageTexts(0), QStringList{"OC:  / General"});
    // Adding a variable that the template declares fills in its value, while the default of the
    // other one stays in force.
    fr.AddVariable("Datos Adicionales", "Orden de compra", "OC-7781");
    ASSERT_TRUE(fr.PrepareReport());
    EXPECT_EQ(fr.Prepared().pageTexts(0), QStringList{"OC: OC-7781 / General"});
}

TEST_F(ReportRender, UserDataSetCallbacksDriveTheMasterData)
{
    // The callback protocol of the document windows: a counter moved by first/next/prior.
    int nit = 1;
    const QList<QVariantList> rows = {{"A", "Uno", 1.0}, {"B", "Dos", 2.0}};
    fr.SetUserDataSet(
        "Conceptos", "Clave;Descripción;Importe;", [&] { nit = 1; }, [&] { ++nit; }, [&] { --nit; },
        [&] { return nit > rows.size(); },
        [&](const QString& field) {
            // The position in this list is the column within a row, so it must follow the order of
            // the values above.
            const int k = QStringList{"Clave", "Descripción", "Importe"}.indexOf(field);
            return rows[nit - 1][k];
        });
    // The data set was given before this load and is still used afterwards, unlike variables,
    // which have to come later.
    ASSERT_TRUE(fr.LoadFromFile(dir.filePath("prueba.fr3")));
    fr.AddVariable("Emisor", "E. Nombre", "X");
    fr.AddVariable("General", "Periodo", "");
    // The category here differs from the one in Load, yet the template finds the variable, because
    // it refers to it by name alone. Every name the template uses needs an entry, even with an
    // empty value.
    fr.AddVariable("T", "Total", 0);
    fr.AddVariable("SAT", "T.C.", 1);
    fr.AddVariable("T", "Retencion", 0);
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    const QStringList texts = fr.Prepared().pageTexts(0);
    EXPECT_TRUE(texts.contains("Uno"));
    EXPECT_TRUE(texts.contains("Dos"));
    // The amount of the second record, 2.0, after the column's format; it shows that the callbacks
    // moved past the first row.
    EXPECT_TRUE(texts.contains("2.00"));
}

}  // namespace
