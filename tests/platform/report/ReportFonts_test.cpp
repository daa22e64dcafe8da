// The faces reports print with: a copy without hinting programs draws and measures as the face
// it copies.
#include "platform/report/ReportFonts.h"

#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Table tags are four bytes long, so the space that ends "cvt " is part of the name. The last four
// tables serve hinting, and the copy has to come out without them.
const char* const kTags[] = {"OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "post", "kern", "gasp",
                             "GDEF", "GPOS", "GSUB", "loca", "glyf", "fpgm", "prep", "cvt ", "hdmx"};

// A table the face lacks still gets an entry, with empty data, so the functions under test are
// given such entries too.
QList<QPair<QByteArray, QByteArray>> TablesOf(const QRawFont& raw)
{
    QList<QPair<QByteArray, QByteArray>> tables;
    for (const char* tag : kTags)
        tables.append({tag, raw.fontTable(tag)});
    return tables;
}

// Arial need not be installed: Qt resolves the request to another face then, and the tests work
// with whichever one they get. Hinting is turned off because it would move outlines and widths and
// spoil the exact comparisons.
QFont SampleFont(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(133);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::SansSerif);  // as reports ask for it
    return font;
}

// Every character a Spanish text needs, and some a document prints besides.
const QString kText = QString::fromUtf8("AaZz09 ñÑáéíóúÁÉÍÓÚüÜ¿?¡! $€%&@#\"'()[]{}/\\*+-=<>.,;:_ºª°·«»");

TEST(ReportFonts, TheCopyHasTheSameGlyphsAndAdvancesWithoutItsPrograms)
{
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const QRawFont original = QRawFont::fromFont(SampleFont(bold));
        // Only faces with a 'glyf' table can be copied this way. One with other outlines, such as
        // CFF, skips the test instead of failing it.
        if (original.fontTable("glyf").isEmpty())
            GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
        const QByteArray file = ReportFonts::WithoutHinting(TablesOf(original), "Copia", "Regular");
        ASSERT_FALSE(file.isEmpty());
        // The copy is opened at the original's pixel size, since widths and outlines are compared
        // in pixels.
        const QRawFont copy(file, original.pixelSize(), QFont::PreferNoHinting);
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(copy.familyName(), "Copia");
        for (const char* tag : {"fpgm", "prep", "cvt ", "hdmx"})
            EXPECT_TRUE(copy.fontTable(tag).isEmpty()) << tag;
        // Each glyph carries its own instructions inside 'glyf', so removing the four tables is
        // not enough: this one has to shrink as well.
        EXPECT_LT(copy.fontTable("glyf").size(), original.fontTable("glyf").size()) << "the instructions are gone";

        const QList<quint32> glyphs = original.glyphIndexesForString(kText);
        // This stops the test on a difference, because the checks below use one list of indexes
        // for both faces and would otherwise compare different glyphs.
        ASSERT_EQ(copy.glyphIndexesForString(kText), glyphs);
        // Glyph 0 is the one drawn for a missing character; with it in the list, equal indexes
        // would prove little.
        EXPECT_FALSE(glyphs.contains(0u)) << "the face holds every character";
        EXPECT_EQ(copy.advancesForGlyphIndexes(glyphs), original.advancesForGlyphIndexes(glyphs));
        for (quint32 g : glyphs)
            EXPECT_EQ(copy.pathForGlyph(g), original.pathForGlyph(g)) << "glyph " << g;
    }
}

TEST(ReportFonts, TheCopyMapsThePrintedCharactersOnly)
{
    const QRawFont original = QRawFont::fromFont(SampleFont(false));
    if (original.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
    QList<QPair<QByteArray, QByteArray>> tables = TablesOf(original);
    const QList<QPair<char32_t, quint16>> printed = ReportFonts::PrintedCharacters(original);
    // The pairs are bound by reference, so the new map is written into the list itself before the
    // copy is built from it.
    for (auto& [tag, data] : tables)
        if (tag == "cmap")
            data = ReportFonts::CharacterMap(printed);
    const QRawFont copy(ReportFonts::WithoutHinting(tables, "Copia", "Regular"), original.pixelSize());
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.glyphIndexesForString(kText), original.glyphIndexesForString(kText));
    // Goes through the whole map, not just the sample text. fromUcs4 also handles characters above
    // 0xFFFF, which take two QChars.
    for (const auto& [c, glyph] : printed)
        ASSERT_EQ(copy.glyphIndexesForString(QString::fromUcs4(&c, 1)), QList<quint32>{glyph}) << quint32(c);
    const QString cyrillic = QString::fromUtf8("Ж");
    // The face itself must have the letter, or its absence from the copy would say nothing about
    // the reduced map.
    EXPECT_TRUE(original.supportsCharacter(cyrillic.at(0)));
    EXPECT_FALSE(copy.supportsCharacter(cyrillic.at(0))) << "drawn from the face itself, through the fallback";
}

TEST(ReportFonts, ReportsPrintWithTheCopyWhereOneCanBeMade)
{
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const QFont requested = SampleFont(bold);
        const QFont printed = ReportFonts::ForPrinting(requested);
        // A face that can't be copied is handed back unchanged. The loop goes on instead of
        // skipping, so the other weight is still checked.
        if (QRawFont::fromFont(requested).fontTable("glyf").isEmpty()) {
            EXPECT_EQ(printed, requested);
            continue;
        }
        const QFontInfo info(printed);
        // The name is built on the family Qt resolved, not on the one requested: if Arial resolves
        // to Liberation Sans, the copy is "Liberation Sans Impresa".
        EXPECT_EQ(info.family(), QFontInfo(requested).family() + " Impresa");
        EXPECT_EQ(info.bold(), bold);
        EXPECT_EQ(printed.pixelSize(), requested.pixelSize());
        EXPECT_EQ(ReportFonts::ForPrinting(requested), printed) << "made once";
    }
}

