#include "platform/report/ReportLineFit.h"

#include "platform/report/PreparedReport.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace ReportLineFit {

namespace {

constexpr double kWideMm = 10000;  // a box no single character or pair fills
// A text is told from the distance of each character to the next one, as the shaping of their
// pair gives it (its advance and their kerning): the advances the layout sums, in the same 1/64 of
// a dot. A line's end is left to the layout where its width comes within this of the room for it,
// or within the overhang of its last glyph (which the layout counts only near the end of a line).
constexpr double kSlackDots = 0.5;
// Texts as long as this are left to the layout, which shapes them in pieces.
constexpr qsizetype kLongest = 2000;
// A text that meets more pairs not known yet is shaped whole once to learn them.
constexpr qsizetype kLearnedOneByOne = 4;
// A text as long as this that meets many new pairs has the pairs of all its characters learned,
// when they are not more than so many.
constexpr qsizetype kPrimedFrom = 100;
constexpr size_t kPrimedAtMost = 100;
// The lines of texts as long as this are remembered from their measure to their drawing.
constexpr qsizetype kRememberedFrom = 100;

bool Printable(char16_t c)
{
    // no controls and no soft hyphen (it may show as a hyphen at a break)
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD);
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

float& Metrics::Known(char16_t c, char16_t next)
{
    if (c < 0x100 && next < 0x100) {
        if (latinPairs_.empty())
            latinPairs_.assign(0x100 * 0x100, -2);
        return latinPairs_[c << 8 | next];
    }
    const quint32 key = quint32(c) << 16 | next;
    auto found = pairs_.find(key);
    return found != pairs_.end() ? *found : *pairs_.insert(key, -2);
}

char16_t Metrics::Joined(char16_t first, char16_t second) const
{
    return joined_.value(quint32(first) << 16 | second, 0);
}

float Metrics::Pair(char16_t c, char16_t next)
{
    const float known = Known(c, next);
    if (known != -2)
        return known;
    float distance = std::numeric_limits<float>::quiet_NaN();
    const auto spelled = [&](char16_t u) {
        if (u < kCharacters)
            return QString(QChar(u));
        return QString(QChar(ligatures_[u - kLigatures].first)) + QChar(ligatures_[u - kLigatures].second);
    };
    std::shared_ptr<const QTextLayout> shaped;
    // between two letters, so that a pair of spaces is drawn too
    ReportTextBox::MeasureHeight(QLatin1Char('x') + spelled(c) + spelled(next) + QLatin1Char('x'), style_, kWideMm,
                                 &shaped);
    const quint32 x = Measured(u'x').glyph;
    QGlyphRun run;
    // each drawn as the glyph it has alone
    if (Run(*shaped, 4, &run) && SameFace(run.rawFont(), face_) && run.glyphIndexes()[1] == Drawn(c).glyph &&
        run.glyphIndexes()[2] == Drawn(next).glyph) {
        const QList<QPointF> at = run.positions();
        if (at[2].x() > at[1].x())
            distance = float(at[2].x() - at[1].x());
    } else if (c < kCharacters && next < kCharacters && ligatures_.size() < kMostLigatures && Run(*shaped, 3, &run) &&
               SameFace(run.rawFont(), face_) && run.glyphIndexes()[0] == x && run.glyphIndexes()[2] == x &&
               run.glyphIndexes()[1] != Drawn(c).glyph) {
        // both drawn as one glyph of their own
        Ligature ligature{c, next, {}};
        const quint32 glyph = run.glyphIndexes()[1];
        const QList<QPointF> advances = face_.advancesForGlyphIndexes({glyph});
        if (advances.size() == 1 && advances[0].x() > 0) {
            ligature.drawn.advance = float(advances[0].x());
            ligature.drawn.glyph = glyph;
            ligature.drawn.overhang = float(qMax(0.0, face_.boundingRect(glyph).right() - advances[0].x()));
            joined_.insert(quint32(c) << 16 | next, char16_t(kLigatures + ligatures_.size()));
            ligatures_.push_back(ligature);
            distance = kLigature;
        }
    }
    Known(c, next) = distance;
    return distance;
}

void Metrics::Learn(const QString& text)
{
    // In a text of Latin letters every character is shaped as one of a Latin word, as each pair
    // alone is.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }))
        return;
    std::shared_ptr<const QTextLayout> shaped;
    ReportTextBox::MeasureHeight(text, style_, kWideMm, &shaped);
    if (shaped->lineCount() != 1)
        return;
    const QList<QGlyphRun> runs = shaped->lineAt(0).glyphRuns();
    if (runs.size() != 1 || !SameFace(runs[0].rawFont(), face_))
        return;
    const QList<quint32> glyphs = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    // Up to the first glyph that is not a character's or a known ligature's.
    const qsizetype n = text.size();
    char16_t before = 0;
    for (qsizetype i = 0, k = 0; i < n && k < glyphs.size(); ++k) {
        const char16_t c = text[i].unicode();
        char16_t joined = i + 1 < n ? Joined(c, text[i + 1].unicode()) : 0;
        // a glyph of a pair not met yet may be their ligature
        if (!joined && glyphs[k] != characters_[c].glyph && i + 1 < n && Known(c, text[i + 1].unicode()) == -2 &&
            Pair(c, text[i + 1].unicode()) == kLigature)
            joined = Joined(c, text[i + 1].unicode());
        char16_t drawn = 0;
        if (joined && glyphs[k] == Drawn(joined).glyph)
            drawn = joined;
        else if (!joined && glyphs[k] == characters_[c].glyph)
            drawn = c;
        else
            return;
        if (k > 0) {
            float& distance = Known(before, drawn);
            if (distance == -2 && at[k].x() > at[k - 1].x())
                distance = float(at[k].x() - at[k - 1].x());
        }
        before = drawn;
        i += drawn == c ? 1 : 2;
    }
}

void Metrics::Prime(const QString& text)
{
    std::bitset<kCharacters> alphabet;
    for (const QChar c : text)
        alphabet.set(c.unicode());
    const std::bitset<kCharacters> fresh = alphabet & ~primed_;
    if (fresh.none() || (alphabet | primed_).count() > kPrimedAtMost)
        return;
    primed_ |= alphabet;
    // Each new character before and after each one of the alphabet, in lines of a few thousand
    // (the layout shapes longer ones in pieces, with no kerning between them).
    QString line;
    for (char16_t c = 0; c < kCharacters; ++c) {
        if (!fresh.test(c))
            continue;
        for (char16_t next = 0; next < kCharacters; ++next) {
            if (!primed_.test(next))
                continue;
            line += QChar(c);
            line += QChar(next);
        }
        if (line.size() >= kLongest) {
            Learn(line);
            line.clear();
        }
    }
    if (!line.isEmpty())
        Learn(line);
}

bool Metrics::Steps(const QString& text, Laid* laid)
{
    const qsizetype n = text.size();
    if (lineDots_ <= 0 || n >= kLongest)
        return false;
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    // Each character one of the face, and each pair of neighbours; a text of many pairs not met
    // yet is shaped once whole rather than pair by pair.
    QVarLengthArray<float, 128> pairs(qMax<qsizetype>(n - 1, 0));
    qsizetype unknown = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i] >= kCharacters || (characters_[c[i]].advance < 0 && Measured(c[i]).advance < 0))
            return false;
        if (i + 1 < n) {
            pairs[i] = Known(c[i], c[i + 1]);
            if (std::isnan(pairs[i]))
                return false;
            unknown += pairs[i] == -2;
        }
    }
    if (unknown > kLearnedOneByOne) {
        Learn(text);
        // A long text, as a seal, is met again with other pairs of the same characters.
        if (n >= kPrimedFrom)
            Prime(text);
    }
    for (qsizetype i = 0; unknown > 0 && i + 1 < n; ++i) {
        if (pairs[i] == -2 && std::isnan(pairs[i] = Pair(c[i], c[i + 1])))
            return false;
    }
    // The glyphs the characters are drawn as: each its own, or a pair joined into a ligature (a
    // third character joined to it could make one glyph of the three).
    laid->at.resize(n + 1);
    laid->glyphs.resize(n);
    laid->overhang.resize(n);
    const auto joined = [&](qsizetype i) { return i + 1 < n && pairs[i] == kLigature; };
    double x = 0;
    for (qsizetype i = 0; i < n;) {
        const bool ligature = joined(i);
        if (ligature && joined(i + 1))
            return false;
        const char16_t drawn = ligature ? Joined(c[i], c[i + 1]) : c[i];
        const qsizetype next = ligature ? i + 2 : i + 1;
        float step = 0;
        if (next == n)
            step = Drawn(drawn).advance;
        else if (!ligature && !joined(next))
            step = pairs[i];
        else
            step = Pair(drawn, joined(next) ? Joined(c[next], c[next + 1]) : c[next]);
        if (std::isnan(step) || step <= 0)
            return false;
        const Character& glyph = Drawn(drawn);
        for (qsizetype k = i; k < next; ++k) {
            laid->at[k] = x;
            laid->glyphs[k] = k == i ? glyph.glyph : Glyphs::kJoined;
            laid->overhang[k] = glyph.overhang;
        }
        x += step;
        i = next;
    }
    laid->at[n] = x;
    return true;
}

