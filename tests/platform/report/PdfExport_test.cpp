// The PDF written from a prepared report: its structure (objects where the cross-reference table
// says, the page size, fonts embedded as subsets), its text as a reader extracts it, its pictures
// as a reader draws them, and a failed write that leaves nothing behind.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLineFit.h"
#include "platform/report/frReportManager.h"
#include "support/ExternalTools.h"
#include "support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets just the kind and the place, in millimetres; fill, frame and the rest keep their defaults
// until a test changes them.
PreparedItem Item(ObjectKind kind, const QRectF& mm)
{
    PreparedItem item;
    item.kind = kind;
    item.rect = mm;
    return item;
}

PreparedItem TextItem(const QRectF& mm, const QString& text, const TextStyle& style = {})
{
    PreparedItem item = Item(ObjectKind::Text, mm);
    item.text = text;
    item.style = style;
    return item;
}

// `jpeg` holds the encoded file that `image` was decoded from. Left empty, the picture can only be
// written from its pixels.
PreparedItem PictureItem(const QRectF& mm, const QImage& image, const QByteArray& jpeg = {})
{
    PreparedItem item = Item(ObjectKind::Picture, mm);
    item.image = image;
    item.jpeg = jpeg;
    return item;
}

// A file that cannot be opened reads as empty, the same as an empty file, so a test that compares
// two results must also check that one of them has content.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Words separated by single blanks, as a wrapped text reads once its line breaks are gone.
QString Words(const QString& text)
{
    // simplified() also trims the ends and turns line feeds and the form feeds between pages into
    // single blanks, so "de red\nen cada" becomes "de red en cada".
    return text.simplified();
}

// The text of a PDF as pdftotext reads it (lines as the reader makes them); empty when absent.
QString TextOf(const QString& pdf)
{
    // The final "-" sends the text to standard output, where RunTool collects it; the encoding is
    // fixed so that accents do not depend on the machine's locale.
    const ToolOutput out = RunTool("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    return out.ran ? out.text : QString();
}

bool HavePdfToText()
{
    // Asks for the version just to see whether the program starts; its exit code is not looked at.
    return RunTool("pdftotext", {"-v"}).ran;
}

// The page of a PDF drawn by poppler at `dpi`; null when pdftoppm is absent.
QImage PageImage(const QString& pdf, int dpi)
{
    QTemporaryDir dir;
    // -singlefile draws one page and leaves the page number out of the name, so the result is
    // page.png. The image is loaded before `dir` goes out of scope and removes the file.
    const ToolOutput out =
        RunTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir.filePath("page")});
    return out.ran && out.exitCode == 0 ? QImage(dir.filePath("page.png")) : QImage();
}

