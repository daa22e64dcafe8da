#pragma once
// The faces reports are drawn with. A TrueType face carries hinting programs that a PDF writer
// runs again for every glyph it embeds, although reports are laid out and drawn unhinted; each
// face a report uses is therefore copied once per process without those programs (the outlines,
// metrics, character map and layout tables stay as they are, so a copy looks and measures the
// same) and registered under a family of its own.
#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QRawFont;

namespace ReportFonts {

// `font` drawn with the copy of the face it resolves to; `font` itself where no copy can be made
// (a face without TrueType outlines, or one the copy would change).
QFont ForPrinting(const QFont& font);

// The characters reports print with the copy and their glyphs in `raw`: the Latin scripts with
// their accents, punctuation, currency and the common symbols (a character beyond them is drawn
// from the face itself, through the font fallback). A short map makes every embedding of the copy
// cheaper: a PDF writer looks each mapped character up to tell which one a glyph shows.
QList<QPair<char32_t, quint16>> PrintedCharacters(const QRawFont& raw);
// A 'cmap' table (a Unicode format 4 subtable) of those characters, in ascending order.
QByteArray CharacterMap(const QList<QPair<char32_t, quint16>>& mapping);

// A TrueType font file without its hinting programs ('fpgm', 'prep', 'cvt ', the instructions of
// each glyph, and the tables of hinted sizes), named `family` with the style `subfamily`; empty
// when `tables` (tag -> table) lack what a TrueType face needs or cannot be read.
QByteArray WithoutHinting(const QList<QPair<QByteArray, QByteArray>>& tables, const QString& family,
                          const QString& subfamily);

// A TrueType font file of `tables` (tag -> table, 'head' among them): the table directory, each
// table's checksum and the file's checksum in 'head'; empty without a 'head'.
QByteArray FontFile(QMap<QByteArray, QByteArray> tables);

// Where the glyph indexes of a composite glyph's components are (offsets into `glyph`); empty for
// a simple glyph or one that cannot be read. `end`, when given, receives where the components end.
QList<qsizetype> ComponentIndexes(const QByteArray& glyph, qsizetype* end = nullptr);

// A TrueType font file of some glyphs of a face (`tables`: tag -> table): `glyphs` in the order
// given are the glyphs 0, 1, 2... of the file, and the components of its composite glyphs are
// appended to `glyphs` as they are met. Only what drawing needs stays (no character map, no
// names, no layout tables). Empty when the tables cannot be read.
QByteArray Subset(const QHash<QByteArray, QByteArray>& tables, QList<quint16>* glyphs);

// The character each glyph of a 'cmap' table shows (the lowest one mapped to it, control
// characters left out), from its Unicode subtable.
QHash<quint16, char32_t> GlyphCharacters(const QByteArray& cmap);

}  // namespace ReportFonts
