// Telling a text's height without shaping it: never a height the full measure would not give.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLineFit.h"

#include <QGlyphRun>
#include <QRandomGenerator>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

TextStyle Style(double size, bool bold = false, bool wrap = true, bool italic = false)
{
    TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.wordWrap = wrap;
    style.italic = italic;
    return style;
}

double NaturalWidthMm(const QString& text, const TextStyle& style)
{
    std::shared_ptr<const QTextLayout> shaped;
    ReportTextBox::MeasureHeight(text, style, 10000, &shaped);
    return shaped->lineAt(0).naturalTextWidth() / ReportTextBox::kDotsPerMm;
}

TEST(ReportLineFit, KeepsTellingAfterAnotherFaceIsRegistered)
{
    // Metrics made before another style's print face is copied and registered (which makes fonts
    // resolve to new engines) still know their own face.
    ReportLineFit::Metrics fit(Style(11, true));
    TextStyle serif = Style(9);
    serif.fontFamily = QStringLiteral("DejaVu Serif");
    ReportTextBox::MeasureHeight("x", serif, 100);
    const QString name = QStringLiteral("ESCUELA KEMPER URGATE SA DE CV");
    EXPECT_EQ(fit.Height(name, 122), ReportTextBox::MeasureHeight(name, Style(11, true), 122));
}

TEST(ReportLineFit, TellsTextsOfOneOrTwoLinesAndLeavesTheRestToTheFullMeasure)
{
    const double line = ReportTextBox::MeasureHeight("x", Style(7), 100);
    const double twoLines = ReportTextBox::MeasureHeight("x\nx", Style(7), 100);
    struct Case {
        const char* text;
        double widthMm;
        double height;  // 0: not told
    } const cases[] = {
        {"VIGENTE", 18, line},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 120, line},
        {"  espacios al borde   ", 40, line},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 45, twoLines},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 20, 0},  // three lines or more
        {"MMMMMMMMMMMMMMMMMMMM MM", 10, 0},                          // broken anywhere
        {"dos\nrenglones", 60, 0},
        {"con\ttabulador", 60, 0},
        {"ex\u00ADtraordinario", 60, 0},  // soft hyphen
        {"precio \u20AC 10", 60, 0},      // beyond the Latin letters
        {"n\u0303", 60, 0},               // a combining mark
    };
    ReportLineFit::Metrics& fit = ReportLineFit::For(Style(7));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(fit.Height(text, c.widthMm), c.height) << c.text;
        if (c.height > 0) {
            EXPECT_EQ(c.height, ReportTextBox::MeasureHeight(text, Style(7), c.widthMm)) << c.text;
        }
    }
    // A text that is not wrapped takes one line however long it is.
    const QString longText = QStringLiteral("CLIENTE DE PRUEBA NÚMERO 1, S.A. DE C.V.");
    EXPECT_EQ(ReportLineFit::For(Style(7, false, false)).Height(longText, 10),
              ReportTextBox::MeasureHeight(longText, Style(7, false, false), 10));
}

// Random texts near the widths where their lines change: every height told is the full measure's.
class Agreement : public ::testing::Test {
protected:
    // Told (of `count` texts) by `fit`, all of them agreeing; `make` gives a text and its box's width.
    template <typename Make>
    int Told(const TextStyle& style, int count, Make make)
    {
        ReportLineFit::Metrics& fit = ReportLineFit::For(style);
        int told = 0;
        for (int i = 0; i < count; ++i) {
            const auto [text, widthMm] = make(style);
            const double height = fit.Height(text, widthMm);
            if (height > 0) {
                ++told;
                EXPECT_EQ(height, ReportTextBox::MeasureHeight(text, style, widthMm))
                    << qPrintable(text) << " in " << widthMm << " mm";
            }
        }
        return told;
    }
    QString Random(const QString& alphabet, int length)
    {
        QString text;
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    }
    QRandomGenerator random{26};
};

TEST_F(Agreement, OnTextsOfEveryLatinCharacterNearTheirWidth)
{
    QString alphabet;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        alphabet += QChar(c);
    for (char16_t c = 0xA0; c < 0x250; ++c)
        alphabet += QChar(c);
    int told = 0;
    for (const TextStyle& style :
         {Style(7), Style(6.5), Style(9, true), Style(7, false, false), Style(7, true, true, true)})
        told += Told(style, 1500, [&](const TextStyle& style) {
            const QString text = Random(alphabet, 1 + random.bounded(40));
            return std::make_pair(text, NaturalWidthMm(text, style) + 2 * style.padding + random.bounded(1.0) - 0.5);
        });
    EXPECT_GT(told, 300);  // those that fit with room to spare (and have no character beyond the face)
}