// GoogleTest makes a new fixture object for each test, so each has a temporary folder of its own,
// removed with the object, and the fixed file names cannot meet between tests.
class PdfExport : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes into an invalid
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes `report` and returns the file's path.
    QString Export(const PreparedReport& report, const QString& name = "salida.pdf")
    {
        // A failed export is recorded but the path is still returned, and reading it may then give
        // nothing. Two exports under the default name share one file: read the first before making
        // the second.
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(report.exportPdf(path, &error)) << error.toStdString();
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(PdfExport, TheCrossReferenceTablePointsAtEveryObject)
{
    PreparedReport report;
    report.title = QString::fromUtf8("Factura A-1 · cliente");
    // The report measures in millimetres: 100 / 25.4 * 72 is 283.46 points and 150 / 25.4 * 72 is
    // 425.20, hence the 283 x 425 looked for below.
    report.width = 100;
    report.height = 150;
    for (int p = 0; p < 3; ++p) {
        PreparedPage page;
        page.items << TextItem({10, 10, 80, 6}, QString("Página %1").arg(p + 1));
        report.pages << page;
    }
    const QByteArray pdf = ReadAll(Export(report));
    ASSERT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
    // The number after startxref is the byte offset of the table. Latin-1 turns each byte into one
    // character, so the pattern can run over the binary parts of the file too.
    const QRegularExpressionMatch start =
        QRegularExpression("startxref\\n(\\d+)\\n%%EOF\\n$").match(QString::fromLatin1(pdf));
    ASSERT_TRUE(start.hasMatch());
    const qsizetype xref = start.captured(1).toLongLong();
    ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    // The second line reads "0 count", where count includes entry 0. With "0 12" there are objects
    // 1 to 11.
    const int count = lines[1].split(' ').value(1).toInt();
    ASSERT_GT(count, 5);
    // Entry 0 is not an object: it heads the list of free entries and has the generation number
    // 65535.
    EXPECT_EQ(lines[2], "0000000000 65535 f ");
    // Two lines, "xref" and "0 count", come before the entries, so object n is described in
    // lines[2 + n]; object 1 is in lines[3].
    for (int n = 1; n < count; ++n) {
        const QByteArray entry = lines[2 + n];
        // Ten digits, a blank, five digits, a blank, the letter and a blank make 19 bytes; split()
        // has taken the line feed, the twentieth. Readers find entries by multiplying, so one of
        // another length would shift those after it.
        ASSERT_EQ(entry.size(), 19) << "each entry is 20 bytes with its line end";
        ASSERT_TRUE(entry.endsWith(" 00000 n ")) << entry.constData();
        // Leading zeros do not matter to the conversion, which is decimal. At that offset the file
        // must hold the head of this very object, such as "3 0 obj".
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\n")) << "object " << n;
    }
    // The line right after the last counted entry must be the trailer, so the count is neither too
    // low nor too high.
    EXPECT_TRUE(lines[2 + count].startsWith("trailer")) << lines[2 + count].constData();

    // The checks above read the bytes themselves; from here an independent reader judges the file.
    // Without pdfinfo the test is skipped only now, and a failure found above still counts.
    const ToolOutput info = RunTool("pdfinfo", {dir.filePath("salida.pdf")});
    if (!info.ran)
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(info.text.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.text.toStdString();
    // 100 x 150 mm in whole points.
    EXPECT_TRUE(info.text.contains(QRegularExpression("Page size:\\s+283 x 425 pts"))) << info.text.toStdString();
    EXPECT_TRUE(info.text.contains(QRegularExpression(QString::fromUtf8("Title:\\s+Factura A-1 · cliente\\n"))))
        << info.text.toStdString();
    EXPECT_TRUE(info.text.contains(QRegularExpression("Creator:\\s+TALMIRA\\n"))) << info.text.toStdString();
}

TEST_F(PdfExport, TextReadsBackAsItWasGiven)
{
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TextStyle bold, italic, boldItalic, underlined, coloured, wrapped, large;
    bold.bold = true;
    italic.italic = true;
    boldItalic.bold = boldItalic.italic = true;
    underlined.underline = true;
    coloured.color = QColor("#1f3864");
    large.fontSize = 16;
    wrapped.wordWrap = true;
    struct Case {
        const char* text;
        TextStyle style;
        double width;  // mm
    };
    // Each row is a text, its style and the width of its box. The last one is too long for 40 mm
    // and has to wrap; the others get 150 mm.
    const Case cases[] = {
        {"Régimen fiscal: configuración de la cuenta", {}, 150},
        {"áéíóú ÁÉÍÓÚ ñÑ üÜ ¿Qué? ¡Sí! € $1,234.50", {}, 150},
        {"Negrita: Peña Niño", bold, 150},
        {"Cursiva: año pasado", italic, 150},
        {"Negrita cursiva: ¿señal?", boldItalic, 150},
        {"Subrayado: línea", underlined, 150},
        {"Azul sobre blanco", coloured, 150},
        {"Grande 16 pt", large, 150},
        {"Instalación y configuración de equipo en sitio con cableado estructurado y pruebas de red "
         "en cada uno de los pisos del edificio",
         wrapped, 40},
    };
    PreparedReport report;
    PreparedPage page;
    double top = 10;
    // Boxes are 40 mm high and start 45 mm apart: 10, 55, 100, 145 and 190. The fifth brings top
    // to 235, over 230, so the page is closed there and the other four texts go on a second one.
    for (const Case& c : cases) {
        page.items << TextItem({10, top, c.width, 40}, QString::fromUtf8(c.text), c.style);
        top += 45;
        if (top > 230) {
            report.pages << page;
            page = {};
            top = 10;
        }
    }
    // The loop adds a page only when it is full, so the last, partly filled one is added here.
    report.pages << page;
    const QString pdf = Export(report);
    // Both sides go through Words, since the reader breaks the wrapped text into lines while the
    // case holds it as one.
    const QString text = Words(TextOf(pdf));
    for (const Case& c : cases)
        EXPECT_TRUE(text.contains(Words(QString::fromUtf8(c.text)))) << c.text << "\n" << text.toStdString();

    // The wrapped text is drawn on several lines.
    const QStringList lines = TextOf(pdf).split('\n');
    // Counts lines that hold the first, a middle or the last word of the wrapped text. Drawn on
    // one line, the three would count once.
    const auto drawnOn = std::count_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.contains("estructurado") || l.contains("Instalación") || l.contains("edificio");
    });
    EXPECT_GE(drawnOn, 2) << TextOf(pdf).toStdString();

    const ToolOutput fonts = RunTool("pdffonts", {pdf});
    // The first two rows are the column titles and the rule under them. Size, colour and underline
    // must not add a font, so nine texts give four rows. The pattern asks for the subset tag, six
    // capitals and a plus sign, and for yes under embedded, subset and Unicode map.
    if (fonts.ran) {
        // Each face once, as a subset with its ToUnicode map: regular, bold, italic, bold italic.
        const QStringList rows = fonts.text.split('\n', Qt::SkipEmptyParts).mid(2);
        EXPECT_EQ(rows.size(), 4) << fonts.text.toStdString();
        for (const QString& row : rows)
            EXPECT_TRUE(
                row.contains(QRegularExpression("^[A-Z]{6}\\+\\S+\\s+CID TrueType\\s+Identity-H\\s+yes yes yes")))
                << row.toStdString();
    }
}

