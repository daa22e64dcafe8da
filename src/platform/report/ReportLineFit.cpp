#include "platform/report/ReportLineFit.h"

#include "platform/report/PreparedReport.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <QThread>
#include <QVarLengthArray>

#include <cmath>
#include <limits>
#include <memory>

namespace ReportLineFit {

namespace {

constexpr double kWideMm = 10000;  // a box no single character or pair fills
// A text is told from the distance of each character to the next one, as the shaping of their
// pair gives it (its advance and their kerning); what is left is the rounding of the layout's
// fixed-point widths.
constexpr double kSlackEm = 0.0005;  // of the font's size, for each character
constexpr double kSlackDots = 0.5;
// A text more than this many times its box's width takes three lines or more.
constexpr double kTwoLinesAtMost = 2.5;

bool Printable(char16_t c)
{
    // no controls and no soft hyphen (it may show as a hyphen at a break)
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
}

bool Word(QChar c)
{
    return c.isLetter() || (c >= u'0' && c <= u'9');
}

// Where the layout surely may break a line: after the spaces that follow a word (or the comma or
// stop that ends it), before a word.
bool BreaksAfter(QChar c)
{
    return Word(c) || c == u'.' || c == u',' || c == u';' || c == u':';
}

// The same face at the same size. A face is told by its names: a font registered later (a print
// face copied for another style) makes the fonts made before it resolve to new engines.
bool SameFace(const QRawFont& a, const QRawFont& b)
{
    return a.familyName() == b.familyName() && a.styleName() == b.styleName() && a.pixelSize() == b.pixelSize();
}

// The glyph run of a one-line layout, if it is the only one and holds `glyphs` glyphs.
bool Run(const QTextLayout& layout, int glyphs, QGlyphRun* run)
{
    if (layout.lineCount() != 1)
        return false;
    const QList<QGlyphRun> runs = layout.lineAt(0).glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != glyphs)
        return false;
    *run = runs[0];
    return true;
}

}  // namespace

Metrics::Metrics(const TextStyle& style) : style_(style), padding_(ReportTextBox::Dots(style.padding))
{
    std::shared_ptr<const QTextLayout> shaped;
    ReportTextBox::MeasureHeight(QStringLiteral("x"), style_, kWideMm, &shaped);
    QGlyphRun run;
    if (Run(*shaped, 1, &run)) {
        face_ = run.rawFont();
        lineDots_ = shaped->lineAt(0).height();
        baseline_ = run.positions()[0].y();
        em_ = face_.pixelSize();
    }
}

const Metrics::Character& Metrics::Measured(char16_t c)
{
    Character& measured = characters_[c];
    if (measured.advance == -2) {
        measured.advance = -1;
        std::shared_ptr<const QTextLayout> shaped;
        QGlyphRun run;
        // alone on its line, it keeps the line's height and is drawn in the style's own face
        if (Printable(c)) {
            ReportTextBox::MeasureHeight(QString(QChar(c)), style_, kWideMm, &shaped);
            if (Run(*shaped, 1, &run) && SameFace(run.rawFont(), face_) && shaped->lineAt(0).height() == lineDots_) {
                const quint32 glyph = run.glyphIndexes()[0];
                const QList<QPointF> advances = face_.advancesForGlyphIndexes({glyph});
                if (advances.size() == 1 && advances[0].x() > 0) {
                    measured.advance = float(advances[0].x());
                    measured.glyph = glyph;
                    measured.overhang = float(qMax(0.0, face_.boundingRect(glyph).right() - advances[0].x()));
                }
            }
        }
    }
    return measured;
}

float Metrics::Shaped(char16_t c, char16_t next)
{
    const quint32 key = quint32(c) << 16 | next;
    auto found = pairs_.constFind(key);
    if (found == pairs_.constEnd()) {
        float distance = std::numeric_limits<float>::quiet_NaN();
        std::shared_ptr<const QTextLayout> shaped;
        // between two letters, so that a pair of spaces is drawn too
        ReportTextBox::MeasureHeight(QStringLiteral("x%1%2x").arg(QChar(c), QChar(next)), style_, kWideMm, &shaped);
        QGlyphRun run;
        // each drawn as the glyph it has alone
        if (Run(*shaped, 4, &run) && SameFace(run.rawFont(), face_) && run.glyphIndexes()[1] == Measured(c).glyph &&
            run.glyphIndexes()[2] == Measured(next).glyph) {
            const QList<QPointF> at = run.positions();
            if (at[2].x() > at[1].x())
                distance = float(at[2].x() - at[1].x());
        }
        found = pairs_.insert(key, distance);
    }
    return *found;
}

