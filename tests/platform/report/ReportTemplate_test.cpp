// Loading a template: sizes that layout cannot hold are refused with the attribute and the range.
#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Feeds small templates to ReportTemplate, as text and as a file, and checks what comes back. Each
// SizeCase is spliced into one XML skeleton, in its page tag or its text tag, and Parse has to
// fail with the expected words in its error. A second test loads values that sit at the ends of
// their ranges. The last one rewrites a single file several times, calling Load after each write
// and once more after the file is removed.
struct SizeCase {
    const char* page;
    const char* object;
    const char* says;
};

class TemplateSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(TemplateSizes, AreRefusedAtLoadWithTheReason)
{
    const SizeCase c = GetParam();
    const QByteArray xml = QByteArray("<report>\n<page ") + c.page + ">\n<band type=\"Summary\" height=\"5\">\n<text " +
                           c.object + ">a</text></band></page></report>";
    ReportTemplate t;
    QString error;
    EXPECT_FALSE(ReportTemplate::Parse(xml, &t, &error)) << xml.constData();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
}

// NaN compares false with both ends of a range, so it needs cases of its own besides the huge and
// infinite values. The margins of 150 are refused for their sum: 150 + 150 = 300 leaves no width
// to print on.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateSizes,
    ::testing::Values(SizeCase{"", "fontSize=\"1e300\"", "línea 4: atributo \"fontSize\": fuera de rango (de 1 a 200)"},
                      SizeCase{"", "fontSize=\"nan\"", "atributo \"fontSize\": fuera de rango"},
                      SizeCase{"", "fontSize=\"-inf\"", "atributo \"fontSize\": fuera de rango"},
                      SizeCase{"", "fontSize=\"0\"", "atributo \"fontSize\""},
                      SizeCase{"fontSize=\"1e300\"", "", "línea 2: atributo \"fontSize\""},
                      SizeCase{"width=\"1e300\"", "", "línea 2: atributo \"width\": fuera de rango (de 10 a 2000)"},
                      SizeCase{"height=\"nan\"", "", "atributo \"height\": fuera de rango"},
                      SizeCase{"margin=\"1e300\"", "", "atributo \"margin\""},
                      SizeCase{"marginLeft=\"150\" marginRight=\"150\"", "", "los márgenes no dejan área imprimible"},
                      SizeCase{"", "width=\"1e300\"", "atributo \"width\": fuera de rango (de -2000 a 2000)"},
                      SizeCase{"", "top=\"-1e300\"", "atributo \"top\""},
                      SizeCase{"", "padding=\"inf\"", "atributo \"padding\""},
                      SizeCase{"", "frameWidth=\"1e300\"", "atributo \"frameWidth\""}));

TEST(TemplateSizes, SizesWithinTheirRangesLoad)
{
    // Page and text width 2000 are the top of their ranges, and font sizes 200 and 1 are the two
    // ends of 1 to 200. A line may have a negative width. The band of height 2000 loads on a page
    // of height 10, since loading does not hold one against the other.
    const QByteArray xml = "<report><page width=\"2000\" height=\"10\" margin=\"0\" fontSize=\"200\">"
                           "<band type=\"Summary\" height=\"2000\"><text left=\"-2000\" width=\"2000\" fontSize=\"1\""
                           " padding=\"0\">a</text><line width=\"-20\" lineWidth=\"100\"/></band></page></report>";
    ReportTemplate t;
    QString error;
    ASSERT_TRUE(ReportTemplate::Parse(xml, &t, &error)) << error.toStdString();
    EXPECT_EQ(t.pages[0].width, 2000);
    // The text's own size wins over the 200 set on its page.
    EXPECT_EQ(t.pages[0].bands[0].objects[0].style.fontSize, 1);
}

}  // namespace

namespace {

// A template read again is read as it stands now: a file rewritten with a text of the same size,
// within the same second, is not taken for the one read before.
TEST(TemplateFile, ATemplateReadAgainIsReadAsItStandsNow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("plantilla.fr3");
    QString error;
    // The captions have three letters each, so the file keeps its size. Uno to Dos changes the
    // text, the second Dos rewrites it unchanged, and Tre changes it again.
    for (const char* caption : {"Uno", "Dos", "Dos", "Tre"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("<report><page><band type=\"Summary\" height=\"5\"><text>") + caption +
                   "</text></band></page></report>");
        // Closing writes out what QFile still buffers; Load opens the file by its path and would
        // otherwise find it incomplete.
        file.close();
        ReportTemplate t;
        ASSERT_TRUE(ReportTemplate::Load(path, &t, &error)) << error.toStdString();
        ASSERT_EQ(t.pages.size(), 1);
        ASSERT_EQ(t.pages[0].bands.size(), 1);
        ASSERT_EQ(t.pages[0].bands[0].objects.size(), 1);
        EXPECT_EQ(t.pages[0].bands[0].objects[0].text, caption);
        EXPECT_EQ(t.folder, dir.path());
        EXPECT_EQ(t.name, "plantilla");
    }
    QFile::remove(path);
    ReportTemplate t;
    EXPECT_FALSE(ReportTemplate::Load(path, &t, &error)) << "a file that is gone is not read from memory";
}

}  // namespace
