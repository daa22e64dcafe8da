#include "platform/report/PdfExport.h"

#include "platform/report/PdfFontEmbedding.h"
#include "platform/report/PdfImages.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportLineFit.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QMap>
#include <QPageSize>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace PdfExport {

namespace {

using ReportTextBox::Dots;

// The glyph runs of the lines of the texts this thread drew lately, by their layout: a caption of
// a template is laid out once a thread (ReportTextBox::Height) and its glyphs are the same in every
// document. The thread of the application lets them go when the application ends, while the
// fonts they hold can still be released.
struct DrawnLines {
    std::weak_ptr<const QTextLayout> layout;  // to tell a layout from a later one at its address
    QList<QList<QGlyphRun>> lines;
};

void ForgetDrawnLines();

QHash<const QTextLayout*, DrawnLines>& RecentLines()
{
    thread_local QHash<const QTextLayout*, DrawnLines> recent;
    thread_local bool watched = false;
    watched = watched || ReportTextBox::ForgetWhenTheApplicationEnds(ForgetDrawnLines);
    return recent;
}

void ForgetDrawnLines()
{
    RecentLines().clear();
}

QList<QList<QGlyphRun>> LinesOf(const std::shared_ptr<const QTextLayout>& layout)
{
    const auto make = [&] {
        QList<QList<QGlyphRun>> lines;
        lines.reserve(layout->lineCount());
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.append(layout->lineAt(i).glyphRuns());
        return lines;
    };
    // A layout met for the first time is only remembered; its lines are kept when it comes again,
    // so that the texts of one document alone cost no more than their glyphs.
    constexpr qsizetype kKept = 4096;
    QHash<const QTextLayout*, DrawnLines>& recent = RecentLines();
    auto found = recent.find(layout.get());
    if (found != recent.end() && found->layout.lock() == layout) {
        if (found->lines.isEmpty())
            found->lines = make();
        return found->lines;
    }
    if (found != recent.end()) {
        *found = DrawnLines{layout, {}};
    } else {
        if (recent.size() >= kKept)
            recent.clear();
        recent.insert(layout.get(), DrawnLines{layout, {}});
    }
    return make();
}

// The lines of the texts this thread drew lately from their told glyphs (ReportLineFit), by what
// their lines depend on: a caption or a value met again is not told again. A text that could not
// be told is remembered too.
struct ToldLines {
    double lineDots = 0;
    QList<qsizetype> starts;  // where each line's text starts; none: to be shaped
    QList<QGlyphRun> runs;    // one a line
};

void ForgetToldLines();

QHash<ReportTextBox::TextKey, ToldLines>& RecentTold()
{
    thread_local QHash<ReportTextBox::TextKey, ToldLines> recent;
    thread_local bool watched = false;
    watched = watched || ReportTextBox::ForgetWhenTheApplicationEnds(ForgetToldLines);
    return recent;
}

void ForgetToldLines()
{
    RecentTold().clear();
}

ToldLines Tell(const QString& text, const TextStyle& style, double widthMm)
{
    ToldLines told;
    ReportLineFit::Glyphs glyphs;
    if (!ReportLineFit::For(style).Draw(text, widthMm, style.hAlign, &glyphs))
        return told;
    told.lineDots = glyphs.lineDots;
    told.starts.reserve(glyphs.lines.size());
    told.runs.reserve(glyphs.lines.size());
    double baseline = glyphs.baseline;
    for (const ReportLineFit::Glyphs::Line& line : glyphs.lines) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        indexes.reserve(line.end - line.from);
        positions.reserve(line.end - line.from);
        for (qsizetype i = line.from; i < line.end; ++i) {
            if (glyphs.glyphs[i] == ReportLineFit::Glyphs::kJoined)
                continue;
            indexes.append(glyphs.glyphs[i]);
            positions.append(QPointF(glyphs.x[i], baseline));
        }
        QGlyphRun run;
        run.setRawFont(glyphs.face);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        run.setUnderline(glyphs.underline);
        told.runs.append(run);
        told.starts.append(line.from);
        baseline += glyphs.lineDots;
    }
    return told;
}

