// Every shipped template renders with the data the application hands it.
#include "../resources/plantillas/tools/SampleData.h"
#include "ReportTestUtil.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/frReportManager.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The macro has to be a quoted string set by the build, since it is joined with the literal beside
// it at compile time. Templates are thus read from the source tree, whatever the working
// directory.
const QString kFolder = QStringLiteral(TALMIRA_SOURCE_DIR "/resources/plantillas");

// gtest builds a new fixture for each test, so the temporary folder and the manager last for one
// test. Within a test the same manager takes several templates in turn, which is why the loops
// load again before each check.
class Plantillas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so no test goes on without a
        // folder or a QR image.
        ASSERT_TRUE(dir.isValid());
        // A plain black square is enough: the tests ask whether the image is printed, not whether
        // it can be scanned.
        QImage qr(60, 60, QImage::Format_RGB32);
        qr.fill(Qt::black);
        qrPath = dir.filePath("qr.png");
        ASSERT_TRUE(qr.save(qrPath));
    }
    // Loads, prepares and exports one template and returns the path of its PDF, such as
    // Factura.fr3.pdf in the temporary folder. gtest's ASSERT macros need a void function, so the
    // steps use EXPECT and the path comes back even after a failure. Exporting the same template
    // again writes to the same path.
    QString Export(const QString& file, int lines = 0)
    {
        EXPECT_TRUE(SampleData::Load(fr, kFolder, file, qrPath, lines)) << fr.LastError().toStdString();
        const QString pdf = dir.filePath(file + ".pdf");
        // Both properties are set before DoExport: the dialog would wait for a user, and the file
        // name decides where PdfText looks afterwards.
        fr.SetProperty("PDFExport", "ShowDialog", false);
        fr.SetProperty("PDFExport", "FileName", pdf);
        EXPECT_TRUE(fr.PrepareReport()) << file.toStdString() << ": " << fr.LastError().toStdString();
        EXPECT_TRUE(fr.DoExport("PDFExport")) << fr.LastError().toStdString();
        return pdf;
    }
    QTemporaryDir dir;
    QString qrPath;
    frReportManager fr;
};

// The text is read back from the finished PDF, so the check covers the export and its fonts as
// well as the layout. simplified() turns line ends and runs of spaces into single spaces, which
// lets a name wrapped over two lines still match.
TEST_F(Plantillas, DocumentTemplatesPrintTheFiscalData)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    QStringList files;
    for (const QString& code : SampleData::DocumentCodes())
        files << SampleData::DocumentTemplate(code);
    // These three templates are added by name, next to the ones looked up from the document codes.
    files << "FacturaPedimento.fr3"
          << "NotaCreditoPedimento.fr3"
          << "NotaCargoPedimento.fr3";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString text = PdfText(Export(file)).simplified();
        for (const char* expected :
             {"5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9", "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "DPA120315KJ8",
              "PEÑASCO", "30001000000400002434", "30001000000400002495", "2026-12-21T10:15:32", "SPR190613I52",
              "Sello digital del CFDI", "Este documento es una representación impresa de un CFDI"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_FALSE(text.contains("Imagen no disponible")) << "the QR image is printed";
    }
    const QString invoice = PdfText(Export("Factura.fr3")).simplified();
    for (const char* expected : {"FACTURA", "A-123", "57,351.78", "CINCUENTA Y SIETE MIL", "43211503", "36,900.00",
                                 "IVA trasladado 16%", "03 Transferencia"})
        EXPECT_TRUE(invoice.contains(QString::fromUtf8(expected))) << expected;
    // This number has spaces inside, so the text is simplified first; the account below has none
    // and is looked for in the text as it comes.
    EXPECT_TRUE(PdfText(Export("FacturaPedimento.fr3")).simplified().contains("21 47 3807 8003832"));
    EXPECT_TRUE(PdfText(Export("Arrendamiento.fr3")).contains("0104-310-778"));
    const QString payment = PdfText(Export("Pago.fr3")).simplified();
    for (const char* expected : {"P-18", "9F1C2B7E-11AA-4C3D-9E8F-0A1B2C3D4E5F", "20,000.00", "17,351.78", "84111506"})
        EXPECT_TRUE(payment.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(Plantillas, LongNamesArePrintedWholeWithoutOverlap)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const QString issuer = "ASOCIACIÓN DE PRODUCTORES AGRÍCOLAS, GANADEROS Y FORESTALES DEL BAJÍO Y LOS ALTOS DE "
                           "JALISCO, S.C. DE R.L. DE C.V.";
    const QString customer = "COMERCIALIZADORA INTERNACIONAL DE PRODUCTOS ALIMENTICIOS, FARMACÉUTICOS E INDUSTRIALES "
                             "DEL NORTE, S.A.P.I. DE C.V.";
    for (const QString& file : {QString("Factura.fr3"), QString("Pago.fr3")}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(SampleData::Load(fr, kFolder, file, qrPath)) << fr.LastError().toStdString();
        // The names go in after Load, so they replace whatever values it gave these variables.
        fr.SetVariable("E. Nombre", issuer);
        fr.SetVariable("R. Nombre", customer);
        const QString pdf = dir.filePath("largo.pdf");
        fr.SetProperty("PDFExport", "ShowDialog", false);
        fr.SetProperty("PDFExport", "FileName", pdf);
        // PrepareReport is not called here. The long names reach the page only if the export
        // prepares the report itself, and the boxes examined below come from that same
        // preparation.
        ASSERT_TRUE(fr.DoExport("PDFExport")) << fr.LastError().toStdString();
        const QString text = PdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(issuer)) << text.left(600).toStdString();
        EXPECT_TRUE(text.contains(customer));
        // no text box of the first page runs into another one (boxes of consecutive lines may
        // share their padding, under a millimetre)
        const QList<PreparedItem>& items = fr.Prepared().pages[0].items;
        // Starting j after i compares each pair of boxes once and no box with itself.
        for (qsizetype i = 0; i < items.size(); ++i)
            for (qsizetype j = i + 1; j < items.size(); ++j)
                if (items[i].kind == ObjectKind::Text && items[j].kind == ObjectKind::Text &&
                    !items[i].text.isEmpty() && !items[j].text.isEmpty()) {
                    const QRectF overlap = items[i].rect.intersected(items[j].rect);
                    EXPECT_TRUE(overlap.width() < 1.0 || overlap.height() < 1.0)
                        << items[i].text.toStdString() << " / " << items[j].text.toStdString();
                }
    }
}

