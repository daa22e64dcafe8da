#pragma once
// Whether a text surely takes one line of its box, told without shaping it. The layout needs a
// stretched text's height, and most texts of a list (dates, codes, amounts, names) are short: their
// height is their style's one-line height, so they are shaped only once, when they are drawn.
// A text is told from the advances of its characters in its style, each character measured once a
// thread (shaped alone, in the face the style prints with); a character that would not keep the
// line's height (another face, a mark, a control) or a text near the box's width is left to the
// full measure (ReportTextBox::MeasureHeight), which always gives the same height as this.
#include "platform/report/ReportTemplate.h"

#include <QRawFont>

#include <array>

namespace ReportLineFit {

// What one text style prints with: its one-line height and its characters' advances.
class Metrics {
public:
    explicit Metrics(const TextStyle& style);
    // The height in mm (padding included) that ReportTextBox::MeasureHeight gives `text` in a box
    // `widthMm` wide, when the text surely takes one line there; 0 when only laying it out can tell.
    double OneLineHeight(const QString& text, double widthMm);

private:
    static constexpr char16_t kCharacters = 0x250;  // Latin-1 and Latin Extended-A and -B
    // Advance in dots; not measured yet (NaN), or no advance that can be trusted (negative).
    float Advance(char16_t c);

    TextStyle style_;
    double height_ = 0;   // mm, one line, padding included
    double padding_ = 0;  // dots
    QRawFont face_;
    std::array<float, kCharacters> advances_;
};

// The metrics of a style, made once a thread and kept while the thread lives.
Metrics& For(const TextStyle& style);

}  // namespace ReportLineFit