// Texts whose lines the layout told (drawn from their characters' glyphs) make the very PDF their
// shaped lines make: long seals and original strings broken anywhere, descriptions with ligatures,
// in every alignment, and boxes too short for all their lines.
TEST_F(PdfExport, TextsDrawnFromTheirToldGlyphsAsFromTheirShapedLines)
{
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(26);
    const QString base64 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    // 342 random characters and two equals signs make 344, the length of 256 bytes in base64. Each
    // call moves the generator on, so the seals differ from one another.
    const auto seal = [&] {
        QString text;
        for (int i = 0; i < 342; ++i)
            text += base64[random.bounded(64)];
        return text + "==";
    };
    TextStyle small;
    small.fontSize = 6;
    small.padding = 0.4;
    TextStyle bold;
    bold.bold = true;
    const QString description = QString::fromUtf8(
        "Instalación y configuración de equipo en sitio, con póliza anual de soporte técnico (refacciones, "
        "cables y conectores) según el contrato núm. 4471-B; la oficina fiscal confirmó la señal.");
    const struct {
        QString text;
        TextStyle style;
        Qt::Alignment align;
        QRectF mm;
    } texts[] = {
        {seal(), small, Qt::AlignLeft, {10, 10, 195, 12}},
        {seal(), small, Qt::AlignRight, {10, 25, 150, 12}},
        {"||1.1|5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9|2026-12-21T10:15:32|SPR190613I52|" + seal() +
             "|30001000000400002495||",
         small, Qt::AlignHCenter, {10, 40, 195, 15}},
        {seal(), small, Qt::AlignLeft, {10, 60, 120, 5}},  // room for two of its lines
        {description, {}, Qt::AlignLeft, {10, 70, 100, 20}},
        {description, bold, Qt::AlignRight, {10, 95, 70, 30}},
        {description, {}, Qt::AlignHCenter, {10, 130, 45, 8}},
    };
    PreparedReport told, shaped;
    told.pages.resize(1);
    shaped.pages.resize(1);
    // Each text goes into both reports with the same box and style; only the `told` flag differs.
    // The item is copied into the first report before the flag is cleared, and the order matters:
    // cleared earlier, both would be shaped.
    for (const auto& t : texts) {
        TextStyle style = t.style;
        style.hAlign = t.align;
        PreparedItem item = TextItem(t.mm, t.text, style);
        ReportLineFit::Glyphs glyphs;
        // The alignment goes into the style as well as into Draw, because the export sees just the
        // item. The glyphs are dropped here; what the item keeps is whether the layout could tell
        // them.
        item.told = ReportLineFit::For(style).Draw(t.text, t.mm.width(), t.align, &glyphs);
        EXPECT_TRUE(item.told) << t.text.toStdString();
        told.pages[0].items.append(item);
        item.told = false;
        shaped.pages[0].items.append(item);
    }
    // the same bytes but for the time it was written (under the same title)
    const auto written = [](const QString& path) {
        // Cuts from the key to the closing bracket of the date, both included. Two exports a
        // second apart would otherwise differ in these bytes alone.
        QByteArray pdf = ReadAll(path);
        const qsizetype date = pdf.indexOf("/CreationDate (D:");
        if (date >= 0)
            pdf.remove(date, pdf.indexOf(')', date) + 1 - date);
        return pdf;
    };
    // Read into memory at once, because the export of the other report below writes to the same
    // file name.
    const QByteArray fromTold = written(Export(told));
    // Two files that could not be read would both be empty and compare equal.
    EXPECT_FALSE(fromTold.isEmpty());
    EXPECT_EQ(fromTold, written(Export(shaped)));
}

