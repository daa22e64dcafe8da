// Telling a text's height without shaping it: never a height the full measure would not give.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLineFit.h"

#include <QGlyphRun>
#include <QRandomGenerator>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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

TEST(ReportLineFit, TellsTheLinesOfTextsOfTheFaceAndLeavesTheRestToTheFullMeasure)
{
    struct Case {
        const char* text;
        double widthMm;
        int lines;  // 0: not told
    } const cases[] = {
        {"VIGENTE", 18, 1},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 120, 1},
        {"  espacios al borde   ", 40, 1},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 45, 2},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 20, 4},
        {"MMMMMMMMMMMMMMMMMMMM MM", 10, 6},  // broken anywhere where no break fits
        {"||1.1|5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9|2026-12-21T10:15:32|SPR190613I52|", 40, 5},
        {"Instalación y configuración de equipo en sitio", 40, 2},  // "fi" drawn as one glyph
        {"suffix", 60, 0},  // "ff" and "fi": "ffi" could be one glyph
        {"dos\nrenglones", 60, 0},
        {"con\ttabulador", 60, 0},
        {"ex\u00ADtraordinario", 60, 0},  // soft hyphen
        {"precio \u20AC 10", 60, 0},      // beyond the Latin letters
        {"n\u0303", 60, 0},               // a combining mark
    };
    ReportLineFit::Metrics& fit = ReportLineFit::For(Style(7));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        std::shared_ptr<const QTextLayout> shaped;
        const double measured = ReportTextBox::MeasureHeight(text, Style(7), c.widthMm, &shaped);
        EXPECT_EQ(fit.Height(text, c.widthMm), c.lines > 0 ? measured : 0) << c.text;
        if (c.lines > 0) {
            EXPECT_EQ(shaped->lineCount(), c.lines) << c.text;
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
    // The lines `text` is drawn in from its told glyphs in a box `widthMm` wide, 0 when it is left
    // to the shaped layout; where it is told, its lines break where the shaped ones do, each glyph
    // stands where the shaped layout puts it and the height is the full measure's.
    qsizetype Drawn(const QString& text, const TextStyle& style, double widthMm)
    {
        ReportLineFit::Glyphs told;
        if (!ReportLineFit::For(style).Draw(text, widthMm, style.hAlign, &told))
            return 0;
        std::shared_ptr<const QTextLayout> shaped;
        const double height = ReportTextBox::MeasureHeight(text, style, widthMm, &shaped);
        const QString where = "\"" + text + "\" in " + QString::number(widthMm) + " mm, aligned " +
                              QString::number(int(style.hAlign)) + ", " + QString::number(told.lines.size()) + " lines";
        EXPECT_EQ(ReportLineFit::For(style).Height(text, widthMm), height) << qPrintable(where);
        EXPECT_EQ(shaped->lineCount(), told.lines.size()) << qPrintable(where);
        if (shaped->lineCount() != told.lines.size())
            return told.lines.size();
        for (int line = 0; line < told.lines.size(); ++line) {
            const QTextLine shapedLine = shaped->lineAt(line);
            const auto [from, to] = told.lines[line];
            EXPECT_EQ(shapedLine.textStart(), from) << qPrintable(where) << " line " << line;
            EXPECT_EQ(shapedLine.height(), told.lineDots);
            const QList<QGlyphRun> runs = shapedLine.glyphRuns();
            EXPECT_EQ(runs.size(), 1) << qPrintable(where);
            if (shapedLine.textStart() != from || runs.size() != 1)
                return told.lines.size();
            EXPECT_EQ(runs[0].rawFont().familyName(), told.face.familyName());
            EXPECT_EQ(runs[0].rawFont().styleName(), told.face.styleName());
            EXPECT_EQ(runs[0].rawFont().pixelSize(), told.face.pixelSize());
            EXPECT_EQ(runs[0].underline(), told.underline);
            // a character joined to the one before it (a ligature) has no glyph of its own
            QList<quint32> glyphs;
            QList<double> x;
            for (qsizetype i = from; i < to; ++i)
                if (told.glyphs[i] != ReportLineFit::Glyphs::kJoined) {
                    glyphs.append(told.glyphs[i]);
                    x.append(told.x[i]);
                }
            EXPECT_EQ(runs[0].glyphIndexes(), glyphs) << qPrintable(where) << " line " << line;
            const QList<QPointF> at = runs[0].positions();
            if (at.size() != glyphs.size())
                return told.lines.size();
            for (qsizetype k = 0; k < at.size(); ++k) {
                EXPECT_NEAR(at[k].x(), x[k], 1e-3) << qPrintable(where) << " glyph " << k;
                EXPECT_NEAR(at[k].y(), told.baseline + line * told.lineDots, 1e-3) << qPrintable(where);
                if (std::abs(at[k].x() - x[k]) > 1e-3)
                    return told.lines.size();
            }
            joined_ += glyphs.size() < to - from;
        }
        return told.lines.size();
    }
    QString Random(const QString& alphabet, int length)
    {
        QString text;
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(int(alphabet.size()))];
        return text;
    }
    QRandomGenerator random{26};
    int joined_ = 0;  // lines told with a ligature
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
            const qsizetype lines = Drawn(text, style, widthMm);
            drawn += lines > 0;
            twoLines += lines == 2;
        }
    }
    std::printf("drawn from their told glyphs: %d texts, %d of them in two lines\n", drawn, twoLines);
    EXPECT_GT(drawn, 2000);
    EXPECT_GT(twoLines, 300);
}

