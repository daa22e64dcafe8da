/*
 * Turns the faces of the glyphs drawn on the pages into embedded subset fonts of one PDF. FontOf
 * finds or creates the font of a raw font, and Code numbers its glyphs in order of first use; the
 * page streams are written with those codes. Write comes after the last page, when the codes and
 * texts are complete, and emits the objects of each font. What is read of a face is shared by the
 * whole process behind a mutex, while fonts and codes belong to one PdfFontEmbedding.
 */
#include "platform/report/PdfFontEmbedding.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/ReportFonts.h"

#include <QMutex>
#include <QRawFont>
#include <QtEndian>

// What is read of a face, once per process.
struct PdfFace {
    // Kept whole because ReportFonts::Subset builds the embedded program from them at the end.
    QHash<QByteArray, QByteArray> tables;
    QByteArray postScriptName;
    int unitsPerEm = 1000;
    QList<quint16> advances;       // by glyph, in font units
    QHash<quint16, QString> text;  // by glyph, from the character map
    // The descriptor, in thousandths of the em.
    int bbox[4] = {0, 0, 0, 0};
    int ascent = 0, descent = 0, capHeight = 0;
    double italicAngle = 0;
};

// `codes` and `glyphs` are inverse maps, and `texts` runs parallel to `glyphs`. If glyphs 36 and
// 72 are the first drawn, `glyphs` is {0, 36, 72}, codes[36] is 1 and codes[72] is 2.
struct PdfFontEmbedding::Font {
    std::shared_ptr<const PdfFace> face;
    QByteArray name;
    QList<quint16> codes;   // glyph of the face -> code (0: none yet, but for glyph 0)
    QList<quint16> glyphs;  // code -> glyph of the face
    QList<QString> texts;   // code -> text shown
};

namespace {

// Reading past the end gives 0, so an absent table reads as zeros instead of needing a check at
// each use.
qint16 S16(const QByteArray& b, qsizetype at)
{
    return at + 2 <= b.size() ? qFromBigEndian<qint16>(b.constData() + at) : 0;
}

quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16(S16(b, at));
}

std::shared_ptr<const PdfFace> ReadFace(const QRawFont& raw)
{
    auto face = std::make_shared<PdfFace>();
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep"})
        face->tables.insert(tag, raw.fontTable(tag));
    const QByteArray head = face->tables.value("head"), hhea = face->tables.value("hhea"),
                     maxp = face->tables.value("maxp"), hmtx = face->tables.value("hmtx");
    // A face without TrueType outlines, such as a CFF one, ends here. The sizes cover the fixed
    // offsets read from these three tables below.
    if (face->tables.value("glyf").isEmpty() || head.size() < 54 || hhea.size() < 36 || maxp.size() < 6)
        return nullptr;
    // The lower bound keeps the divisions here and in Width away from zero.
    face->unitsPerEm = qMax(16, int(U16(head, 18)));
    const auto thousandths = [&](int units) { return qRound(units * 1000.0 / face->unitsPerEm); };
    const int glyphs = U16(maxp, 4), metrics = U16(hhea, 34);
    if (metrics == 0 || hmtx.size() < 4 * metrics)
        return nullptr;
    face->advances.resize(glyphs);
    // Each full hmtx record is an advance and a bearing, four bytes in all; glyphs beyond the last
    // record share its advance. With 3 records, glyph 7 reads record 2, at offset 8.
    for (int g = 0; g < glyphs; ++g)
        face->advances[g] = U16(hmtx, 4 * qMin(g, metrics - 1));
    for (int i = 0; i < 4; ++i)
        face->bbox[i] = thousandths(S16(head, 36 + 2 * i));
    face->ascent = thousandths(S16(hhea, 4));
    face->descent = thousandths(S16(hhea, 6));
    const QByteArray os2 = raw.fontTable("OS/2");
    // The capital height exists only from version 2 of OS/2 on; otherwise the ascent stands in for
    // it.
    face->capHeight = U16(os2, 0) >= 2 && os2.size() >= 90 ? thousandths(S16(os2, 88)) : face->ascent;
    const QByteArray post = raw.fontTable("post");
    // The angle is a signed 16.16 fixed-point number: 0xFFF40000 gives -12 degrees.
    if (post.size() >= 8)
        face->italicAngle = qFromBigEndian<qint32>(post.constData() + 4) / 65536.0;
    for (const auto [glyph, c] : ReportFonts::GlyphCharacters(raw.fontTable("cmap")).asKeyValueRange()) {
        QString text = QString::fromUcs4(&c, 1);
        // The Latin ligatures (fi, fl...) give back their letters.
        if (c >= 0xFB00 && c <= 0xFB06)
            text = text.normalized(QString::NormalizationForm_KC);
        face->text.insert(glyph, text);
    }
    QString name = QString(raw.familyName() + QLatin1Char('-') + raw.styleName());
    // Spaces, PDF delimiters and non-ASCII characters are dropped, since the name is written into
    // the file unescaped: "Some Sans-Bold Italic" becomes "SomeSans-BoldItalic".
    for (const QChar ch : name)
        if (ch.unicode() > 0x20 && ch.unicode() < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(char(ch.unicode())))
            face->postScriptName.append(char(ch.unicode()));
    return face;
}