TEST_F(PdfExport, AFaceWithoutTrueTypeOutlinesIsPaintedAsBefore)
{
    // An OpenType face of PostScript outlines (CFF), where the machine has one.
    QString family;
    for (const char* candidate : {"Nimbus Sans", "Nimbus Roman", "C059", "URW Gothic"}) {
        QFont font(candidate);
        font.setPixelSize(133);
        // Qt puts another face in place of one that is not installed, so the name of the face
        // obtained is compared with the one asked for. TrueType outlines live in the table "glyf",
        // PostScript ones in "CFF ", whose tag has four characters and so ends in a blank.
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName() == candidate && raw.fontTable("glyf").isEmpty() &&
            !raw.fontTable("CFF ").isEmpty()) {
            family = candidate;
            break;
        }
    }
    if (family.isEmpty())
        GTEST_SKIP() << "no face of PostScript outlines is installed";
    if (!HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    TextStyle style;
    style.fontFamily = family;
    PreparedReport report;
    PreparedPage page;
    // The text names the face it is drawn in, so a failure tells which one was tried.
    page.items << TextItem({10, 10, 150, 8}, QString::fromUtf8("Señal en ") + family, style);
    report.pages << page;
    EXPECT_TRUE(TextOf(Export(report)).contains(QString::fromUtf8("Señal en ") + family));
}