const ToldLines& TellOnce(const QString& text, const TextStyle& style, double widthMm)
{
    constexpr qsizetype kKept = 4096;
    QHash<ReportTextBox::TextKey, ToldLines>& recent = RecentTold();
    const ReportTextBox::TextKey key{
        text,       style.fontFamily, widthMm,         style.fontSize, style.padding, int(style.hAlign),
        style.bold, style.italic,     style.underline, style.wordWrap};
    auto found = recent.constFind(key);
    if (found == recent.constEnd()) {
        if (recent.size() >= kKept)
            recent.clear();
        found = recent.insert(key, Tell(text, style, widthMm));
    }
    return *found;
}

// One page's content stream. Its coordinates are the report's dots from the page's top-left
// corner (the matrix at its start maps them to points from the bottom-left one), so that it draws
// with the numbers the painter draws with.
class PageContent {
public:
    // `alphas` gathers the graphics states of the transparencies the pages use.
    PageContent(PdfFontEmbedding* fonts, PdfImages* images, QMap<QByteArray, QByteArray>* alphas, double heightPoints)
        : fonts_(fonts), images_(images), alphas_(alphas)
    {
        out_.reserve(32 * 1024);
        out_ += "0.06 0 0 -0.06 0 ";
        AppendPdfNumber(out_, heightPoints);
        out_ += " cm 2 J 2 j\n";  // square caps, bevelled joins: the painter's pen
    }

    Result Item(const PreparedItem& item, QString* error);
    QByteArray& Bytes() { return out_; }

private:
    void Number(double v, int decimals = 2)
    {
        AppendPdfNumber(out_, v, decimals);
        out_ += ' ';
    }
    void Colour(const QColor& c, const char* op)
    {
        Number(c.redF(), 3);
        Number(c.greenF(), 3);
        Number(c.blueF(), 3);
        out_ += op;
        out_ += '\n';
    }
    // A colour's transparency: a graphics state of its own ("/Fa128 gs" for a fill, "/Sa128 gs"
    // for a stroke, by the alpha from 0 to 255).
    void Alpha(int alpha, const char* kind, const char* key)
    {
        const QByteArray name = kind + QByteArray::number(alpha);
        if (!alphas_->contains(name)) {
            QByteArray state = "<<";
            state += key;
            state += ' ';
            AppendPdfNumber(state, alpha / 255.0, 3);
            alphas_->insert(name, state + ">>");
        }
        out_ += '/' + name + " gs\n";
    }
    void FillColour(const QColor& c)
    {
        if (c.rgba() == fill_)
            return;
        if (c.rgb() != (fill_ | 0xFF000000))
            Colour(c, "rg");
        if (c.alpha() != qAlpha(fill_))
            Alpha(c.alpha(), "Fa", "/ca");
        fill_ = c.rgba();
    }
    void Pen(const QColor& c, double width, int cap = 2)
    {
        if (c.rgba() != stroke_) {
            if (c.rgb() != (stroke_ | 0xFF000000))
                Colour(c, "RG");
            if (c.alpha() != qAlpha(stroke_))
                Alpha(c.alpha(), "Sa", "/CA");
            stroke_ = c.rgba();
        }
        if (width != width_) {
            width_ = width;
            Number(width);
            out_ += "w\n";
        }
        if (cap != cap_) {
            cap_ = cap;
            out_ += QByteArray::number(cap) + " J\n";
        }
    }
    void Line(const QPointF& a, const QPointF& b)
    {
        Number(a.x());
        Number(a.y());
        out_ += "m ";
        Number(b.x());
        Number(b.y());
        out_ += "l S\n";
    }
    void Rect(const QRectF& r, const char* op)
    {
        Number(r.x());
        Number(r.y());
        Number(r.width());
        Number(r.height());
        out_ += "re ";
        out_ += op;
        out_ += '\n';
    }
    void Frame(const QRectF& r, const PreparedItem& item);
    Result Text(const QRectF& box, const QString& text, const TextStyle& style,
                std::shared_ptr<const QTextLayout> shaped, QString* error);
    // A text the layout told the lines of (ReportLineFit), drawn from its characters' glyphs;
    // false when it is to be shaped.
    bool Told(const QRectF& box, const QString& text, const TextStyle& style, Result* result, QString* error);
    // `text` is the line's text.
    Result Glyphs(const QList<QGlyphRun>& runs, const QString& text, const QPointF& origin, QString* error);
    Result Picture(const QRectF& r, const PreparedItem& item, QString* error);

