/*
 * Builds TrueType files in memory by reading and rewriting the big-endian tables of a face
 * directly. For printing, a face is read through QRawFont, given a reduced character map, stripped
 * of hinting, packed and registered with Qt, and the outcome is remembered for the process. The
 * path that makes a subset shares the component walk and the packer but registers nothing. Both
 * paths renew 'glyf' and 'loca' together, since the offsets must follow the new outlines. An empty
 * byte array means failure, and printing then falls back to the font it was given.
 */
#include "platform/report/ReportFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRawFont>

#include <algorithm>

namespace ReportFonts {

namespace {

// Fonts store numbers with the high byte first. The quint8 casts keep a byte such as 0x80 from
// being sign-extended where char is signed. No bounds are checked here, so callers compare sizes
// first.
quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

quint32 U32(const QByteArray& b, qsizetype at)
{
    return (quint32(U16(b, at)) << 16) | U16(b, at + 2);
}

void Put16(QByteArray& b, qsizetype at, quint16 v)
{
    b[at] = char(v >> 8);
    b[at + 1] = char(v);
}

void Put32(QByteArray& b, qsizetype at, quint32 v)
{
    Put16(b, at, quint16(v >> 16));
    Put16(b, at + 2, quint16(v));
}

void Append16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v));
}

void Append32(QByteArray& b, quint32 v)
{
    Append16(b, quint16(v >> 16));
    Append16(b, quint16(v));
}

// The fields of a binary search over `count` entries of `unit` bytes: searchRange, entrySelector
// and rangeShift.
void AppendSearchFields(QByteArray& b, quint16 count, quint16 unit)
{
    // For 10 tables of 16 bytes, power stops at 8 and log2 at 3, so the fields are 128, 3 and 32.
    // The count must be at least 1.
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    Append16(b, quint16(power * unit));
    Append16(b, log2);
    Append16(b, quint16((count - power) * unit));
}