TEST_F(PdfExport, PicturesAreDrawnWithTheirPixels)
{
    // Colour quadrants, a grey ramp, a two-tone code and a half-transparent mark over a fill.
    QImage colour(40, 40, QImage::Format_RGB32);
    colour.fill(Qt::white);
    // Red and green above, blue and white below. Four different quarters show a picture that is
    // mirrored, turned or has its red and blue exchanged, which one colour would not.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            colour.setPixelColor(x, y,
                                 y < 20   ? (x < 20 ? QColor(200, 0, 0) : QColor(0, 160, 0))
                                 : x < 20 ? QColor(0, 0, 220)
                                          : Qt::white);
    QImage ramp(64, 8, QImage::Format_Grayscale8);
    // Column x has the grey 4x, from 0 to 252. Drawn 64 mm wide from x = 10, each column takes 1
    // mm: the probe at 12 mm falls on column 2, grey 8, and the one at 72 mm on column 62, grey
    // 248.
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 8; ++y)
            ramp.setPixel(x, y, qRgb(x * 4, x * 4, x * 4));
    // In a Mono image fill and setPixel take an index, not a colour: 0 is black and 1 white in
    // Qt's default table. The left half ends up black.
    QImage code(8, 8, QImage::Format_Mono);
    code.fill(1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x)
            code.setPixel(x, y, 0);
    // The left half is opaque black and the right half fully transparent, so over the blue fill
    // the probes must find black at 65 mm and blue at 95 mm.
    QImage mark(10, 10, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            mark.setPixelColor(x, y, Qt::black);
    QByteArray jpeg;
    {
        QImage photo(32, 32, QImage::Format_RGB32);
        photo.fill(QColor(250, 200, 0));
        // The buffer writes straight into `jpeg`; the block ends its use before the bytes are
        // handed to the report.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "JPG", 95));
    }
    PreparedReport report;
    PreparedPage page;
    page.items << PictureItem({10, 10, 40, 40}, colour);
    page.items << PictureItem({10, 110, 64, 8}, ramp);
    page.items << PictureItem({10, 60, 40, 40}, code);
    PreparedItem filled = Item(ObjectKind::Rect, {60, 60, 40, 40});
    filled.fill = QColor(0, 0, 255);
    // Items are painted in the order of the list, so the fill must come before the mark that lies
    // on it.
    page.items << filled << PictureItem({60, 60, 40, 40}, mark);
    // Gets both the decoded pixels and the encoded bytes; the export is expected to copy the bytes
    // unchanged.
    page.items << PictureItem({110, 10, 32, 32}, QImage::fromData(jpeg), jpeg);
    page.items << PictureItem({110, 60, 30, 20}, QImage());  // a file that could not be read
    report.pages << page;
    const QString path = Export(report);
    const QByteArray pdf = ReadAll(path);
    EXPECT_TRUE(pdf.contains(jpeg)) << "the JPEG file goes in as it is";
    // DCTDecode is the PDF filter for JPEG data. A count of one means the other pictures were not
    // turned into JPEG, which would blur the edges of the code.
    EXPECT_EQ(pdf.count("/DCTDecode"), 1);
    EXPECT_EQ(pdf.count("/SMask"), 1) << "only the transparent mark has a mask";
    EXPECT_TRUE(pdf.contains("/BitsPerComponent 1")) << "the two-tone code, one bit a pixel";

    const int dpi = 72;
    const QImage shown = PageImage(path, dpi);
    if (shown.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    // Turns millimetres on the page into a pixel of the drawn image: at 72 dpi, 20 mm is 20 / 25.4
    // * 72 = 56.7, so pixel 57.
    const auto at = [&](double xMm, double yMm) {
        return shown.pixelColor(qRound(xMm / 25.4 * dpi), qRound(yMm / 25.4 * dpi));
    };
    // Allows each channel to be off by up to 11, since JPEG does not keep colours exactly.
    const auto near = [](const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 && qAbs(a.blue() - b.blue()) < 12;
    };
    struct Probe {
        double x, y;
        QColor expected;
    };
    const Probe probes[] = {
        {20, 20, QColor(200, 0, 0)},
        {40, 20, QColor(0, 160, 0)},
        {20, 40, QColor(0, 0, 220)},
        {40, 40, Qt::white},
        {12, 114, QColor(8, 8, 8)},
        {72, 114, QColor(248, 248, 248)},
        {15, 80, Qt::black},
        {45, 80, Qt::white},
        {65, 80, Qt::black},
        {95, 80, QColor(0, 0, 255)},
        {126, 26, QColor(250, 200, 0)},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << p.x << "," << p.y << " is " << at(p.x, p.y).name().toStdString()
                                                    << ", not " << p.expected.name().toStdString();
    // The picture without pixels must leave a notice in its place. If only pdftotext is absent
    // this check is passed over and the rest of the test stands.
    if (HavePdfToText()) {
        EXPECT_TRUE(Words(TextOf(path)).contains("Imagen no disponible"));
    }
}

TEST_F(PdfExport, ATemplatesJpegLogoGoesInAsItIs)
{
    QImage logo(48, 24, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 160));
    ASSERT_TRUE(logo.save(dir.filePath("logo.jpg"), "JPG", 90));
    ASSERT_TRUE(logo.save(dir.filePath("logo.png"), "PNG"));
    // The template names its pictures without a folder; the second argument of LoadFromText is
    // where they are looked for.
    frReportManager fr;
    ASSERT_TRUE(
        fr.LoadFromText(R"(<report><page width="100" height="60" margin="5"><band type="ReportTitle" height="40">
        <picture left="0" top="0" width="40" height="20" file="logo.jpg"/>
        <picture left="50" top="0" width="40" height="20" file="logo.png"/></band></page></report>)",
                        dir.path()))
        << fr.LastError().toStdString();
    fr.SetProperty("PDFExport", "ShowDialog", false);
    fr.SetProperty("PDFExport", "FileName", dir.filePath("logo.pdf"));
    ASSERT_TRUE(fr.DoExport("PDFExport")) << fr.LastError().toStdString();
    const QByteArray pdf = ReadAll(dir.filePath("logo.pdf"));
    EXPECT_TRUE(pdf.contains(ReadAll(dir.filePath("logo.jpg"))));
    EXPECT_EQ(pdf.count("/DCTDecode"), 1) << "the PNG is drawn from its pixels";
    // One image object for each logo. The PNG was saved without transparency, so a third, its
    // mask, would be wrong.
    EXPECT_EQ(pdf.count("/Subtype/Image"), 2);
}