bool Metrics::Breaks(const QString& text, const Laid& laid, double room, LineStarts* starts) const
{
    const qsizetype n = text.size();
    const auto& at = laid.at;
    starts->clear();
    starts->append(0);
    // Whether the characters from `from` to `to` surely fit a line, the last glyph's overhang
    // included (1), surely do not (-1), or only the layout can tell (0).
    const auto fits = [&](qsizetype from, qsizetype to) {
        const double width = at[to] - at[from];
        if (width + kSlackDots + laid.overhang[to - 1] <= room)
            return 1;
        return width - kSlackDots > room ? -1 : 0;
    };
    // The end of the glyphs of what runs from `from` to `to`: the spaces that end it take no room.
    const auto glyphsEnd = [&](qsizetype from, qsizetype to) {
        while (to > from && text[to - 1] == u' ')
            --to;
        return to;
    };
    // Where the glyph of character `q` ends: after the character joined to it, if any.
    const auto glyphEnd = [&](qsizetype q) {
        return q + 1 < n && laid.glyphs[q + 1] == Glyphs::kJoined ? q + 2 : q + 1;
    };
    const qsizetype end = glyphsEnd(0, n);
    double overhang = 0;
    for (qsizetype i = 0; i < end; ++i)
        overhang = qMax(overhang, double(laid.overhang[i]));
    if (at[end] + kSlackDots + overhang <= room)
        return true;
    // The layout cuts spaces wider than a line down to its width.
    for (qsizetype i = 0, from = 0; i <= n; ++i) {
        if (i < n && text[i] == u' ')
            continue;
        if (i > from && at[i] - at[from] + kSlackDots >= room)
            return false;
        from = i + 1;
    }
    // A line may end before a word that follows spaces and at each break opportunity between
    // glyphs; the spaces that begin the text go with its first word.
    QVarLengthArray<unsigned char, 512> working(n + 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.constData(), n, working.data(), working.size());
    QVarLengthArray<bool, 512> opportunity(n + 1, false);
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p <= n; p = finder.toNextBoundary())
        opportunity[p] = true;
    qsizetype lead = 0;
    while (lead < n && text[lead] == u' ')
        ++lead;
    QVarLengthArray<qsizetype, 64> cuts;  // where each piece a line may end before starts
    for (qsizetype p = lead + 1; p < n; ++p)
        if (text[p] != u' ' && laid.glyphs[p] != Glyphs::kJoined && (text[p - 1] == u' ' || opportunity[p]))
            cuts.append(p);
    cuts.append(n);
    // Each line takes the pieces that fit it; when its first one does not, it takes what fits of
    // it, up to the last glyph that fits (the first one always).
    for (qsizetype from = 0, k = 0;;) {
        const int first = fits(from, glyphsEnd(from, cuts[k]));
        if (first == 0)
            return false;
        qsizetype next = n;
        if (first < 0) {
            qsizetype q = from;
            while (text[q] == u' ')
                ++q;
            for (q = glyphEnd(q); q < n; q = glyphEnd(q)) {
                if (text[q] == u' ')
                    continue;
                const int fit = fits(from, glyphEnd(q));
                if (fit == 0)
                    return false;
                if (fit < 0)
                    break;
            }
            next = q;
        } else {
            for (qsizetype piece = k; cuts[piece] < n; ++piece) {
                const int fit = fits(from, glyphsEnd(cuts[piece], cuts[piece + 1]));
                if (fit == 0)
                    return false;
                if (fit < 0) {
                    next = cuts[piece];
                    break;
                }
            }
        }
        if (next >= n)
            return true;
        starts->append(next);
        from = next;
        while (cuts[k] <= from)
            ++k;
    }
}