// The sum of the data as big-endian 32-bit words, wrapping modulo 2^32. A last word that is cut
// short is completed with zero bytes, so the result equals that of the table padded to four bytes.
quint32 Checksum(const QByteArray& b)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < b.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < b.size() ? quint8(b[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Tables a TrueType face may carry that the copy keeps; the hinting programs and the tables of
// hinted sizes ('fpgm', 'prep', 'cvt ', 'hdmx', 'LTSH', 'VDMX') are left out, 'glyf' and 'loca'
// are made anew and 'name' is written for the copy's family.
const char* const kKept[] = {"OS/2", "cmap", "head", "hhea", "hmtx", "maxp", "post", "kern", "gasp",
                             "GDEF", "GPOS", "GSUB", "BASE", "JSTF", "MATH", "vhea", "vmtx"};

// The flags of a composite glyph's components.
constexpr quint16 kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080,
                  kInstructions = 0x0100;

// A glyph's outline without its instructions; false when the glyph cannot be read.
bool StripGlyph(const QByteArray& glyph, QByteArray* out)
{
    out->clear();
    // A glyph without an outline, such as a space, has no bytes at all. It is valid and stays
    // empty, which gives it two equal offsets in the new 'loca'.
    if (glyph.isEmpty())
        return true;
    if (glyph.size() < 10)
        return false;
    // The contour count is signed: a negative one marks a composite glyph.
    const qint16 contours = qint16(U16(glyph, 0));
    if (contours >= 0) {
        // The header takes 10 bytes and each contour has a 2-byte end point, then comes the
        // instruction length. With 2 contours that length is at 14; if it reads 30, the flags and
        // coordinates begin at 14 + 2 + 30 = 46.
        const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
        if (lengthAt + 2 > glyph.size())
            return false;
        const qsizetype rest = lengthAt + 2 + U16(glyph, lengthAt);
        if (rest > glyph.size())
            return false;
        *out = glyph.left(lengthAt);
        // The length field itself must remain, as zero, because readers expect it before the
        // flags.
        Append16(*out, 0);
        out->append(glyph.mid(rest));
        return true;
    }
    // A composite glyph: its components, the last one without the flag of instructions.
    qsizetype end = 0;
    const QList<qsizetype> components = ComponentIndexes(glyph, &end);
    if (components.isEmpty())
        return false;
    *out = glyph.left(end);
    // The stored offset points at the glyph index, and the component's flags are the two bytes
    // before it. Cutting at `end` has dropped the instructions, so a flag left set would make a
    // reader look for them in bytes that are gone.
    const qsizetype lastFlags = components.last() - 2;
    Put16(*out, lastFlags, quint16(U16(*out, lastFlags) & ~kInstructions));
    return true;
}

}  // namespace

// Walks the variable-length component records; nothing but the flag of further components tells
// where the list ends. The offsets point into the glyph so that callers can rewrite an index in
// place, and the flags are always two bytes before them.
QList<qsizetype> ComponentIndexes(const QByteArray& glyph, qsizetype* end)
{
    QList<qsizetype> at;
    if (glyph.size() < 10 || qint16(U16(glyph, 0)) >= 0)
        return at;
    qsizetype next = 10;
    quint16 flags = 0;
    do {
        // Flags and glyph index take 4 bytes and must be present before they are read. A record
        // cut short voids the whole list, so callers do not work with part of it.
        if (next + 4 > glyph.size())
            return {};
        flags = U16(glyph, next);
        at.append(next + 2);
        // Two arguments follow, as words or as bytes, then an optional transform of one, two or
        // four 2-byte numbers. A component with word arguments and a single scale takes 4 + 4 + 2
        // = 10 bytes.
        next += 4 + ((flags & kWords) ? 4 : 2);
        next += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
    } while (flags & kMore);
    if (next > glyph.size())
        return {};
    if (end)
        *end = next;
    return at;
}

namespace {

// Names are stored as UTF-16 with the high byte first, and lengths and offsets count bytes, not
// characters. The records must be in ascending order of their ids, as they are listed here.
QByteArray NameTable(const QString& family, const QString& subfamily)
{
    // A PostScript name may not contain spaces.
    const QString postScript = QString(family + QLatin1Char('-') + subfamily).remove(QLatin1Char(' '));
    const QList<QPair<quint16, QString>> names = {
        {1, family}, {2, subfamily}, {4, family + QLatin1Char(' ') + subfamily}, {6, postScript}};
    QByteArray records, strings;
    for (const auto& [id, text] : names) {
        const qsizetype offset = strings.size();
        for (const QChar c : text)
            Append16(strings, c.unicode());
        Append16(records, 3);       // Windows
        Append16(records, 1);       // Unicode BMP
        Append16(records, 0x0409);  // English (United States)
        Append16(records, id);
        Append16(records, quint16(strings.size() - offset));
        Append16(records, quint16(offset));
    }
    QByteArray table;
    Append16(table, 0);
    Append16(table, quint16(names.size()));
    // Where the strings start: 6 bytes of header and four records of 12 bytes make 54.
    Append16(table, quint16(6 + records.size()));
    return table + records + strings;
}

}  // namespace

QByteArray CharacterMap(const QList<QPair<char32_t, quint16>>& mapping)
{
    // Runs of consecutive characters with consecutive glyphs, each one segment, then the closing
    // segment at U+FFFF.
    struct Segment {
        // `glyph` belongs to `first`; the other characters of the run follow from it by their
        // distance.
        quint16 first, last, glyph;
    };
    QList<Segment> segments;
    for (const auto& [code, glyph] : mapping) {
        // U+FFFF is reserved for the closing segment, and characters above it do not fit this
        // format. Glyph 0 means a missing character. A character at or below the last one written
        // is a duplicate or out of order and is dropped, since the segments must ascend without
        // overlapping.
        if (code >= 0xFFFF || glyph == 0 || (!segments.isEmpty() && code <= segments.last().last))
            continue;
        if (!segments.isEmpty()) {
            Segment& last = segments.last();
            // With 65 -> 36 as the run, 66 -> 37 extends it because 36 + (66 - 65) = 37. A
            // character that follows directly but has an unrelated glyph starts a new segment.
            if (code == last.last + 1u && glyph == quint16(last.glyph + (code - last.first))) {
                last.last = quint16(code);
                continue;
            }
        }
        segments.append({quint16(code), quint16(code), glyph});
    }
    segments.append({0xFFFF, 0xFFFF, 0});
    const quint16 count = quint16(segments.size());
    QByteArray sub;
    Append16(sub, 4);
    // Fourteen bytes of header, 2 of padding after the end codes and 8 for each segment. A mapping
    // with no usable character still gives the closing segment, hence 24 bytes.
    Append16(sub, quint16(16 + 8 * count));
    Append16(sub, 0);
    Append16(sub, quint16(count * 2));
    AppendSearchFields(sub, count, 2);
    for (const Segment& s : segments)
        Append16(sub, s.last);
    Append16(sub, 0);
    for (const Segment& s : segments)
        Append16(sub, s.first);
    // The delta is added modulo 65536: the run 65 -> 36 stores 36 - 65 as 65507, and 66 + 65507
    // wraps to 37. For the closing segment a delta of 1 turns 0xFFFF into glyph 0.
    for (const Segment& s : segments)
        Append16(sub, s.first == 0xFFFF ? 1 : quint16(s.glyph - s.first));
    // A range offset of zero tells readers to find the glyph by the delta alone, so no glyph array
    // follows.
    for (qsizetype i = 0; i < segments.size(); ++i)
        Append16(sub, 0);
    QByteArray table;
    Append16(table, 0);
    Append16(table, 1);
    Append16(table, 3);  // Windows
    Append16(table, 1);  // Unicode BMP
    // The subtable starts after 4 bytes of header and one encoding record of 8.
    Append32(table, 12);
    return table + sub;
}

QByteArray WithoutHinting(const QList<QPair<QByteArray, QByteArray>>& tables, const QString& family,
                          const QString& subfamily)
{
    QHash<QByteArray, QByteArray> in;
    // Absent tables may arrive as empty data. Leaving them out lets contains() stand for a table
    // with content in the checks below. A tag given twice keeps its later data.
    for (const auto& [tag, data] : tables)
        if (!data.isEmpty())
            in.insert(tag, data);
    const QByteArray head = in.value("head"), maxp = in.value("maxp"), loca = in.value("loca"), glyf = in.value("glyf");
    if (head.size() < 54 || maxp.size() < 6 || loca.isEmpty() || glyf.isEmpty() || !in.contains("cmap") ||
        !in.contains("hhea") || !in.contains("hmtx"))
        return {};
    const int glyphs = U16(maxp, 4);
    const bool longOffsets = U16(head, 50) != 0;
    // 'loca' has one entry more than there are glyphs: the extra one marks the end of the last
    // glyph. Short entries hold half the offset, which is why they are doubled when read.
    if (loca.size() < (glyphs + 1) * (longOffsets ? 4 : 2))
        return {};
    const auto offset = [&](int i) -> qsizetype { return longOffsets ? U32(loca, i * 4) : 2 * U16(loca, i * 2); };

    QByteArray newGlyf, newLoca, stripped;
    for (int i = 0; i < glyphs; ++i) {
        const qsizetype from = offset(i), to = offset(i + 1);
        // One glyph with a bad range or outline gives up the whole copy; skipping it would leave a
        // face that draws differently from the original.
        if (from > to || to > glyf.size() || !StripGlyph(glyf.mid(from, to - from), &stripped))
            return {};
        Append32(newLoca, quint32(newGlyf.size()));
        newGlyf += stripped;
        // Padding keeps the next glyph on a 4-byte boundary. The padding falls inside this glyph's
        // range in 'loca', which readers tolerate since the outline tells its own length.
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    Append32(newLoca, quint32(newGlyf.size()));

    QMap<QByteArray, QByteArray> out;  // sorted by tag, as the table directory must be
    for (const char* tag : kKept)
        if (in.contains(tag))
            out.insert(tag, in.value(tag));
    out.insert("glyf", newGlyf);
    out.insert("loca", newLoca);
    out.insert("name", NameTable(family, subfamily));
    // The new 'loca' is written with 32-bit entries whatever the face had, so 'head' has to say so
    // or the offsets would be misread.
    Put16(out["head"], 50, 1);  // long offsets in 'loca'
    return FontFile(out);
}

// Takes the map by value because 'head' is changed below. Each key must be exactly four bytes,
// trailing space included as in "cvt ", since it is written straight into the directory.
QByteArray FontFile(QMap<QByteArray, QByteArray> tables)
{
    if (!tables.contains("head") || tables.value("head").size() < 54)
        return {};
    Put32(tables["head"], 8, 0);  // checkSumAdjustment, set below
    const quint16 count = quint16(tables.size());
    QByteArray file;
    Append32(file, 0x00010000);
    Append16(file, count);
    AppendSearchFields(file, count, 16);
    // Table data starts after the 12-byte header and 16 bytes for each table: with 10 tables, at
    // 172.
    qsizetype dataAt = 12 + 16 * qsizetype(count);
    QByteArray data;
    qsizetype headAt = 0;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        if (it.key() == "head")
            headAt = dataAt + data.size();
        file += it.key();
        Append32(file, Checksum(it.value()));
        Append32(file, quint32(dataAt + data.size()));
        // The directory holds the true length, while the next table's offset counts the padding as
        // well.
        Append32(file, quint32(it.value().size()));
        data += it.value();
        while (data.size() % 4)
            data.append('\0');
    }
    file += data;
    // The sum was taken with the field at zero, so adding this difference brings the sum of the
    // finished file to 0xB1B0AFBA. This has to be the last write, as any later change would spoil
    // it.
    Put32(file, headAt + 8, 0xB1B0AFBA - Checksum(file));
    return file;
}

// `glyphs` serves as both the numbering and the work list. It may have grown even when the result
// is empty.
QByteArray Subset(const QHash<QByteArray, QByteArray>& tables, QList<quint16>* glyphs)
{
    const QByteArray head = tables.value("head"), hhea = tables.value("hhea"), maxp = tables.value("maxp"),
                     hmtx = tables.value("hmtx"), loca = tables.value("loca"), glyf = tables.value("glyf");
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || glyf.isEmpty())
        return {};
    const int glyphCount = U16(maxp, 4), metrics = U16(hhea, 34);
    const bool longOffsets = U16(head, 50) != 0;
    if (metrics == 0 || loca.size() < (glyphCount + 1) * (longOffsets ? 4 : 2) ||
        hmtx.size() < 4 * metrics + 2 * qMax(0, glyphCount - metrics))
        return {};
    const auto offset = [&](int i) -> qsizetype { return longOffsets ? U32(loca, i * 4) : 2 * U16(loca, i * 2); };

    QHash<quint16, quint16> number;  // glyph of the face -> glyph of the subset
    for (qsizetype i = 0; i < glyphs->size(); ++i)
        number.insert(glyphs->at(i), quint16(i));
    QByteArray newGlyf, newLoca, newHmtx;
    // The size is read again on each turn, so components appended below are processed too,
    // including components of components. Given {0, 40}, where 40 is built from 12 and 0, glyph 12
    // is appended as number 2 and 0 keeps its number.
    for (qsizetype i = 0; i < glyphs->size(); ++i) {
        const quint16 g = glyphs->at(i);
        if (g >= glyphCount)
            return {};
        const qsizetype from = offset(g), to = offset(g + 1);
        if (from > to || to > glyf.size())
            return {};
        QByteArray glyph = glyf.mid(from, to - from);
        for (const qsizetype at : ComponentIndexes(glyph)) {
            const quint16 component = U16(glyph, at);
            if (component >= glyphCount)
                return {};
            auto found = number.constFind(component);
            if (found == number.constEnd()) {
                found = number.insert(component, quint16(glyphs->size()));
                glyphs->append(component);
            }
            // `glyph` is a copy of the outline, so its reference can be changed to the new number
            // without touching the face.
            Put16(glyph, at, *found);
        }
        Append32(newLoca, quint32(newGlyf.size()));
        newGlyf += glyph;
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
        // Glyphs past the last full metric share its advance and have just a bearing of their own.
        // With 3 metrics, glyph 5 takes its advance at 4 * 2 = 8 and its bearing at 12 + 2 * 2 =
        // 16.
        Append16(newHmtx, U16(hmtx, 4 * qMin(int(g), metrics - 1)));
        Append16(newHmtx, g < metrics ? U16(hmtx, 4 * g + 2) : U16(hmtx, 4 * metrics + 2 * (g - metrics)));
    }
    Append32(newLoca, quint32(newGlyf.size()));
    // Glyph numbers and the counts written below are 16 bits wide, so a longer list cannot be
    // expressed.
    if (glyphs->size() > 0xFFFF)
        return {};

    QMap<QByteArray, QByteArray> out;
    out.insert("head", head);
    Put16(out["head"], 50, 1);  // long offsets in 'loca'
    out.insert("hhea", hhea);
    // Every glyph of the subset received its own advance and bearing, so the number of full
    // metrics equals the number of glyphs.
    Put16(out["hhea"], 34, quint16(glyphs->size()));
    out.insert("maxp", maxp);
    Put16(out["maxp"], 4, quint16(glyphs->size()));
    out.insert("hmtx", newHmtx);
    out.insert("loca", newLoca);
    out.insert("glyf", newGlyf);
    // A face that still has its hinting programs keeps them: its glyphs call them.
    for (const char* tag : {"cvt ", "fpgm", "prep"})
        if (!tables.value(tag).isEmpty())
            out.insert(tag, tables.value(tag));
    return FontFile(out);
}