TEST_F(PdfExport, LinesBoxesAndFramesHaveTheirWidthsColoursAndTransparency)
{
    PreparedReport report;
    PreparedPage page;
    // A box of no height makes a horizontal line at y = 20. Being 2 mm wide it covers 19 to 21,
    // which is why 20.7 is probed as red and 22 as white.
    PreparedItem line = Item(ObjectKind::Line, {10, 20, 100, 0});
    line.frameWidth = 2;
    line.frameColor = QColor(255, 0, 0);
    PreparedItem box = TextItem({10, 40, 100, 30}, "Recuadro");
    box.fill = QColor(0, 200, 0);
    box.frame = {true, true, true, true};
    box.frameWidth = 1.5;
    box.frameColor = QColor(0, 0, 255);
    // A transparent fill shows what is below it; a half-transparent one, half of it.
    PreparedItem under = Item(ObjectKind::Rect, {10, 80, 100, 20});
    under.fill = QColor(255, 0, 0);
    // The clear fill covers the left half of the red box, 10 to 60 mm, and the blue one the right
    // half, 60 to 110, so the probes at 30 and 85 mm each see one of them over red.
    PreparedItem clear = Item(ObjectKind::Rect, {10, 80, 50, 20});
    clear.fill = QColor::fromString("transparent");
    PreparedItem half = Item(ObjectKind::Rect, {60, 80, 50, 20});
    half.fill = QColor(0, 0, 255, 128);
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    page.items << line << box << under << clear << half << PictureItem({120, 80, 20, 20}, picture);
    report.pages << page;
    const QString path = Export(report);
    const int dpi = 100;
    const QImage shown = PageImage(path, dpi);
    if (shown.isNull())
        GTEST_SKIP() << "pdftoppm is not installed";
    const auto at = [&](double xMm, double yMm) {
        return shown.pixelColor(qRound(xMm / 25.4 * dpi), qRound(yMm / 25.4 * dpi));
    };
    EXPECT_EQ(at(50, 20), QColor(255, 0, 0));
    EXPECT_EQ(at(50, 20.7), QColor(255, 0, 0)) << "2 mm wide";
    EXPECT_EQ(at(50, 22), QColor(Qt::white));
    EXPECT_EQ(at(60, 60), QColor(0, 200, 0));
    // The frame is probed just inside the left and right edges of the box and, below, right on its
    // top and bottom edges at 40 and 70, so each of the four sides is seen.
    EXPECT_EQ(at(10.3, 55), QColor(0, 0, 255));
    EXPECT_EQ(at(109.7, 55), QColor(0, 0, 255));
    EXPECT_EQ(at(60, 40), QColor(0, 0, 255));
    EXPECT_EQ(at(60, 70), QColor(0, 0, 255));
    EXPECT_EQ(at(30, 90), QColor(255, 0, 0));
    // An alpha of 128 is 128 / 255 = 0.502: blue gives 255 * 0.502 = 128 and the red below keeps
    // 255 * 0.498 = 127. The margin of 3 is for the reader's rounding.
    const QColor mixed = at(85, 90);
    EXPECT_NEAR(mixed.red(), 127, 3);
    EXPECT_EQ(mixed.green(), 0);
    EXPECT_NEAR(mixed.blue(), 128, 3);
    EXPECT_EQ(at(130, 90), QColor(0, 128, 0)) << "a picture after a transparent fill is drawn whole";
}