float Metrics::Pair(char16_t c, char16_t next)
{
    if (c >= 0x100 || next >= 0x100)
        return Shaped(c, next);
    if (latinPairs_.empty())
        latinPairs_.assign(0x100 * 0x100, -2);
    float& distance = latinPairs_[c << 8 | next];
    if (distance == -2)
        distance = Shaped(c, next);
    return distance;
}

bool Metrics::Steps(const QString& text, Starts* at)
{
    const qsizetype n = text.size();
    at->resize(n + 1);
    (*at)[0] = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        const float step = i + 1 < n ? Pair(c, text[i + 1].unicode()) : characters_[c].advance;
        if (std::isnan(step))
            return false;
        (*at)[i + 1] = (*at)[i] + step;
    }
    return true;
}

int Metrics::Lines(const QString& text, double room, double overhang, Starts* starts, qsizetype* breaksAt)
{
    if (!Steps(text, starts))
        return 0;
    const Starts& at = *starts;
    const auto slack = [&](qsizetype from, qsizetype to) { return kSlackEm * em_ * (to - from) + kSlackDots; };
    qsizetype end = text.size();  // spaces that end a line take no room
    while (end > 0 && text[end - 1] == u' ')
        --end;
    if (at[end] + slack(0, end) + overhang <= room)
        return 1;
    if (at[end] - slack(0, end) <= room)
        return 0;  // one line or two: only the layout can tell
    // The first line ends at the last break before which its words fit, or at a later one.
    qsizetype second = -1;
    for (qsizetype i = 1; i < end; ++i) {
        if (text[i] == u' ' || text[i - 1] != u' ')
            continue;
        qsizetype spaces = i - 1;
        while (spaces > 0 && text[spaces - 1] == u' ')
            --spaces;
        if (spaces == 0 || !BreaksAfter(text[spaces - 1]) || !Word(text[i]))
            continue;
        if (at[spaces] + slack(0, spaces) + overhang > room)
            break;
        second = i;
    }
    if (second < 0 || at[end] - at[second] + slack(second, end) + overhang > room)
        return 0;
    if (breaksAt) {
        // It ends there when the layout can break nowhere after it before the line is surely
        // full: only letters and digits follow up to there.
        for (qsizetype i = second; at[i] - slack(0, i) <= room; ++i)
            if (!Word(text[i]))
                return 0;
        *breaksAt = second;
    }
    return 2;
}

double Metrics::Room(double widthMm) const
{
    // as ReportTextBox::MeasureHeight gives the lines their width
    return qMax(1.0, QRectF(0, 0, ReportTextBox::Dots(widthMm), 1).adjusted(padding_, 0, -padding_, 0).width());
}

double Metrics::Height(const QString& text, double widthMm)
{
    if (lineDots_ <= 0)
        return 0;
    double advances = 0, overhang = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= kCharacters)
            return 0;
        const Character& measured = Measured(c);
        if (measured.advance < 0)
            return 0;
        advances += measured.advance;
        overhang = qMax(overhang, double(measured.overhang));
    }
    int lines = 1;
    if (style_.wordWrap) {
        const double room = qMax(1.0, ReportTextBox::Dots(widthMm) - 2 * padding_);
        Starts at;
        lines = advances > kTwoLinesAtMost * room ? 0 : Lines(text, room, overhang, &at);
    }
    if (lines == 0)
        return 0;
    double height = 0;  // summed as the layout sums its lines
    for (int i = 0; i < lines; ++i)
        height += lineDots_;
    return (height + padding_) / ReportTextBox::kDotsPerMm;
}