// Reads the prepared texts and not a PDF, so it needs no pdftotext and sees the line breaks inside
// each text box.
TEST_F(Plantillas, AddressesLeaveOutEmptyPartsWithTheirLabels)
{
    struct Case {
        const char* street;
        const char* number;
        const char* colony;
        const char* postalCode;
        const char* municipality;
        const char* state;
        const char* country;
        const char* printed;
    };
    // A part made of spaces counts as empty, and a label goes away with its value. With only
    // "26015" and "MÉXICO" the street line disappears, "Col. " is dropped and "C.P. 26015, MÉXICO"
    // is left. Each line printed ends in a line break, so an address without parts adds no blank
    // line.
    const Case cases[] = {
        {"Blvd. Adolfo López Mateos", "2771", "Jardines del Moral", "37160", "León", "Guanajuato", "MÉXICO",
         "Blvd. Adolfo López Mateos 2771\nCol. Jardines del Moral, C.P. 37160, León, Guanajuato, MÉXICO\n"},
        {"", "", "", "26015", "", "", "MÉXICO", "C.P. 26015, MÉXICO\n"},
        {"  ", "", " ", "", "León", "Coahuila", "MÉXICO", "León, Coahuila, MÉXICO\n"},
        {"Reforma", "", "Centro", "", "", "", "", "Reforma\nCol. Centro\n"},
        {"", "", "", "", "", "", "", ""},  // no address: the use of the CFDI takes its place
    };
    for (const QString& file :
         {QString("Factura.fr3"), QString("NotaCreditoPedimento.fr3"), QString("Arrendamiento.fr3")})
        for (const Case& c : cases) {
            SCOPED_TRACE((file + " / " + QString::fromUtf8(c.printed)).toStdString());
            ASSERT_TRUE(SampleData::Load(fr, kFolder, file, qrPath)) << fr.LastError().toStdString();
            // All nine parts are set, the two that stay empty included, so that nothing of the
            // sample's own address is left in the result.
            const QList<QPair<const char*, QString>> parts{{"R. Calle", QString::fromUtf8(c.street)},
                                                           {"R. NoExt.", QString::fromUtf8(c.number)},
                                                           {"R. NoInt.", ""},
                                                           {"R. Colonia", QString::fromUtf8(c.colony)},
                                                           {"R. CP", QString::fromUtf8(c.postalCode)},
                                                           {"R. Localidad", ""},
                                                           {"R. Mcpio.", QString::fromUtf8(c.municipality)},
                                                           {"R. Estado", QString::fromUtf8(c.state)},
                                                           {"R. Pais", QString::fromUtf8(c.country)}};
            for (const auto& [name, value] : parts)
                ASSERT_TRUE(fr.SetVariable(name, value)) << name;
            ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
            const QStringList texts = fr.Prepared().pageTexts(0);
            // the address lines, then the use of the CFDI right under them
            EXPECT_FALSE(texts
                             .filter(QRegularExpression("^" + QRegularExpression::escape(QString::fromUtf8(c.printed)) +
                                                        "Uso del CFDI: G03"))
                             .isEmpty())
                << texts.join(" | ").toStdString();
            // This goes over every text of the first page, not just the customer's address,
            // looking for separators and labels left without a value.
            for (const QString& text : texts)
                for (const char* dangling : {"Col. ,", "C.P. ,", ", ,", ",\n", "\n,"})
                    EXPECT_FALSE(text.contains(dangling) || text.endsWith(", ") || text.startsWith(", "))
                        << text.toStdString();
        }
}