// Long texts of many lines as documents hold them: the seals and the original string of a stamp
// (base-64 and '|'-separated texts without spaces, broken wherever a line is full), descriptions of
// accented words and words longer than their box, in boxes of many widths and every alignment.
// Wherever a text is told, its height, line breaks and glyphs are the shaped layout's.
TEST_F(Agreement, LongTextsOfManyLines)
{
    const QString base64 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    const QString hex = QStringLiteral("0123456789ABCDEF");
    const auto seal = [&] { return Random(base64, 342) + QStringLiteral("=="); };
    const auto uuid = [&] {
        return Random(hex, 8) + '-' + Random(hex, 4) + '-' + Random(hex, 4) + '-' + Random(hex, 4) + '-' +
               Random(hex, 12);
    };
    const QStringList words = QString::fromUtf8(
        "instalación configuración de equipo en sitio mantenimiento preventivo y correctivo servicio "
        "PÓLIZA ANUAL DE SOPORTE técnico, según contrato núm. 4471-B; incluye: refacciones (cables, "
        "conectores) MÉXICO León Peñasco Guanajuato ÁREA año señal pingüino ALMACÉN 80101500 E48 "
        "A-10/2027 100.00% caja/pieza 4471\u00A0B 80101500\u00A0E48\u00A0\u00A0Unidad").split(u' ');
    const QString letters = QString::fromUtf8("ABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚabcdefghijklmnñopqrstuvwxyzáéíóú0123456789");
    struct Kind {
        const char* name;
        std::function<QString()> make;
        TextStyle style;
        double narrowest, widest;  // mm
        int toldOfTen;             // at least this many of ten are told
    } const kinds[] = {
        {"seal", seal, [] { TextStyle s = Style(6); s.padding = 0.4; return s; }(), 60, 200, 9},
        {"original string",
         [&] {
             return "||1.1|" + uuid() + "|2027-01-04T05:12:33|SPR190613I52|" + seal() + "|30001000000400002495||";
         },
         [] { TextStyle s = Style(6); s.padding = 0.4; return s; }(), 60, 200, 9},
        {"description",
         [&] {
             QString text;
             for (int n = 3 + random.bounded(40); n > 0; --n)
                 text += words[random.bounded(int(words.size()))] + (random.bounded(10) == 0 ? "  " : " ");
             return text.trimmed();
         },
         Style(8), 25, 120, 9},
        {"long words",
         [&] {
             QString text;
             for (int n = 1 + random.bounded(6); n > 0; --n)
                 text += Random(letters, 5 + random.bounded(60)) + (random.bounded(3) == 0 ? "-" : " ");
             return text;
         },
         Style(7, true), 15, 80, 9},
    };
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    for (const Kind& kind : kinds) {
        int told = 0, manyLines = 0;
        const int count = 600;
        for (int n = 0; n < count; ++n) {
            TextStyle style = kind.style;
            style.hAlign = alignments[random.bounded(3)];
            const QString text = kind.make();
            const double widthMm = kind.narrowest + random.bounded(kind.widest - kind.narrowest);
            const qsizetype lines = Drawn(text, style, widthMm);
            told += lines > 0;
            manyLines += lines >= 3;
            const double height = ReportLineFit::For(style).Height(text, widthMm);
            EXPECT_TRUE(height == 0 || height == ReportTextBox::MeasureHeight(text, style, widthMm))
                << qPrintable(text) << " in " << widthMm << " mm";
        }
        std::printf("%s: %d of %d told, %d of them in three lines or more\n", kind.name, told, count, manyLines);
        EXPECT_GE(told, count * kind.toldOfTen / 10) << kind.name;
        EXPECT_GT(manyLines, count / 4) << kind.name;
    }
    std::printf("lines told with a ligature: %d\n", joined_);
    EXPECT_GT(joined_, 100);  // "fi" and "fl" in the descriptions, "ff" in the seals
}

// The seals and the original string of a stamp in the boxes of the invoice's template (195 mm,
// 6 points, 0.4 mm of padding) are told.
TEST_F(Agreement, TheSealsOfTheInvoiceAreTold)
{
    TextStyle style = Style(6);
    style.padding = 0.4;
    const QString base64 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    int told = 0;
    const int count = 300;
    for (int n = 0; n < count; ++n) {
        const QString seal = Random(base64, 342) + QStringLiteral("==");
        const QString chain =
            "||1.1|5E2D6AFF-2DD7-43D1-83D3-14C1ACA396D9|2026-12-21T10:15:32|SPR190613I52|" + seal + "|30001000000400002495||";
        told += Drawn(seal, style, 195) >= 3;
        told += Drawn(chain, style, 195) >= 3;
    }
    std::printf("seals and original strings told: %d of %d\n", told, 2 * count);
    EXPECT_GE(told, 2 * count * 95 / 100);
}

}  // namespace