    PdfFontEmbedding* fonts_;
    PdfImages* images_;
    QMap<QByteArray, QByteArray>* alphas_;
    QByteArray out_;
    // The glyphs of the line being drawn, with their fonts and codes.
    struct Drawn {
        PdfFontEmbedding::Font* font;
        quint16 code;
        quint32 glyph;
    };
    QList<Drawn> drawn_;
    // The graphics state as the stream has set it (nothing set yet at the start).
    QRgb fill_ = 0xFF000000, stroke_ = 0xFF000000;
    double width_ = 1;
    int cap_ = 2;
};

void PageContent::Frame(const QRectF& r, const PreparedItem& item)
{
    if (!item.frame.any() || item.frameWidth <= 0)
        return;
    Pen(item.frameColor, Dots(item.frameWidth));
    if (item.frame.top)
        Line(r.topLeft(), r.topRight());
    if (item.frame.bottom)
        Line(r.bottomLeft(), r.bottomRight());
    if (item.frame.left)
        Line(r.topLeft(), r.bottomLeft());
    if (item.frame.right)
        Line(r.topRight(), r.bottomRight());
}

Result PageContent::Item(const PreparedItem& item, QString* error)
{
    const QRectF r(Dots(item.rect.left()), Dots(item.rect.top()), Dots(item.rect.width()), Dots(item.rect.height()));
    switch (item.kind) {
    case ObjectKind::Line:
        Pen(item.frameColor, Dots(item.frameWidth));
        Line(r.topLeft(), r.bottomRight());
        break;
    case ObjectKind::Rect:
    case ObjectKind::Text:
        if (item.fill.isValid()) {
            FillColour(item.fill);
            Rect(r, "f");
        }
        if (item.kind == ObjectKind::Text && !item.text.isEmpty()) {
            Result result = Result::Written;
            if (!item.told || !Told(r, item.text, item.style, &result, error))
                result = Text(r, item.text, item.style, item.shaped, error);
            if (result != Result::Written)
                return result;
        }
        Frame(r, item);
        break;
    case ObjectKind::Picture: {
        const Result result = Picture(r, item, error);
        if (result != Result::Written)
            return result;
        Frame(r, item);
        break;
    }
    }
    return Result::Written;
}

Result PageContent::Text(const QRectF& box, const QString& text, const TextStyle& style,
                         std::shared_ptr<const QTextLayout> shaped, QString* error)
{
    const ReportTextBox::Placement placed = ReportTextBox::Place(box, text, style, std::move(shaped));
    FillColour(style.color);
    const QList<QList<QGlyphRun>> lines = LinesOf(placed.layout);
    for (int i = 0; i < placed.lines; ++i) {
        const QTextLine line = placed.layout->lineAt(i);
        const Result result =
            Glyphs(lines[i], placed.layout->text().mid(line.textStart(), line.textLength()), placed.origin, error);
        if (result != Result::Written)
            return result;
    }
    return Result::Written;
}

bool PageContent::Told(const QRectF& box, const QString& text, const TextStyle& style, Result* result, QString* error)
{
    const ToldLines& told = TellOnce(text, style, box.width() / ReportTextBox::kDotsPerMm);
    const qsizetype lines = told.starts.size();
    if (lines == 0)
        return false;
    // placed in its box as the lines of a layout are: those that end below it are left out (the
    // first one is always drawn)
    double height = 0, limit = 0;
    for (qsizetype i = 0; i < lines; ++i)
        height += told.lineDots;
    const QPointF origin = ReportTextBox::LinesOrigin(box, style, height, &limit);
    FillColour(style.color);
    double y = 0;  // the line's top, from the first one's
    for (qsizetype line = 0; line < lines; y += told.lineDots, ++line) {
        if (line > 0 && origin.y() + y + told.lineDots > limit)
            break;
        const qsizetype from = told.starts[line], to = line + 1 < lines ? told.starts[line + 1] : text.size();
        *result = Glyphs({told.runs[line]}, text.mid(from, to - from), origin, error);
        if (*result != Result::Written)
            return true;
    }
    return true;
}