// A face's reading, shared by every PDF of the process; the printed copies have families of
// their own, so that family, style and weight tell a face.
std::shared_ptr<const PdfFace> FaceOf(const QRawFont& raw)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const PdfFace>> faces;
    const QString key = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                        QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
    // Held during ReadFace too, so two threads cannot read the same face twice. A null reading is
    // stored like any other and is not tried again.
    QMutexLocker lock(&mutex);
    auto found = faces.constFind(key);
    if (found == faces.constEnd())
        found = faces.insert(key, ReadFace(raw));
    return *found;
}

void AppendHex4(QByteArray& out, quint16 v)
{
    static const char kHex[] = "0123456789ABCDEF";
    const char digits[4] = {kHex[v >> 12], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
    out.append(digits, 4);
}

QByteArray ToUnicode(const QList<QString>& texts)
{
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<quint16> mapped;
    for (qsizetype code = 1; code < texts.size(); ++code)
        if (!texts[code].isEmpty())
            mapped.append(quint16(code));
    // A bfchar block may hold at most 100 entries, so 250 mapped codes make blocks of 100, 100 and
    // 50.
    for (qsizetype from = 0; from < mapped.size(); from += 100) {
        const qsizetype count = qMin<qsizetype>(100, mapped.size() - from);
        map.append(QByteArray::number(count)).append(" beginbfchar\n");
        for (qsizetype i = from; i < from + count; ++i) {
            map.append('<');
            AppendHex4(map, mapped[i]);
            map.append("> <");
            // UTF-16 units, as the map requires: the two letters of an "fi" ligature give
            // 00660069, and a character outside the BMP gives its surrogate pair.
            for (const QChar c : texts[mapped[i]])
                AppendHex4(map, c.unicode());
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
    return map;
}

// The six capitals that name a subset, from the glyphs it holds.
QByteArray SubsetTag(const QList<quint16>& glyphs, int index)
{
    // The font's index seeds the hash, so that two fonts holding the same glyph list do not simply
    // share a tag.
    size_t hash = qHashBits(glyphs.constData(), size_t(glyphs.size()) * sizeof(quint16), size_t(index));
    QByteArray tag;
    for (int i = 0; i < 6; ++i, hash /= 26)
        tag.append(char('A' + hash % 26));
    return tag;
}

}  // namespace

PdfFontEmbedding::PdfFontEmbedding() = default;
PdfFontEmbedding::~PdfFontEmbedding() = default;

PdfFontEmbedding::Font* PdfFontEmbedding::FontOf(const QRawFont& raw)
{
    // One face at two sizes has two entries here, both leading to the same Font through byFace_.
    // Null entries remember the faces that cannot be embedded.
    for (const auto& [size, font] : bySize_)
        if (size == raw)
            return font;
    std::shared_ptr<const PdfFace> face = FaceOf(raw);
    if (!face) {
        bySize_.append({raw, nullptr});
        return nullptr;
    }
    // A reference into the map, so assigning `font` below also fills the entry. The Font then owns
    // a share of the face, which keeps the address used as key valid.
    Font*& font = byFace_[face.get()];
    if (!font) {
        fonts_.push_back(std::make_unique<Font>());
        font = fonts_.back().get();
        font->face = std::move(face);
        font->name = "/F" + QByteArray::number(fonts_.size());
        Code(font, 0);  // the code 0 is the face's glyph 0, as a font must begin
    }
    bySize_.append({raw, font});
    return font;
}

const QByteArray& PdfFontEmbedding::Name(const Font* font)
{
    return font->name;
}

quint16 PdfFontEmbedding::Code(Font* font, quint32 glyph)
{
    if (glyph >= quint32(font->face->advances.size()))
        glyph = 0;
    if (font->codes.isEmpty())
        font->codes.resize(font->face->advances.size());
    quint16& code = font->codes[glyph];
    // A 0 in `codes` means "none yet", except for glyph 0, whose real code is 0; for that one, a
    // non-empty `glyphs` tells that it was already added.
    if (code != 0 || (glyph == 0 && !font->glyphs.isEmpty()))
        return code;
    code = quint16(font->glyphs.size());
    font->glyphs.append(quint16(glyph));
    font->texts.append(font->face->text.value(quint16(glyph)));
    return code;
}

int PdfFontEmbedding::Width(const Font* font, quint16 code)
{
    // An advance of 1139 in an em of 2048 gives 556. The page content moves its pen by this same
    // rounded number that Write puts in /W, so the two agree along a line.
    return qRound(font->face->advances.value(font->glyphs.value(code)) * 1000.0 / font->face->unitsPerEm);
}

bool PdfFontEmbedding::HasText(const Font* font, quint16 code)
{
    return code < font->texts.size() && !font->texts[code].isEmpty();
}

void PdfFontEmbedding::SetText(Font* font, quint16 code, const QString& text)
{
    // The first text given stays; neither the face's own text nor an earlier call is overwritten.
    if (code < font->texts.size() && font->texts[code].isEmpty())
        font->texts[code] = text;
}

QString PdfFontEmbedding::TextOf(const Font* font, quint32 glyph)
{
    // Without the bound, a larger index would wrap to another glyph: 0x10024 would read as 0x24.
    return glyph <= 0xFFFF ? font->face->text.value(quint16(glyph)) : QString();
}

bool PdfFontEmbedding::Write(PdfWriter* pdf, QByteArray* resources, QString* error)
{
    for (const std::unique_ptr<Font>& font : fonts_) {
        const PdfFace& face = *font->face;
        // A copy, because Subset gets a pointer to the list, while the widths below need the
        // font's own list in code order.
        QList<quint16> glyphs = font->glyphs;
        const QByteArray program = ReportFonts::Subset(face.tables, &glyphs);
        if (program.isEmpty()) {
            *error = QStringLiteral("No se puede incluir la fuente %1 en el PDF")
                         .arg(QString::fromLatin1(face.postScriptName));
            return false;
        }
        // `font` refers to the vector's element itself, so the pointer difference is its index.
        const QByteArray baseName = SubsetTag(glyphs, int(&font - fonts_.data())) + '+' + face.postScriptName;
        const int type0 = pdf->Reserve(), cidFont = pdf->Reserve(), descriptor = pdf->Reserve(), file = pdf->Reserve(),
                  toUnicode = pdf->Reserve();

        const QByteArray length1 = "/Length1 " + QByteArray::number(program.size());
        pdf->Stream(file, length1, program);

        QByteArray d = "<</Type/FontDescriptor/FontName/" + baseName + "/Flags ";
        // 4 marks the font as symbolic and 64 as italic, so a slanted face gets 68.
        d += QByteArray::number(4 | (face.italicAngle != 0 ? 64 : 0));
        d += "/FontBBox[";
        for (int i = 0; i < 4; ++i)
            d += (i ? " " : "") + QByteArray::number(face.bbox[i]);
        d += "]/ItalicAngle ";
        AppendPdfNumber(d, face.italicAngle);
        d += "/Ascent " + QByteArray::number(face.ascent) + "/Descent " + QByteArray::number(face.descent);
        d += "/CapHeight " + QByteArray::number(face.capHeight) + "/StemV 80/FontFile2 ";
        d += QByteArray::number(file) + " 0 R>>";
        pdf->Object(descriptor, d);

        QByteArray c = "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + baseName;
        // With the identity map a viewer takes the code as the glyph index in the embedded
        // program, so codes must follow the subset's glyph order.
        c += "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor ";
        c += QByteArray::number(descriptor) + " 0 R/CIDToGIDMap/Identity/W[0[";
        for (qsizetype code = 0; code < font->glyphs.size(); ++code)
            c += (code ? " " : "") + QByteArray::number(Width(font.get(), quint16(code)));
        c += "]]>>";
        pdf->Object(cidFont, c);

        // The texts include those added by SetText while the pages were drawn.
        pdf->Stream(toUnicode, {}, ToUnicode(font->texts));

        QByteArray t = "<</Type/Font/Subtype/Type0/BaseFont/" + baseName + "/Encoding/Identity-H/DescendantFonts[";
        t += QByteArray::number(cidFont) + " 0 R]/ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>";
        pdf->Object(type0, t);
        *resources += font->name + ' ' + QByteArray::number(type0) + " 0 R";
    }
    return true;
}
