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
#include <QRawFont>

#include <array>

namespace ReportLineFit {

// What one text style prints with: its line height, its characters' advances and overhangs, and
// the kerning of the pairs met so far.
class Metrics {
public:
    explicit Metrics(const TextStyle& style);
    // The height in mm (padding included) that ReportTextBox::MeasureHeight gives `text` in a box
    // `widthMm` wide; 0 when only laying the text out can tell it.
    double Height(const QString& text, double widthMm);

private:
    static constexpr char16_t kCharacters = 0x250;  // Latin-1 and Latin Extended-A and -B
    struct Character {
        float advance = -2;  // dots; -2 not measured yet, -1 not to be told (see above)
        float overhang = 0;  // dots the glyph's ink passes its advance on the right
    };
    const Character& Measured(char16_t c);
    // The distance from `c` to the character after it when `next` follows (its advance and their
    // kerning); NaN when the pair is not drawn as two glyphs of the face.
    float Pair(char16_t c, char16_t next);
    // Lines of a text that is wrapped, when they are surely one or two; 0 otherwise.
    int Lines(const QString& text, double room, double overhang);

    TextStyle style_;
    double lineDots_ = 0;  // height of one line; 0 when nothing can be told
    double padding_ = 0;   // dots
    double em_ = 0;        // the font's size in dots
    QRawFont face_;
    std::array<Character, kCharacters> characters_;
    QHash<quint32, float> pairs_;
};

// The metrics of a style, made once a thread and kept while the thread lives.
Metrics& For(const TextStyle& style);

}  // namespace ReportLineFit
