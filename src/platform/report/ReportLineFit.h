#pragma once
// A stretched text's height told without shaping it. The layout needs the height of every stretched
// text, and most texts of a list (dates, codes, amounts, names) take one or two lines: their height
// is their style's line height once or twice, so they are shaped only once, when they are drawn.
// A text is told from its characters' advances in its style and the kerning of each pair of
// neighbours, each measured once a thread (shaped alone, in the face the style prints with), and
// from where the layout surely breaks it (after a space between words). A character that would
// not keep the line's height (another face, a mark, a control), a pair drawn as one glyph, a text
// near its box's width or one of three lines or more is left to the full measure
// (ReportTextBox::MeasureHeight), which gives the same height wherever this tells one.
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QRawFont>
#include <QVarLengthArray>

#include <array>
#include <vector>

namespace ReportLineFit {

// A told text's glyphs as the layout would draw them, so that drawing it needs no shaping: the
// glyphs of its characters in the style's face, where each starts (dots from its line's start,
// the line's alignment in its box included), and where its second line starts.
struct Glyphs {
    QRawFont face;
    bool underline = false;
    double lineDots = 0;  // the height of each line
    double baseline = 0;  // the first line's baseline, from its top
    int lines = 1;
    qsizetype second = -1;  // the first character of the second line
    // where each line's glyphs end: the spaces that end a line have none
    std::array<qsizetype, 2> ends = {0, 0};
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
    // one or two lines broken where told, every character its own glyph in the style's face, the
    // line aligned to the left, the right or the centre; false otherwise.
    bool Draw(const QString& text, double widthMm, Qt::Alignment align, Glyphs* drawn);

private:
    static constexpr char16_t kCharacters = 0x250;  // Latin-1 and Latin Extended-A and -B
    struct Character {
        float advance = -2;  // dots; -2 not measured yet, -1 not to be told (see above)
        float overhang = 0;  // dots the glyph's ink passes its advance on the right
        quint32 glyph = 0;   // in the style's face
    };
    const Character& Measured(char16_t c);
    // The distance from `c` to the character after it when `next` follows (its advance and their
    // kerning); NaN when the pair is not drawn as two glyphs of the face.
    float Pair(char16_t c, char16_t next);
    float Shaped(char16_t c, char16_t next);  // Pair, shaping the pair once
    using Starts = QVarLengthArray<double, 128>;
    // Where each character of `text` starts and where it ends (dots), its pair with the next one
    // shaped; false when a pair is not drawn as two glyphs.
    bool Steps(const QString& text, Starts* at);
    // Lines of a text that is wrapped, when they are surely one or two; 0 otherwise. `at` receives
    // where each character starts; `second`, when given, where the second line surely starts (the
    // layout could break at no other place), or 0 is answered.
    int Lines(const QString& text, double room, double overhang, Starts* at, qsizetype* second = nullptr);
    // The room for the lines of a box `widthMm` wide, as the layout gives it.
    double Room(double widthMm) const;

    TextStyle style_;
    double lineDots_ = 0;  // height of one line; 0 when nothing can be told
    double padding_ = 0;   // dots
    double em_ = 0;        // the font's size in dots
    double baseline_ = 0;  // dots from a line's top
    QRawFont face_;
    std::array<Character, kCharacters> characters_;
    // the pairs of Latin-1 characters by their codes (-2: not shaped yet), the others by key
    std::vector<float> latinPairs_;
    QHash<quint32, float> pairs_;
};

// The metrics of a style, made once a thread and kept while the thread lives.
Metrics& For(const TextStyle& style);

}  // namespace ReportLineFit