// The glyphs of one line, each run in its font: a text matrix at the run's first glyph, then the
// codes, each displaced by what its position differs from the advance the font's widths give.
Result PageContent::Glyphs(const QList<QGlyphRun>& runs, const QString& text, const QPointF& origin, QString* error)
{
    QList<Drawn>& drawn = drawn_;
    drawn.clear();
    bool untold = false;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.isEmpty())
            continue;
        const QRawFont raw = run.rawFont();
        PdfFontEmbedding::Font* font = fonts_->FontOf(raw);
        if (!font) {
            *error = QStringLiteral("La fuente %1 no tiene contornos TrueType").arg(raw.familyName());
            return Result::FaceNotEmbedded;
        }
        const double size = raw.pixelSize();
        out_ += "BT ";
        out_ += PdfFontEmbedding::Name(font);
        out_ += ' ';
        Number(size);
        out_ += "Tf\n";
        double penX = 0, baseline = 0;
        for (qsizetype k = 0; k < glyphs.size(); ++k) {
            const double x = origin.x() + positions[k].x(), y = origin.y() + positions[k].y();
            const quint16 code = PdfFontEmbedding::Code(font, glyphs[k]);
            drawn.append({font, code, glyphs[k]});
            untold = untold || !PdfFontEmbedding::HasText(font, code);
            if (k == 0 || std::abs(y - baseline) > 0.01) {
                if (k > 0)
                    out_ += ")]TJ\n";
                out_ += "1 0 0 -1 ";
                Number(x);
                Number(y);
                out_ += "Tm[(";
                penX = x;
                baseline = y;
            } else {
                // In whole thousandths of the size: a glyph stands within half of one (a tenth of
                // a dot at 16 points) of where the layout put it, and the pen follows the glyphs
                // as drawn, so that nothing adds up along a line.
                const double adjust = double(qRound64((penX - x) * 1000.0 / size));
                if (adjust != 0) {
                    out_ += ')';
                    AppendPdfNumber(out_, adjust, 0);
                    out_ += '(';
                    penX -= adjust * size / 1000.0;
                }
            }
            // The code's two bytes in a literal string, the bytes a string cannot hold as they are
            // escaped (a carriage return would be read as a line end).
            for (const char byte : {char(code >> 8), char(code & 0xFF)}) {
                if (byte == '(' || byte == ')' || byte == '\\')
                    out_.append('\\').append(byte);
                else if (byte == '\r')
                    out_.append("\\r");
                else
                    out_.append(byte);
            }
            penX += PdfFontEmbedding::Width(font, code) * size / 1000.0;
        }
        out_ += ")]TJ ET\n";
        if (run.underline()) {
            // As the painter underlines: below the baseline by the face's offset, within its descent.
            double offset = std::ceil(raw.underlinePosition()) + 0.5;
            if (raw.underlinePosition() <= raw.descent())
                offset = qMin(offset, raw.descent() - 0.5);
            const double y = origin.y() + positions.first().y() + offset;
            Pen(QColor::fromRgba(fill_), raw.lineThickness(), 0);
            Line(QPointF(std::floor(origin.x() + positions.first().x()), y), QPointF(std::floor(penX), y));
        }
    }
    // A glyph the face maps no character to (a ligature, a contextual form) shows the characters
    // between those of the glyphs around it.
    if (untold) {
        qsizetype at = 0;
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            const QString known = PdfFontEmbedding::TextOf(drawn[k].font, drawn[k].glyph);
            if (!known.isEmpty()) {
                const qsizetype found = text.indexOf(known, at);
                if (found >= 0)
                    at = found + known.size();
                continue;
            }
            qsizetype end = text.size();
            for (qsizetype n = k + 1; n < drawn.size(); ++n) {
                const QString next = PdfFontEmbedding::TextOf(drawn[n].font, drawn[n].glyph);
                if (!next.isEmpty()) {
                    const qsizetype found = text.indexOf(next, at + 1);
                    end = found >= 0 ? found : qMin(text.size(), at + 1);
                    break;
                }
            }
            if (end > at) {
                QString shown = text.mid(at, end - at);
                shown.remove(QChar::LineSeparator);
                if (!shown.isEmpty())
                    PdfFontEmbedding::SetText(drawn[k].font, drawn[k].code, shown);
                at = end;
            }
        }
    }
    return Result::Written;
}

