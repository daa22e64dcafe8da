#pragma once
// The fonts of one PDF: every face the texts are drawn with becomes a composite font (Type0 over
// a CIDFontType2, Identity-H), embedded once as a subset of the glyphs drawn, numbered in the
// order they are first drawn, with their widths and a ToUnicode map that gives back the text.
// What a face holds (its tables, metrics, the characters of its glyphs) is read once per process.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

class PdfWriter;
struct PdfFace;

class PdfFontEmbedding {
public:
    PdfFontEmbedding();
    ~PdfFontEmbedding();

    struct Font;
    // The font of a face (a glyph run's), made at its first use; nullptr when the face has no
    // TrueType outlines to embed.
    Font* FontOf(const QRawFont& raw);
    // Its resource name ("/F1").
    static const QByteArray& Name(const Font* font);
    // The code a glyph of the face is drawn with in the content (its number in the subset).
    static quint16 Code(Font* font, quint32 glyph);
    // The advance of a code, in thousandths of the font size, as the widths array tells it.
    static int Width(const Font* font, quint16 code);
    // The text a code shows: what the face's character map tells, or what SetText gave it.
    static bool HasText(const Font* font, quint16 code);
    static void SetText(Font* font, quint16 code, const QString& text);
    // The text the face maps a glyph to (empty when it maps none: a ligature, an alternate form).
    static QString TextOf(const Font* font, quint32 glyph);

    // Writes every font used; `resources` receives the entries of a /Font dictionary. False with
    // the reason when a font program cannot be made.
    bool Write(PdfWriter* pdf, QByteArray* resources, QString* error);

private:
    std::vector<std::unique_ptr<Font>> fonts_;
    QHash<const PdfFace*, Font*> byFace_;
    QList<QPair<QRawFont, Font*>> bySize_;  // the faces at the sizes met (a raw font is one size)
};