double Metrics::Room(double widthMm) const
{
    // as ReportTextBox::MeasureHeight gives the lines their width
    return qMax(1.0, QRectF(0, 0, ReportTextBox::Dots(widthMm), 1).adjusted(padding_, 0, -padding_, 0).width());
}

bool Metrics::Lines(const QString& text, double widthMm, Laid* laid, LineStarts* starts)
{
    const bool remembered = text.size() >= kRememberedFrom;
    if (remembered) {
        for (const Recent& recent : recent_)
            if (recent.widthMm == widthMm && recent.text == text) {
                *laid = recent.laid;
                *starts = recent.starts;
                return true;
            }
    }
    if (!Steps(text, laid))
        return false;
    starts->clear();
    starts->append(0);
    if (style_.wordWrap && !Breaks(text, *laid, Room(widthMm), starts))
        return false;
    if (remembered) {
        recent_[nextRecent_] = {text, widthMm, *laid, *starts};
        nextRecent_ = (nextRecent_ + 1) % recent_.size();
    }
    return true;
}

double Metrics::Height(const QString& text, double widthMm)
{
    Laid laid;
    LineStarts starts;
    if (!Lines(text, widthMm, &laid, &starts))
        return 0;
    double height = 0;  // summed as the layout sums its lines
    for (qsizetype i = 0; i < starts.size(); ++i)
        height += lineDots_;
    return (height + padding_) / ReportTextBox::kDotsPerMm;
}