Result PageContent::Picture(const QRectF& r, const PreparedItem& item, QString* error)
{
    if (item.image.isNull()) {
        Pen(Qt::lightGray, Dots(0.2));
        Rect(r, "S");
        return Text(r, ReportTextBox::MissingPictureText(), ReportTextBox::MissingPictureStyle(item.style), nullptr,
                    error);
    }
    const QByteArray name = images_->NameOf(item.image, item.jpeg);
    if (name.isEmpty()) {
        *error = QStringLiteral("No se puede comprimir una imagen");
        return Result::Failed;
    }
    // A picture is drawn whole, whatever the transparency of the fill before it.
    if (qAlpha(fill_) != 255) {
        Alpha(255, "Fa", "/ca");
        fill_ |= 0xFF000000;
    }
    // The image's unit square, its first row at the top.
    const QRectF t = ReportTextBox::PictureTarget(r, item.image.size());
    out_ += "q ";
    Number(t.width());
    out_ += "0 0 ";
    Number(-t.height());
    Number(t.left());
    Number(t.bottom());
    out_ += "cm " + name + " Do Q\n";
    return Result::Written;
}

QByteArray Date(const QDateTime& when)
{
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
}

}  // namespace

Result Write(const PreparedReport& report, const QString& title, QByteArray* pdf, QString* error)
{
    PdfWriter writer;
    PdfFontEmbedding fonts;
    PdfImages images(&writer);
    const int catalog = writer.Reserve(), pageTree = writer.Reserve(), info = writer.Reserve(),
              resources = writer.Reserve();
    // The page in whole points, as a paged device makes it.
    const QSize points = QPageSize(QSizeF(report.width, report.height), QPageSize::Millimeter).sizePoints();
    const QByteArray mediaBox =
        "/MediaBox[0 0 " + QByteArray::number(points.width()) + ' ' + QByteArray::number(points.height()) + ']';
    QByteArray kids;
    QMap<QByteArray, QByteArray> alphas;
    for (const PreparedPage& page : report.pages) {
        PageContent content(&fonts, &images, &alphas, points.height());
        for (const PreparedItem& item : page.items) {
            const Result result = content.Item(item, error);
            if (result != Result::Written)
                return result;
        }
        const int stream = writer.Reserve(), number = writer.Reserve();
        writer.Stream(stream, {}, content.Bytes());
        writer.Object(number, "<</Type/Page/Parent " + QByteArray::number(pageTree) + " 0 R" + mediaBox +
                                  "/Resources " + QByteArray::number(resources) + " 0 R/Contents " +
                                  QByteArray::number(stream) + " 0 R>>");
        kids += QByteArray::number(number) + " 0 R ";
    }
    QByteArray fontResources;
    if (!fonts.Write(&writer, &fontResources, error))
        return Result::FaceNotEmbedded;
    QByteArray states;
    for (auto it = alphas.cbegin(); it != alphas.cend(); ++it)
        states += '/' + it.key() + it.value();
    writer.Object(resources, "<</ProcSet[/PDF/Text/ImageB/ImageC]/Font<<" + fontResources + ">>/XObject<<" +
                                 images.Resources() + ">>/ExtGState<<" + states + ">>>>");
    kids.chop(1);
    writer.Object(pageTree, "<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(report.pages.size()) + ">>");
    writer.Object(catalog, "<</Type/Catalog/Pages " + QByteArray::number(pageTree) + " 0 R>>");
    writer.Object(info, "<</Title " + PdfWriter::Text(title) + "/Creator (TALMIRA)/CreationDate " +
                            Date(QDateTime::currentDateTimeUtc()) + ">>");
    if (!writer.Finish(catalog, info, pdf)) {
        *error = QStringLiteral("No se puede comprimir el contenido del PDF");
        return Result::Failed;
    }
    return Result::Written;
}

}  // namespace PdfExport