QHash<quint16, char32_t> GlyphCharacters(const QByteArray& cmap)
{
    QHash<quint16, char32_t> characters;
    // Every glyph keeps the lowest character mapped to it that is not a control character.
    const auto add = [&](char32_t c, quint32 glyph) {
        if (glyph == 0 || glyph > 0xFFFF || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return;
        auto found = characters.find(quint16(glyph));
        if (found == characters.end())
            characters.insert(quint16(glyph), c);
        else if (c < *found)
            *found = c;
    };
    if (cmap.size() < 4)
        return characters;
    // The Unicode subtable: a full one (format 12) where there is one, else the BMP one (format 4).
    qsizetype format4 = -1, format12 = -1;
    const int count = U16(cmap, 2);
    for (int i = 0; i < count && 4 + 8 * i + 8 <= cmap.size(); ++i) {
        const quint16 platform = U16(cmap, 4 + 8 * i), encoding = U16(cmap, 4 + 8 * i + 2);
        const quint32 at = U32(cmap, 4 + 8 * i + 4);
        // Accepted are the Unicode platform (0) and, for Windows (3), the BMP (1) and full (10)
        // encodings. The first usable subtable of each format wins.
        if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) || at + 4 > quint32(cmap.size()))
            continue;
        const quint16 format = U16(cmap, at);
        if (format == 12 && format12 < 0)
            format12 = at;
        else if (format == 4 && format4 < 0)
            format4 = at;
    }
    if (format12 >= 0 && format12 + 16 <= cmap.size()) {
        const quint32 groups = U32(cmap, format12 + 12);
        for (quint32 g = 0; g < groups && format12 + 16 + 12 * qsizetype(g) + 12 <= cmap.size(); ++g) {
            const qsizetype at = format12 + 16 + 12 * qsizetype(g);
            const quint32 first = U32(cmap, at), last = U32(cmap, at + 4), glyph = U32(cmap, at + 8);
            // A group is cut after 65536 characters, so a damaged `last` cannot keep the loop
            // running for billions of steps.
            for (quint32 c = first; c <= last && c - first < 0x10000; ++c)
                add(c, glyph + (c - first));
        }
    } else if (format4 >= 0 && format4 + 14 <= cmap.size()) {
        const int segments = U16(cmap, format4 + 6) / 2;
        // Four arrays of 2 bytes a segment follow the header, with 2 bytes of padding after the
        // end codes.
        const qsizetype ends = format4 + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                        ranges = deltas + 2 * segments;
        if (ranges + 2 * segments > cmap.size())
            return characters;
        for (int s = 0; s < segments; ++s) {
            const quint16 last = U16(cmap, ends + 2 * s), first = U16(cmap, starts + 2 * s);
            const quint16 delta = U16(cmap, deltas + 2 * s), range = U16(cmap, ranges + 2 * s);
            for (quint32 c = first; c <= last && c != 0xFFFF; ++c) {
                quint32 glyph = 0;
                if (range == 0) {
                    glyph = quint16(c + delta);
                } else {
                    // The range offset counts bytes from its own place in the array, not from the
                    // start of the table.
                    const qsizetype at = ranges + 2 * s + range + 2 * qsizetype(c - first);
                    if (at + 2 > cmap.size())
                        break;
                    glyph = U16(cmap, at);
                    // Zero here means a missing glyph, and adding the delta would turn it into a
                    // real one.
                    if (glyph != 0)
                        glyph = quint16(glyph + delta);
                }
                add(c, glyph);
            }
        }
    }
    return characters;
}