TEST_F(PdfExport, AFailedWriteLeavesNoFile)
{
    // A picture of noise, which compresses to little less than its pixels.
    QImage noise(160, 160, QImage::Format_RGB32);
    // A simple generator with a fixed start, so the noise is the same on every run; the unsigned
    // product wraps by definition. The shift drops the low bits, the least random ones, and leaves
    // 24 for the colour. At three bytes a pixel that is 76,800 bytes, far more than the small disk
    // below has room for.
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
    PreparedReport report;
    PreparedPage page;
    page.items << TextItem({10, 10, 80, 6}, "Contenido") << PictureItem({10, 20, 80, 80}, noise);
    report.pages << page;
    QString error;

    const QString noFolder = dir.filePath("no-existe/salida.pdf");
    EXPECT_FALSE(report.exportPdf(noFolder, &error));
    EXPECT_TRUE(error.contains("No se puede escribir el archivo PDF")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(noFolder));

    // With no pages there is nothing to write: the export must refuse and make no file, not an
    // empty PDF.
    EXPECT_FALSE(PreparedReport().exportPdf(dir.filePath("vacio.pdf"), &error)) << "a report without pages";
    EXPECT_FALSE(QFile::exists(dir.filePath("vacio.pdf")));

    QString whyNot;
    const std::unique_ptr<SmallDisk> disk = SmallDisk::Make(2048, &whyNot);
    if (!disk)
        GTEST_SKIP() << whyNot.toStdString();
    const QString full = disk->FilePath("lleno.pdf");
    {
        SmallDisk::Full scope(*disk);
        // `error` still holds the text of the failures above; uncleared, it would satisfy the
        // check below even if this export said nothing.
        error.clear();
        EXPECT_FALSE(report.exportPdf(full, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    // Looked at after the block, once the Full object is gone. The folder held no file before, so
    // whatever is listed now would come from the failed export.
    EXPECT_FALSE(QFile::exists(full)) << "never half a PDF";
    EXPECT_EQ(QDir(disk->Folder()).entryList(QDir::Files).size(), 0) << "nor a temporary file";
}

}  // namespace
