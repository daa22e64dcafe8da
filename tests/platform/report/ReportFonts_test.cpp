// The faces reports print with: a copy without hinting programs draws and measures as the face
// it copies.
#include "platform/report/ReportFonts.h"

#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

const char* const kTags[] = {"OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "post", "kern", "gasp",
                             "GDEF", "GPOS", "GSUB", "loca", "glyf", "fpgm", "prep", "cvt ", "hdmx"};

QList<QPair<QByteArray, QByteArray>> TablesOf(const QRawFont& raw)
{
    QList<QPair<QByteArray, QByteArray>> tables;
    for (const char* tag : kTags)
        tables.append({tag, raw.fontTable(tag)});
    return tables;
}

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
        if (original.fontTable("glyf").isEmpty())
            GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
        const QByteArray file = ReportFonts::WithoutHinting(TablesOf(original), "Copia", "Regular");
        ASSERT_FALSE(file.isEmpty());
        const QRawFont copy(file, original.pixelSize(), QFont::PreferNoHinting);
        ASSERT_TRUE(copy.isValid());
        EXPECT_EQ(copy.familyName(), "Copia");
        for (const char* tag : {"fpgm", "prep", "cvt ", "hdmx"})
            EXPECT_TRUE(copy.fontTable(tag).isEmpty()) << tag;
        EXPECT_LT(copy.fontTable("glyf").size(), original.fontTable("glyf").size()) << "the instructions are gone";

        const QList<quint32> glyphs = original.glyphIndexesForString(kText);
        ASSERT_EQ(copy.glyphIndexesForString(kText), glyphs);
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
    for (auto& [tag, data] : tables)
        if (tag == "cmap")
            data = ReportFonts::CharacterMap(printed);
    const QRawFont copy(ReportFonts::WithoutHinting(tables, "Copia", "Regular"), original.pixelSize());
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ(copy.glyphIndexesForString(kText), original.glyphIndexesForString(kText));
    for (const auto& [c, glyph] : printed)
        ASSERT_EQ(copy.glyphIndexesForString(QString::fromUcs4(&c, 1)), QList<quint32>{glyph}) << quint32(c);
    const QString cyrillic = QString::fromUtf8("Ж");
    EXPECT_TRUE(original.supportsCharacter(cyrillic.at(0)));
    EXPECT_FALSE(copy.supportsCharacter(cyrillic.at(0))) << "drawn from the face itself, through the fallback";
}

TEST(ReportFonts, ReportsPrintWithTheCopyWhereOneCanBeMade)
{
    for (bool bold : {false, true}) {
        SCOPED_TRACE(bold);
        const QFont requested = SampleFont(bold);
        const QFont printed = ReportFonts::ForPrinting(requested);
        if (QRawFont::fromFont(requested).fontTable("glyf").isEmpty()) {
            EXPECT_EQ(printed, requested);
            continue;
        }
        const QFontInfo info(printed);
        EXPECT_EQ(info.family(), QFontInfo(requested).family() + " Impresa");
        EXPECT_EQ(info.bold(), bold);
        EXPECT_EQ(printed.pixelSize(), requested.pixelSize());
        EXPECT_EQ(ReportFonts::ForPrinting(requested), printed) << "made once";
    }
}

TEST(ReportFonts, TablesThatAreNotATrueTypeFaceGiveNoCopy)
{
    const QRawFont original = QRawFont::fromFont(SampleFont(false));
    QList<QPair<QByteArray, QByteArray>> tables = TablesOf(original);
    if (original.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "the face Arial resolves to has no TrueType outlines";
    EXPECT_TRUE(ReportFonts::WithoutHinting({}, "Copia", "Regular").isEmpty());
    QList<QPair<QByteArray, QByteArray>> noGlyphs = tables;
    noGlyphs.removeIf([](const auto& t) { return t.first == "glyf"; });
    EXPECT_TRUE(ReportFonts::WithoutHinting(noGlyphs, "Copia", "Regular").isEmpty());
    // A 'loca' that points past the end of 'glyf'.
    QList<QPair<QByteArray, QByteArray>> truncated = tables;
    for (auto& [tag, data] : truncated)
        if (tag == "glyf")
            data.truncate(data.size() / 2);
    EXPECT_TRUE(ReportFonts::WithoutHinting(truncated, "Copia", "Regular").isEmpty());
}

}  // namespace