TEST_F(Agreement, OnWordsBrokenIntoLines)
{
    const QString letters =
        QString::fromUtf8("ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜabcdefghijklmnñopqrstuvwxyzáéíóúü0123456789");
    const QString marks = QString::fromUtf8(".,;:!?-/()[]{}«»¿¡\"'&%$#");
    int told = 0;
    for (const TextStyle& style : {Style(7), Style(6.5), Style(8, true), Style(8, false, true, true)})
        told += Told(style, 2000, [&](const TextStyle& style) {
            QString text;
            for (int words = 1 + random.bounded(8); words > 0; --words) {
                // punctuation before and after words, where some forbid a break at the spaces beside them
                if (random.bounded(5) == 0)
                    text += Random(marks, 1);
                text += Random(letters, 1 + random.bounded(10));
                if (random.bounded(4) == 0)
                    text += Random(marks, 1);
                text += QString(1 + (random.bounded(6) == 0), u' ');
            }
            // from a third of the text's width (three lines or more) to all of it (one line)
            return std::make_pair(text, 2 * style.padding + NaturalWidthMm(text, style) * (0.3 + random.bounded(0.8)));
        });
    EXPECT_GT(told, 1000);  // a text within a little of a line's end is left to the full measure
}

// Random Latin-1 texts with punctuation and accents near the widths where their lines change, in
// every alignment: every text drawn from its told glyphs has the glyphs, positions and line
// breaks of its shaped lines.
TEST_F(Agreement, GlyphsDrawnAsTheShapedLinesGiveThem)
{
    QString alphabet = QString::fromUtf8(".,;:!?-/()\"'&%$#@*+=«»¿¡°ª");
    for (char16_t c = 0xC0; c <= 0xFF; ++c)
        alphabet += QChar(c);
    alphabet += QString::fromUtf8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    int drawn = 0, twoLines = 0;
    for (TextStyle style : {Style(7), Style(6.5), Style(9, true), Style(8, false, true, true), Style(7, false, false),
                            Style(8, true, true, true)}) {
        for (int n = 0; n < 1500; ++n) {
            style.hAlign = alignments[random.bounded(3)] | Qt::AlignTop;
            QString text;
            for (int words = 1 + random.bounded(7); words > 0; --words)
                text += Random(alphabet, 1 + random.bounded(9)) + QString(1 + (random.bounded(6) == 0), u' ');
            if (random.bounded(2) == 0)
                text.chop(1);
            if (random.bounded(8) == 0)
                text.prepend(u' ');
            const double widthMm =
                2 * style.padding + NaturalWidthMm(text, style) * (0.45 + random.bounded(0.7)) + random.bounded(1.0);
            ReportLineFit::Glyphs told;
            if (!ReportLineFit::For(style).Draw(text, widthMm, style.hAlign, &told))
                continue;
            ++drawn;
            twoLines += told.lines == 2;
            std::shared_ptr<const QTextLayout> shaped;
            ReportTextBox::MeasureHeight(text, style, widthMm, &shaped);
            const QString where = "\"" + text + "\" in " + QString::number(widthMm) + " mm, aligned " +
                                  QString::number(int(style.hAlign)) + ", " + QString::number(told.lines) + " lines";
            ASSERT_EQ(shaped->lineCount(), told.lines) << qPrintable(where);
            for (int line = 0; line < told.lines; ++line) {
                const QTextLine shapedLine = shaped->lineAt(line);
                const qsizetype from = line == 0 ? 0 : told.second, to = told.ends[line];
                ASSERT_EQ(shapedLine.textStart(), from) << qPrintable(where);
                const QList<QGlyphRun> runs = shapedLine.glyphRuns();
                ASSERT_EQ(runs.size(), 1) << qPrintable(where);
                EXPECT_EQ(runs[0].rawFont().familyName(), told.face.familyName());
                EXPECT_EQ(runs[0].rawFont().styleName(), told.face.styleName());
                EXPECT_EQ(runs[0].rawFont().pixelSize(), told.face.pixelSize());
                EXPECT_EQ(runs[0].underline(), told.underline);
                ASSERT_EQ(runs[0].glyphIndexes(), told.glyphs.mid(from, to - from)) << qPrintable(where);
                const QList<QPointF> at = runs[0].positions();
                for (qsizetype i = from; i < to; ++i) {
                    ASSERT_NEAR(at[i - from].x(), told.x[i], 1e-3) << qPrintable(where) << " at " << i;
                    EXPECT_NEAR(at[i - from].y(), told.baseline + line * told.lineDots, 1e-3) << qPrintable(where);
                }
                EXPECT_EQ(shapedLine.height(), told.lineDots);
            }
        }
    }
    std::printf("drawn from their told glyphs: %d texts, %d of them in two lines\n", drawn, twoLines);
    EXPECT_GT(drawn, 2000);
    EXPECT_GT(twoLines, 300);
}

}  // namespace