bool Metrics::Draw(const QString& text, double widthMm, Qt::Alignment align, Glyphs* drawn)
{
    if (lineDots_ <= 0 || text.isEmpty() || (align & Qt::AlignJustify))
        return false;
    double advances = 0, overhang = 0;
    drawn->glyphs.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= kCharacters)
            return false;
        const Character& measured = Measured(c);
        if (measured.advance < 0)
            return false;
        advances += measured.advance;
        overhang = qMax(overhang, double(measured.overhang));
        drawn->glyphs[i] = measured.glyph;
    }
    const double room = Room(widthMm);
    Starts at;
    drawn->lines = 1;
    drawn->second = text.size();
    if (!style_.wordWrap) {
        if (!Steps(text, &at))
            return false;
    } else {
        if (advances > kTwoLinesAtMost * room)
            return false;
        drawn->lines = Lines(text, room, overhang, &at, &drawn->second);
        if (drawn->lines == 0)
            return false;
    }
    // A line is moved by what its box has to spare past its glyphs, in the layout's fixed point (1/64 of a dot; the
    // width cut down to it, a half cut toward zero).
    const qint64 width = qint64(room * 64);
    const auto indent = [&](qsizetype from, qsizetype to) {
        const qint64 spare = width - std::llround((at[to] - at[from]) * 64);
        return (align & Qt::AlignRight) ? spare / 64.0 : (align & Qt::AlignHCenter) ? (spare / 2) / 64.0 : 0.0;
    };
    // The spaces where a line breaks are left out of it; those that end the text are the last
    // line's when they fit it (a line that is not wrapped always holds them).
    const qsizetype n = text.size();
    for (int line = 0; line < drawn->lines; ++line) {
        const qsizetype from = line == 0 ? 0 : drawn->second;
        qsizetype& end = drawn->ends[line];
        for (end = line == 0 ? drawn->second : n; end > from && text[end - 1] == u' ';)
            --end;
        if (line + 1 == drawn->lines && end < n && style_.wordWrap) {
            const double slack = kSlackEm * em_ * (n - from) + kSlackDots;
            if (at[n] - at[from] + slack <= room)
                end = n;
            else if (at[n] - at[from] - slack <= room)
                return false;
        } else if (line + 1 == drawn->lines) {
            end = n;
        }
    }
    drawn->x.resize(text.size());
    for (qsizetype from = 0, line = 0; line < drawn->lines; ++line) {
        const qsizetype to = line == 0 ? drawn->second : text.size();
        const double x = indent(from, drawn->ends[line]) - at[from];
        for (qsizetype i = from; i < to; ++i)
            drawn->x[i] = x + at[i];
        from = to;
    }
    drawn->face = face_;
    drawn->underline = style_.underline;
    drawn->lineDots = lineDots_;
    drawn->baseline = baseline_;
    return true;
}

namespace {

QHash<QString, std::shared_ptr<Metrics>>& Made()
{
    thread_local QHash<QString, std::shared_ptr<Metrics>> made;
    return made;
}

// The style asked for last, known without making its key (the texts of a column come one after
// another, as do the items of a band drawn in turn).
thread_local TextStyle lastStyle;
thread_local Metrics* last = nullptr;

void ForgetMade()
{
    last = nullptr;
    Made().clear();
}

}  // namespace

Metrics& For(const TextStyle& style)
{
    if (last && style.fontFamily == lastStyle.fontFamily && style.fontSize == lastStyle.fontSize &&
        style.padding == lastStyle.padding && style.bold == lastStyle.bold && style.italic == lastStyle.italic &&
        style.underline == lastStyle.underline && style.wordWrap == lastStyle.wordWrap)
        return *last;
    // What the lines' widths and height depend on (colour and alignment only move the drawing).
    const QString key = style.fontFamily + QLatin1Char('|') + QString::number(style.fontSize) + QLatin1Char('|') +
                        QString::number(style.padding) + QLatin1Char('|') + QLatin1Char(style.bold ? 'b' : '-') +
                        QLatin1Char(style.italic ? 'i' : '-') + QLatin1Char(style.underline ? 'u' : '-') +
                        QLatin1Char(style.wordWrap ? 'w' : '-');
    std::shared_ptr<Metrics>& metrics = Made()[key];
    if (!metrics) {
        metrics = std::make_shared<Metrics>(style);
        // The application's thread lets its metrics go when the application ends, while the
        // faces they hold can still be released.
        static bool watched = false;  // touched on the application's thread only
        const QCoreApplication* app = QCoreApplication::instance();
        if (!watched && app && QThread::currentThread() == app->thread()) {
            qAddPostRoutine(ForgetMade);
            watched = true;
        }
    }
    lastStyle = style;
    last = metrics.get();
    return *metrics;
}

}  // namespace ReportLineFit
