#include "platform/report/ReportLineFit.h"

#include "platform/report/PreparedReport.h"

#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace ReportLineFit {

namespace {

constexpr double kWideMm = 10000;  // a box no single character fills
// Room left for what the advances alone do not tell: a pair of characters kerned apart (the print
// faces kern no pair of Latin characters apart by more than 0.075 of their size) and the rounding
// of the layout's fixed-point widths.
constexpr double kKerningEm = 0.08;  // of the font's size, for each character

bool Printable(char16_t c)
{
    // no controls and no soft hyphen (it may show as a hyphen at a break)
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
}

// The first glyph run of a one-line layout, if it is the only one and holds one glyph.
bool SingleGlyph(const QTextLayout& layout, QRawFont* face)
{
    if (layout.lineCount() != 1)
        return false;
    const QList<QGlyphRun> runs = layout.lineAt(0).glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1)
        return false;
    *face = runs[0].rawFont();
    return true;
}

}  // namespace

Metrics::Metrics(const TextStyle& style) : style_(style), padding_(ReportTextBox::Dots(style.padding))
{
    advances_.fill(std::numeric_limits<float>::quiet_NaN());
    std::shared_ptr<const QTextLayout> shaped;
    height_ = ReportTextBox::MeasureHeight(QStringLiteral("x"), style_, kWideMm, &shaped);
    if (!SingleGlyph(*shaped, &face_))
        height_ = 0;  // nothing can be told without laying the text out
}

float Metrics::Advance(char16_t c)
{
    float& advance = advances_[c];
    if (std::isnan(advance)) {
        advance = -1;
        std::shared_ptr<const QTextLayout> shaped;
        QRawFont face;
        if (Printable(c) && ReportTextBox::MeasureHeight(QString(QChar(c)), style_, kWideMm, &shaped) == height_ &&
            SingleGlyph(*shaped, &face) && face == face_) {
            const QList<QPointF> advances =
                face.advancesForGlyphIndexes(shaped->lineAt(0).glyphRuns()[0].glyphIndexes());
            if (advances.size() == 1 && advances[0].x() >= 0)
                advance = float(advances[0].x());
        }
    }
    return advance;
}

double Metrics::OneLineHeight(const QString& text, double widthMm)
{
    if (height_ <= 0)
        return 0;
    const double room = qMax(1.0, ReportTextBox::Dots(widthMm) - 2 * padding_);
    const double perCharacter = kKerningEm * face_.pixelSize();
    double width = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= kCharacters)
            return 0;
        const float advance = Advance(c);
        if (advance < 0)
            return 0;
        width += advance + perCharacter;
        if (style_.wordWrap && width >= room)
            return 0;
    }
    return height_;
}

Metrics& For(const TextStyle& style)
{
    // What the lines' widths and height depend on (colour and alignment only move the drawing).
    const QString key = style.fontFamily + QLatin1Char('|') + QString::number(style.fontSize) + QLatin1Char('|') +
                        QString::number(style.padding) + QLatin1Char('|') + QLatin1Char(style.bold ? 'b' : '-') +
                        QLatin1Char(style.italic ? 'i' : '-') + QLatin1Char(style.underline ? 'u' : '-') +
                        QLatin1Char(style.wordWrap ? 'w' : '-');
    thread_local QHash<QString, std::shared_ptr<Metrics>> made;
    std::shared_ptr<Metrics>& metrics = made[key];
    if (!metrics)
        metrics = std::make_shared<Metrics>(style);
    return *metrics;
}

}  // namespace ReportLineFit