bool Metrics::Draw(const QString& text, double widthMm, Qt::Alignment align, Glyphs* drawn)
{
    Laid laid;
    LineStarts starts;
    if (text.isEmpty() || (align & Qt::AlignJustify) || !Lines(text, widthMm, &laid, &starts))
        return false;
    const auto& at = laid.at;
    const double room = Room(widthMm);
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
    drawn->lines.resize(starts.size());
    drawn->x.resize(n);
    for (qsizetype line = 0; line < starts.size(); ++line) {
        const qsizetype from = starts[line], to = line + 1 < starts.size() ? starts[line + 1] : n;
        qsizetype end = to;
        while (end > from && text[end - 1] == u' ')
            --end;
        if (to == n && end < n) {
            const double spaces = at[n] - at[from];
            const double overhang = end > from ? laid.overhang[end - 1] : 0;
            if (!style_.wordWrap || spaces + kSlackDots + overhang <= room)
                end = n;
            else if (spaces - kSlackDots <= room)
                return false;
        }
        drawn->lines[line] = {from, end};
        const double x = indent(from, end) - at[from];
        for (qsizetype i = from; i < to; ++i)
            drawn->x[i] = x + at[i];
    }
    drawn->glyphs = QList<quint32>(laid.glyphs.cbegin(), laid.glyphs.cend());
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