TEST_F(Plantillas, ReceiptsWithoutSeriesPrintTheFolioAlone)
{
    for (const QString& file : {QString("Honorarios.fr3"), QString("Arrendamiento.fr3")}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(SampleData::Load(fr, kFolder, file, qrPath)) << fr.LastError().toStdString();
        // the stamped XML of a receipt without series (the reader gives a blank for a missing attribute)
        ReportFunctions::Register("LEEXML", [](const QVariantList& args) -> QVariant {
            return args.value(1).toString() == "Folio" ? QVariant("57") : QVariant(" ");
        });
        ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
        const QStringList texts = fr.Prepared().pageTexts(0);
        // The list must hold a text that is exactly "57", so "A-57" would not do. The next check
        // refuses a hyphen left in front of the folio, at the start of a text or after a space.
        EXPECT_TRUE(texts.contains("57")) << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.filter(QRegularExpression("(^| )-57$")).isEmpty()) << texts.join(" | ").toStdString();
    }
}

// UNIR takes the separator first and joins the trimmed values that are not blank: " Calle ", a
// null and 12 give "Calle 12". ETIQUETA puts its label before the value, or gives nothing when the
// value is blank or absent.
TEST_F(Plantillas, JoinAndLabelFunctionsSkipBlankValues)
{
    struct Case {
        const char* function;
        QVariantList args;
        const char* expected;
    };
    const Case cases[] = {
        {"UNIR", {", ", "Centro", "", "  ", "León"}, "Centro, León"},
        {"UNIR", {" ", " Calle ", QVariant(), 12}, "Calle 12"},
        {"UNIR", {", "}, ""},
        {"UNIR", {}, ""},
        {"ETIQUETA", {"C.P. ", "26015"}, "C.P. 26015"},
        {"ETIQUETA", {"C.P. ", "   "}, ""},
        {"ETIQUETA", {"Col. "}, ""},
    };
    for (const Case& c : cases) {
        // Several cases expect an empty text, which an unknown function might give as well. The
        // flag, reset for each case, tells the two apart.
        bool found = false;
        EXPECT_EQ(ReportFunctions::Call(c.function, c.args, &found).toString(), QString::fromUtf8(c.expected))
            << c.function;
        EXPECT_TRUE(found);
    }
}

TEST_F(Plantillas, AFiveHundredLineInvoiceKeepsHeadersAndTotals)
{
    ASSERT_TRUE(SampleData::Load(fr, kFolder, "Factura.fr3", qrPath, 500)) << fr.LastError().toStdString();
    ASSERT_TRUE(fr.PrepareReport()) << fr.LastError().toStdString();
    const PreparedReport& report = fr.Prepared();
    // More than ten pages are required first, so that the checks on repeated headers and page
    // breaks have pages to work on.
    ASSERT_GT(report.pageCount(), 10);
    int lines = 0;
    for (int p = 0; p < report.pageCount(); ++p) {
        const QStringList texts = report.pageTexts(p);
        // Counts the texts that are wholly an article code: A or S, a hyphen and four digits. The
        // invoice's own "A-123" has three digits and is not counted.
        const int here = int(texts.filter(QRegularExpression("^[AS]-\\d{4}$")).size());
        lines += here;
        // The column header is asked for only where lines are printed, as a page may hold nothing
        // but totals and seals.
        if (here > 0) {
            EXPECT_TRUE(texts.contains("Valor unitario")) << "page " << p + 1;
        }
        // The total in this text is known only once the last page is laid out, so each page has to
        // show the final count.
        EXPECT_TRUE(texts.contains(QString("Página %1 de %2").arg(p + 1).arg(report.pageCount())));
        EXPECT_TRUE(texts.contains("Este documento es una representación impresa de un CFDI"));
        // the QR block, the seals and the original string are never parted by a page break
        EXPECT_EQ(texts.contains("TIMBRE FISCAL DIGITAL"),
                  texts.contains("Cadena original del complemento de certificación digital del SAT:"))
            << "page " << p + 1;
    }
    // A line lost or printed twice at a page break would change this sum.
    EXPECT_EQ(lines, 500);
    EXPECT_TRUE(report.pageTexts(report.pageCount() - 1).contains("5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9"));
}

TEST_F(Plantillas, ListTemplatesRenderTheirDatasets)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    struct Case {
        const char* file;
        const char* expected;
    };
    // ListaDocumentos.fr3 is listed twice because each case looks for one text; it is exported
    // again for the second.
    const Case cases[] = {
        {"ListaDocumentos.fr3", "Periodo 01/11/2018 a 30/11/2018"},
        {"ListaDocumentos.fr3", "-1,611.75"},
        {"Clientes.fr3", "compras@penasco.com.mx"},
        {"Articulos.fr3", "Artículo de cómputo número 3"},
        {"CuentPre.fr3", "0104-312-778"},
        {"Bancos.fr3", "Banco Nacional de México"},
        {"CatalogoSAT.fr3", "Catálogo de Monedas"},
        {"LDocMensual.fr3", "Noviembre de 2018"},
        {"ListaMensual.fr3", "Septiembre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The PDF's text is not simplified here, so each expected text has to come out on one line
        // with single spaces.
        EXPECT_TRUE(PdfText(Export(c.file)).contains(QString::fromUtf8(c.expected))) << c.expected;
    }
}

}  // namespace