QList<QPair<char32_t, quint16>> PrintedCharacters(const QRawFont& raw)
{
    // The ranges ascend and do not overlap, which gives the mapping the ascending order that
    // CharacterMap needs. Keep that order when adding one.
    static const char32_t kRanges[][2] = {
        {0x0000, 0x024F},  // Basic Latin, Latin-1, Latin Extended-A and B
        {0x02B0, 0x036F},  // spacing modifiers and combining accents
        {0x2000, 0x206F},  // general punctuation, the line separator among it
        {0x2070, 0x209F},  // superscripts and subscripts
        {0x20A0, 0x20CF},  // currency symbols
        {0x2100, 0x218F},  // letterlike symbols and number forms
        {0x2190, 0x21FF},  // arrows
        {0x2200, 0x22FF},  // mathematical operators
        {0x25A0, 0x25FF},  // geometric shapes
        {0xFB00, 0xFB06},  // Latin ligatures
        {0xFFFD, 0xFFFD},  // the replacement character
    };
    QList<QPair<char32_t, quint16>> mapping;
    for (const auto& range : kRanges) {
        for (char32_t c = range[0]; c <= range[1]; ++c) {
            const QString text = QString::fromUcs4(&c, 1);
            const QList<quint32> glyphs = raw.glyphIndexesForString(text);
            if (glyphs.size() == 1 && glyphs.first() != 0 && glyphs.first() <= 0xFFFF && raw.supportsCharacter(c))
                mapping.append({c, quint16(glyphs.first())});
        }
    }
    return mapping;
}