TEST(ReportFonts, ASubsetDrawsItsGlyphsAsTheFaceDoes)
{
    // The subset is cut from the print copy where there is one, as that is the face reports are
    // drawn with.
    const QRawFont original = QRawFont::fromFont(ReportFonts::ForPrinting(SampleFont(false)));
    if (original.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
    QHash<QByteArray, QByteArray> tables;
    for (const char* tag : kTags)
        tables.insert(tag, original.fontTable(tag));
    QList<quint32> drawn = original.glyphIndexesForString(kText);
    // unique() removes only neighbours that are equal, so the list is sorted first. The sample has
    // more than one space, which gives the same glyph twice.
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    // Glyph 0 first, then the glyphs in an order of their own.
    QList<quint16> glyphs{0};
    // Added from the highest index down, so that a glyph's place in the subset differs from its
    // order in the face. With glyphs 36, 37 and 200 the list is 0, 200, 37, 36, and glyph 1 of the
    // subset must draw the face's 200.
    for (auto it = drawn.crbegin(); it != drawn.crend(); ++it)
        glyphs << quint16(*it);
    // Taken before the call, because Subset adds the components it needs to the end of the same
    // list. Positions below this count are the glyphs requested.
    const qsizetype asked = glyphs.size();
    const QByteArray file = ReportFonts::Subset(tables, &glyphs);
    ASSERT_FALSE(file.isEmpty());
    const QRawFont subset(file, original.pixelSize(), QFont::PreferNoHinting);
    ASSERT_TRUE(subset.isValid());
    EXPECT_LT(file.size(), original.fontTable("glyf").size() / 10);

    // Where the face draws an accented letter from components, the components come along.
    bool composites = false;
    for (qsizetype i = 0; i < asked; ++i) {
        const quint32 g = glyphs[i];
        // For a letter made of components this also proves that its references were renumbered to
        // the components' places in the subset.
        EXPECT_EQ(subset.pathForGlyph(quint32(i)), original.pathForGlyph(g)) << "glyph " << g;
        EXPECT_EQ(subset.advancesForGlyphIndexes({quint32(i)}), original.advancesForGlyphIndexes({g}));
    }
    composites = glyphs.size() > asked;
    if (!composites)
        GTEST_SKIP() << "the face draws no letter of the sample from components";
    EXPECT_EQ(glyphs.mid(asked).size(), QSet<quint16>(glyphs.begin() + asked, glyphs.end()).size()) << "each once";

    // A glyph the face does not have gives no subset.
    QList<quint16> beyond{0, 0xFFFF};
    EXPECT_TRUE(ReportFonts::Subset(tables, &beyond).isEmpty());
}

TEST(ReportFonts, TheCharacterOfEachGlyphIsReadFromTheMap)
{
    // Three characters share glyph 3: tab, space and the no-break space. The space is the one
    // expected back, since tab is a control character and 0xA0 is higher.
    const QList<QPair<char32_t, quint16>> mapping = {{0x09, 3}, {0x20, 3},   {'A', 36},    {'B', 37},
                                                     {0xA0, 3}, {0xF1, 200}, {0x20AC, 300}};
    const QHash<quint16, char32_t> characters = ReportFonts::GlyphCharacters(ReportFonts::CharacterMap(mapping));
    EXPECT_EQ(characters.value(3), char32_t(0x20)) << "the lowest character, control characters left out";
    EXPECT_EQ(characters.value(36), char32_t('A'));
    EXPECT_EQ(characters.value(37), char32_t('B'));
    EXPECT_EQ(characters.value(200), char32_t(0xF1));
    EXPECT_EQ(characters.value(300), char32_t(0x20AC));
    EXPECT_FALSE(characters.contains(0));
    // The length is given because the literal begins with zero bytes, where the text would
    // otherwise end. The four bytes announce one subtable, but its record does not follow.
    EXPECT_TRUE(ReportFonts::GlyphCharacters(QByteArray("\0\0\0\1", 4)).isEmpty()) << "a table cut short";
}

TEST(ReportFonts, TablesThatAreNotATrueTypeFaceGiveNoCopy)
{
    const QRawFont original = QRawFont::fromFont(SampleFont(false));
    QList<QPair<QByteArray, QByteArray>> tables = TablesOf(original);
    if (original.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
    EXPECT_TRUE(ReportFonts::WithoutHinting({}, "Copia", "Regular").isEmpty());
    QList<QPair<QByteArray, QByteArray>> noGlyphs = tables;
    // Here the entry is taken out altogether, unlike a missing table from TablesOf, which stays in
    // the list with empty data.
    noGlyphs.removeIf([](const auto& t) { return t.first == "glyf"; });
    EXPECT_TRUE(ReportFonts::WithoutHinting(noGlyphs, "Copia", "Regular").isEmpty());
    // A 'loca' that points past the end of 'glyf'.
    QList<QPair<QByteArray, QByteArray>> truncated = tables;
    // 'loca' is left as it was, so its offsets for the later glyphs point beyond the half that
    // remains, and the copy must be refused.
    for (auto& [tag, data] : truncated)
        if (tag == "glyf")
            data.truncate(data.size() / 2);
    EXPECT_TRUE(ReportFonts::WithoutHinting(truncated, "Copia", "Regular").isEmpty());
}

}  // namespace
