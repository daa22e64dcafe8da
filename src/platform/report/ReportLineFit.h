#pragma once
// A stretched text's height and lines told without shaping it. The layout needs the height of
// every stretched text, and most texts of a document (dates, codes, amounts, names, and the seals
// and original string of a stamp, long texts without spaces) are made of the characters of one
// face: their height is their style's line height once a line, so they are shaped only to be
// drawn, and the PDF draws them from the glyphs told here without shaping them at all.
// A text is told from its characters' advances in its style and the kerning of each pair of
// neighbours, each measured once a thread (shaped alone, in the face the style prints with, or
// read from the one line of a text shaped whole when it meets many new pairs), and from where the
// layout breaks its lines: at the break opportunities Qt's line breaking finds
// (QTextBoundaryFinder), after the spaces between words, and where no opportunity fits a line, at
// the last character that fits (wrap at a word boundary, or anywhere). A pair the face draws as
// one glyph (a ligature: "fi", "ff") is told as a character of its own. A character that would not
// keep the line's height (another face, a mark, a control, a line separator), a ligature a third
// character could join, or a line whose end comes within the doubt of the layout's rounding and of
// the last glyph's overhang of its box's width is left to the full measure
// (ReportTextBox::MeasureHeight), which gives the same height and lines wherever this tells them.
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QVarLengthArray>

#include <array>
#include <bitset>
#include <vector>

namespace ReportLineFit {

// A told text's glyphs as the layout would draw them, so that drawing it needs no shaping: the
// glyph of each of its characters in the style's face, where each starts (dots from its line's
// start, the line's alignment in its box included), and its lines.
struct Glyphs {
    // The glyph of a character the face draws together with the one before it (a ligature).
    static constexpr quint32 kJoined = ~0u;
    struct Line {
        qsizetype from = 0;  // its first character
        qsizetype end = 0;   // where its glyphs end: the spaces that end a line have none
    };
    QRawFont face;
    bool underline = false;
    double lineDots = 0;  // the height of each line
    double baseline = 0;  // the first line's baseline, from its top
    QList<Line> lines;     // the text of each line runs to the next one's first character
    QList<quint32> glyphs;  // one a character
    QList<double> x;        // one a character
};

// What one text style prints with: its line height, its characters' advances and overhangs, and
// the kerning of the pairs met so far.
class Metrics {
public:
    explicit Metrics(const TextStyle& style);
    // The height in mm (padding included) that ReportTextBox::MeasureHeight gives `text` in a box
    // `widthMm` wide; 0 when only laying the text out can tell it.
    double Height(const QString& text, double widthMm);
    // The glyphs of `text` in a box `widthMm` wide when the layout surely draws it as told here:
    // its lines broken where told, every character its own glyph in the style's face or a pair
    // joined into one, each line aligned to the left, the right or the centre; false otherwise.
    bool Draw(const QString& text, double widthMm, Qt::Alignment align, Glyphs* drawn);

private:
    static constexpr char16_t kCharacters = 0x250;  // Latin-1 and Latin Extended-A and -B
    // Pairs of characters the face draws as one glyph are told as characters of their own.
    static constexpr char16_t kLigatures = 0xE000;
    static constexpr int kMostLigatures = 256;
    static constexpr float kLigature = -3;  // the distance of a pair drawn as one glyph
    struct Character {
        float advance = -2;  // dots; -2 not measured yet, -1 not to be told (see above)
        float overhang = 0;  // dots the glyph's ink passes its advance on the right
        quint32 glyph = 0;   // in the style's face
    };
    struct Ligature {
        char16_t first = 0, second = 0;
        Character drawn;
    };
    const Character& Measured(char16_t c);
    // A character, or a ligature, as drawn.
    const Character& Drawn(char16_t c) const
    {
        return c < kCharacters ? characters_[c] : ligatures_[c - kLigatures].drawn;
    }
    // The distance from `c` to the character after it when `next` follows (its advance and their
    // kerning); NaN when the pair is not drawn as two glyphs of the face, kLigature when it is
    // drawn as one, -2 when not known yet.
    float& Known(char16_t c, char16_t next);
    float Pair(char16_t c, char16_t next);  // Known, shaping the pair once
    // The ligature `first` and `second` are drawn as.
    char16_t Joined(char16_t first, char16_t second) const;
    // A text as the face draws it: where each character starts (dots; one joined to the glyph
    // before it starts with it), its glyph, and the overhang of the glyph it ends.
    struct Laid {
        QVarLengthArray<double, 128> at;  // one more than the characters: where the last one ends
        QVarLengthArray<quint32, 128> glyphs;
        QVarLengthArray<float, 128> overhang;
    };
    using LineStarts = QVarLengthArray<qsizetype, 8>;
    // `text` as the face draws it, each pair of neighbours shaped once; false when a character is
    // not one of the face or a pair is not drawn as two glyphs or a known ligature.
    bool Steps(const QString& text, Laid* laid);
    // The distances of the pairs of `text` not known yet, read from the one line it is shaped in.
    void Learn(const QString& text);
    // The distances of every pair of the characters of `text` and those primed before.
    void Prime(const QString& text);
    // Where each line of `text` starts (the first at 0) when the layout surely breaks it so in
    // `room` dots; false when only the layout can tell.
    bool Breaks(const QString& text, const Laid& laid, double room, LineStarts* starts) const;
    // The lines of `text` in a box `widthMm` wide; false when only the layout can tell them.
    bool Lines(const QString& text, double widthMm, Laid* laid, LineStarts* starts);
    // The lines of a long text told lately, so that drawing it does not tell them again.
    struct Recent {
        QString text;
        double widthMm = 0;
        Laid laid;
        LineStarts starts;
    };
    // The room for the lines of a box `widthMm` wide, as the layout gives it.
    double Room(double widthMm) const;

    TextStyle style_;
    double lineDots_ = 0;  // height of one line; 0 when nothing can be told
    double padding_ = 0;   // dots
    double baseline_ = 0;  // dots from a line's top
    QRawFont face_;
    std::array<Character, kCharacters> characters_;
    // the pairs of Latin-1 characters by their codes (-2: not shaped yet), the others by key
    std::vector<float> latinPairs_;
    QHash<quint32, float> pairs_;
    std::vector<Ligature> ligatures_;  // the character kLigatures + i
    QHash<quint32, char16_t> joined_;  // the ligatures by the pair of characters they draw
    std::bitset<kCharacters> primed_;  // the characters whose pairs are all learned
    std::array<Recent, 8> recent_;
    size_t nextRecent_ = 0;
};

// The metrics of a style, made once a thread and kept while the thread lives.
Metrics& For(const TextStyle& style);

}  // namespace ReportLineFit
