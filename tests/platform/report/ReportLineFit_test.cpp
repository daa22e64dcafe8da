// Telling a text's height without shaping it: never a height the full measure would not give.
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLineFit.h"

#include <QRandomGenerator>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

TextStyle Style(double size, bool bold = false, bool wrap = true)
{
    TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.wordWrap = wrap;
    return style;
}

TEST(ReportLineFit, TellsShortTextsAndLeavesTheRestToTheFullMeasure)
{
    struct Case {
        const char* text;
        double widthMm;
        bool told;
    } const cases[] = {
        {"VIGENTE", 18, true},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 120, true},
        {"  espacios al final   ", 40, true},
        {"DISTRIBUIDORA PEÑASCO Y ASOCIADOS, S.A. DE C.V.", 30, false},  // wraps
        {"MMMMMMMMMMMMMMMMMMMM", 10, false},                             // broken anywhere
        {"dos\nrenglones", 60, false},
        {"con\ttabulador", 60, false},
        {"ex\u00ADtraordinario", 60, false},  // soft hyphen
        {"precio \u20AC 10", 60, false},      // beyond the Latin letters
        {"n\u0303", 60, false},               // a combining mark
    };
    ReportLineFit::Metrics& fit = ReportLineFit::For(Style(7));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const double told = fit.OneLineHeight(text, c.widthMm);
        EXPECT_EQ(told > 0, c.told) << c.text;
        if (told > 0) {
            EXPECT_EQ(told, ReportTextBox::MeasureHeight(text, Style(7), c.widthMm)) << c.text;
        }
    }
    // A text that is not wrapped takes one line however long it is.
    const QString longText = QStringLiteral("CLIENTE DE PRUEBA NÚMERO 1, S.A. DE C.V.");
    EXPECT_EQ(ReportLineFit::For(Style(7, false, false)).OneLineHeight(longText, 10),
              ReportTextBox::MeasureHeight(longText, Style(7, false, false), 10));
}

TEST(ReportLineFit, AgreesWithTheFullMeasureOnTextsNearTheirBoxWidth)
{
    // Random texts of every Latin character, in boxes a little wider or narrower than the text.
    QString alphabet;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        alphabet += QChar(c);
    for (char16_t c = 0xA0; c < 0x250; ++c)
        alphabet += QChar(c);
    QRandomGenerator random(26);
    int told = 0;
    for (const TextStyle& style : {Style(7), Style(6.5), Style(9, true), Style(7, false, false)}) {
        ReportLineFit::Metrics& fit = ReportLineFit::For(style);
        for (int i = 0; i < 1500; ++i) {
            QString text;
            const int length = 1 + random.bounded(40);
            for (int k = 0; k < length; ++k)
                text += alphabet[random.bounded(int(alphabet.size()))];
            std::shared_ptr<const QTextLayout> shaped;
            ReportTextBox::MeasureHeight(text, style, 1000, &shaped);
            const double naturalMm = shaped->lineAt(0).naturalTextWidth() / ReportTextBox::kDotsPerMm;
            const double widthMm = naturalMm + 2 * style.padding + random.bounded(4.0) - 1;
            const double height = fit.OneLineHeight(text, widthMm);
            if (height > 0) {
                ++told;
                ASSERT_EQ(height, ReportTextBox::MeasureHeight(text, style, widthMm))
                    << qPrintable(text) << " in " << widthMm << " mm";
            }
        }
    }
    EXPECT_GT(told, 300);  // those that fit with room to spare (and have no character beyond the face)
}

}  // namespace