QFont ForPrinting(const QFont& font)
{
    struct Copy {
        QString family;  // empty: no copy, the font serves as it is
    };
    // The lock is held while a copy is made, so two threads asking for the same face cannot both
    // register it.
    static QMutex mutex;
    static QHash<QString, Copy> copies;  // by requested family, weight and italic

    // Size is not part of the key: outlines scale, so one copy serves all sizes of a face.
    const QString key = font.family() + QLatin1Char('|') + QString::number(font.weight()) + QLatin1Char('|') +
                        QLatin1Char(font.italic() ? 'i' : '-');
    QMutexLocker lock(&mutex);
    auto found = copies.find(key);
    if (found == copies.end()) {
        Copy copy;
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && !raw.fontTable("glyf").isEmpty()) {
            QList<QPair<QByteArray, QByteArray>> tables;
            for (const char* tag : {"OS/2", "head", "hhea", "hmtx", "maxp", "post", "kern", "gasp", "GDEF", "GPOS",
                                    "GSUB", "BASE", "JSTF", "MATH", "vhea", "vmtx", "loca", "glyf"})
                tables.append({tag, raw.fontTable(tag)});
            tables.append({"cmap", CharacterMap(PrintedCharacters(raw))});
            const QString family = raw.familyName() + QStringLiteral(" Impresa");
            const QByteArray file = WithoutHinting(tables, family, raw.styleName());
            // -1 is also what Qt returns when it rejects the data, so both failures end in the
            // same test.
            const int id = file.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(file);
            if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family))
                copy.family = family;
        }
        // A failure is stored too, as an empty family, so the costly attempt is not repeated for
        // that face.
        found = copies.insert(key, copy);
    }
    if (found->family.isEmpty())
        return font;
    // Starting from the caller's font keeps its size, weight and other settings; the face alone is
    // replaced.
    QFont printed = font;
    printed.setFamilies({found->family});
    return printed;
}

}  // namespace ReportFonts
