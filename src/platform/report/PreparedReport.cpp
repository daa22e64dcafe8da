/*
 * Paints prepared pages on a screen image, a printer or a PDF, and measures the texts that go on
 * them. Items are placed in millimetres and converted to dots, and paintPage scales those dots to
 * the device, so the same layout serves each resolution. Text goes through ReportTextBox: Height
 * lays it out or finds it in the thread's store, Place decides where it starts and how many lines
 * fit, and DrawText draws those. exportPdf asks PdfExport for the file first and paints through Qt
 * only when a face cannot be embedded.
 */
#include "platform/report/PreparedReport.h"

#include "platform/report/PdfExport.h"
#include "platform/report/ReportFonts.h"

#include "platform/kit/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QThread>

namespace {

// Fonts get pixel sizes in dots so that text keeps its physical size on any device (screen,
// printer, PDF).
using ReportTextBox::Dots;
using ReportTextBox::kDotsPerInch;
using ReportTextBox::kDotsPerMm;

// What this thread has made for texts: one font a style (a font made once keeps the face it
// resolved to, where a new one would look it up again for every text) and the texts laid out
// lately (a text layout is not to be shared between threads). The thread of the application lets
// them go when the application ends, while the fonts they hold can still be released.
struct ThreadTexts {
    struct Laid {
        double height = 0;
        std::shared_ptr<const QTextLayout> layout;
    };
    QHash<QPair<QString, int>, QFont> fonts;
    QHash<ReportTextBox::TextKey, Laid> texts;
};

void ForgetThreadTexts();

ThreadTexts& Texts()
{
    thread_local ThreadTexts texts;
    thread_local bool watched = false;
    // Registration fails on other threads and before the application exists, so it is tried again
    // at each call until it succeeds once.
    watched = watched || ReportTextBox::ForgetWhenTheApplicationEnds(ForgetThreadTexts);
    return texts;
}

// Clears the store of the thread that calls it, which is why only the application's thread
// registers it.
void ForgetThreadTexts()
{
    Texts().texts.clear();
    Texts().fonts.clear();
}

QFont MakeFont(const TextStyle& style)
{
    // Qt refuses a pixel size of zero, so a tiny font still gets 1.
    const int pixels = qMax(1, qRound(style.fontSize * kDotsPerInch / 72.0));
    QHash<QPair<QString, int>, QFont>& made = Texts().fonts;
    // The low three bits hold the style flags: 40 pixels, bold and underlined, give 40 * 8 + 1 + 4
    // = 325. Point sizes that round to the same pixels share one font.
    const QPair<QString, int> key{style.fontFamily, pixels * 8 + (style.bold ? 1 : 0) + (style.italic ? 2 : 0) +
                                                        (style.underline ? 4 : 0)};
    auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    QFont font(style.fontFamily);
    font.setPixelSize(pixels);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Without hinting the glyph advances stay in proportion, so lines measured in dots still fit
    // after the painter is scaled.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::SansSerif);
    return *made.insert(key, ReportFonts::ForPrinting(font));
}

// A QTextLayout breaks its lines at the Unicode line separator, not at '\n'. Removing '\r' first
// makes "\r\n" a single break.
QString LayoutText(const QString& text)
{
    QString t = text;
    t.remove('\r');
    t.replace('\n', QChar::LineSeparator);
    return t;
}

// Lays out `text` at `widthDots`; returns the height in dots.
double Layout(QTextLayout* layout, const TextStyle& style, double widthDots)
{
    QTextOption option;
    option.setAlignment(style.hAlign);
    // A word wider than the box is broken inside; without wrapping only the separators of
    // LayoutText end a line.
    option.setWrapMode(style.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    // Keeps the shaped glyphs after endLayout, so that the lines can be drawn later without
    // shaping the text again.
    layout->setCacheEnabled(true);
    double y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        // Padding wider than the box would give a negative width.
        line.setLineWidth(qMax(1.0, widthDots));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return y;
}

// Gives the same height as Layout, whose lines are stacked from 0, for a layout that arrives
// without its height.
double LaidOutHeight(const QTextLayout& layout)
{
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

void DrawText(QPainter* p, const QRectF& box, const QString& text, const TextStyle& style,
              std::shared_ptr<const QTextLayout> shaped = nullptr)
{
    const ReportTextBox::Placement placed = ReportTextBox::Place(box, text, style, std::move(shaped));
    // The layout carries no colour of its own; the lines take that of the pen, so one layout
    // serves texts of different colours.
    p->setPen(style.color);
    for (int i = 0; i < placed.lines; ++i)
        placed.layout->lineAt(i).draw(p, placed.origin);
}

void DrawFrame(QPainter* p, const QRectF& r, const PreparedItem& item)
{
    if (!item.frame.any() || item.frameWidth <= 0)
        return;
    QPen pen(item.frameColor, Dots(item.frameWidth));
    // Each side is a line of its own, and the square caps reach half a pen width past its ends to
    // fill the corners.
    pen.setCapStyle(Qt::SquareCap);
    p->setPen(pen);
    if (item.frame.top)
        p->drawLine(r.topLeft(), r.topRight());
    if (item.frame.bottom)
        p->drawLine(r.bottomLeft(), r.bottomRight());
    if (item.frame.left)
        p->drawLine(r.topLeft(), r.bottomLeft());
    if (item.frame.right)
        p->drawLine(r.topRight(), r.bottomRight());
}

void DrawPicture(QPainter* p, const QRectF& r, const PreparedItem& item)
{
    if (item.image.isNull()) {
        p->setPen(QPen(Qt::lightGray, Dots(0.2)));
        p->drawRect(r);
        DrawText(p, r, ReportTextBox::MissingPictureText(), ReportTextBox::MissingPictureStyle(item.style));
        return;
    }
    // This hint stays on the painter until paintPage restores it.
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(ReportTextBox::PictureTarget(r, item.image.size()), item.image);
}

}  // namespace

ReportTextBox::Placement ReportTextBox::Place(const QRectF& box, const QString& text, const TextStyle& style,
                                              std::shared_ptr<const QTextLayout> shaped)
{
    Placement placed;
    // A layout handed in is used as it is, so it must have been made for this text, style and box
    // width.
    if (!shaped)
        Height(text, style, box.width() / kDotsPerMm, &shaped);
    placed.layout = std::move(shaped);
    const QTextLayout& layout = *placed.layout;
    double limit = 0;
    placed.origin = LinesOrigin(box, style, LaidOutHeight(layout), &limit);
    const double y = placed.origin.y();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // The first line is kept even when the box is too low for it. With lines of 40 dots from y
        // = 0 and a limit of 100, the third would end at 120, so two are drawn.
        if (i > 0 && y + line.y() + line.height() > limit)
            break;
        placed.lines = i + 1;
    }
    return placed;
}

// Finds the top left corner of the lines and the lowest point they may reach. The horizontal
// alignment is not applied here, as the layout already holds it.
QPointF ReportTextBox::LinesOrigin(const QRectF& box, const TextStyle& style, double height, double* limit)
{
    const double pad = Dots(style.padding);
    // The padding counts in full at the sides and by half above and below, the same sum
    // MeasureHeight adds.
    const QRectF inner = box.adjusted(pad, pad * 0.5, -pad, -pad * 0.5);
    double y = inner.top();
    // A text higher than the box starts at the top whatever its alignment. In a box of 20 mm with
    // padding 1 the inner height is 19, so 9 mm of text centred starts at 0.5 + 5 = 5.5 mm.
    if (height < inner.height()) {
        if (style.vAlign & Qt::AlignVCenter)
            y += (inner.height() - height) / 2;
        else if (style.vAlign & Qt::AlignBottom)
            y += inner.height() - height;
    }
    *limit = inner.bottom() + Dots(0.3);
    return QPointF(inner.left(), y);
}

QRectF ReportTextBox::PictureTarget(const QRectF& box, const QSizeF& picture)
{
    QSizeF size = picture;
    // Fits the picture whole inside the box, enlarging it if need be: a square one in a box of 40
    // by 20 becomes 20 by 20 with 10 free on either side.
    size.scale(box.size(), Qt::KeepAspectRatio);
    return QRectF(box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
                  size.width(), size.height());
}

QString ReportTextBox::MissingPictureText()
{
    return QStringLiteral("Imagen no disponible");
}

TextStyle ReportTextBox::MissingPictureStyle(const TextStyle& style)
{
    TextStyle missing = style;
    missing.hAlign = Qt::AlignHCenter;
    missing.vAlign = Qt::AlignVCenter;
    missing.color = Qt::gray;
    return missing;
}

// Lays the text out anew at each call; Height is the way through the store. The result is in
// millimetres with the vertical padding included: 8 mm of lines with padding 1 give 9.
double ReportTextBox::MeasureHeight(const QString& text, const TextStyle& style, double widthMm,
                                    std::shared_ptr<const QTextLayout>* shaped)
{
    const double pad = Dots(style.padding);
    auto layout = std::make_shared<QTextLayout>(LayoutText(text), MakeFont(style));
    // The width the drawing gives it: the box less its padding on both sides.
    const QRectF box(0, 0, Dots(widthMm), 1);
    const double h = Layout(layout.get(), style, box.adjusted(pad, 0, -pad, 0).width());
    if (shaped)
        *shaped = std::move(layout);
    return (h + pad) / kDotsPerMm;
}

// Each successful call adds another registration, so the caller has to remember that it succeeded,
// as Texts does.
bool ReportTextBox::ForgetWhenTheApplicationEnds(void (*forget)())
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return false;
    qAddPostRoutine(forget);
    return true;
}

size_t ReportTextBox::qHash(const TextKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.family, key.widthMm, key.fontSize, key.padding, key.hAlign, key.bold,
                      key.italic, key.underline, key.wordWrap);
}

// Unlike MeasureHeight it writes `shaped` without testing it, so the pointer must not be null.
double ReportTextBox::Height(const QString& text, const TextStyle& style, double widthMm,
                             std::shared_ptr<const QTextLayout>* shaped)
{
    // A long report of texts each its own starts the list again now and then.
    constexpr qsizetype kKept = 4096;
    QHash<TextKey, ThreadTexts::Laid>& recent = Texts().texts;
    // The key holds what changes the lines. Colour and vertical alignment are left out because
    // they apply at drawing; a new setting that affects the layout must be added, or a text would
    // get the layout of another style.
    const TextKey key{text,       style.fontFamily, widthMm,         style.fontSize, style.padding, int(style.hAlign),
                      style.bold, style.italic,     style.underline, style.wordWrap};
    auto found = recent.constFind(key);
    if (found == recent.constEnd()) {
        // The whole store is emptied before the insertion, so `found` stays valid. Layouts still
        // held elsewhere survive through their shared pointers.
        if (recent.size() >= kKept)
            recent.clear();
        ThreadTexts::Laid laid;
        laid.height = MeasureHeight(text, style, widthMm, &laid.layout);
        found = recent.insert(key, laid);
    }
    *shaped = found->layout;
    return found->height;
}

void PreparedReport::paintPage(int index, QPainter* p, double dpiX, double dpiY) const
{
    if (index < 0 || index >= pages.size())
        return;
    p->save();
    // From here one unit is one dot of the layout: a device with twice kDotsPerInch gets a factor
    // of 2.
    p->scale(dpiX / kDotsPerInch, dpiY / kDotsPerInch);
    p->setRenderHint(QPainter::Antialiasing, true);
    p->setRenderHint(QPainter::TextAntialiasing, true);
    for (const PreparedItem& item : pages[index].items) {
        const QRectF r(Dots(item.rect.left()), Dots(item.rect.top()), Dots(item.rect.width()),
                       Dots(item.rect.height()));
        switch (item.kind) {
        case ObjectKind::Line:
            p->setPen(QPen(item.frameColor, Dots(item.frameWidth)));
            // The rectangle's diagonal is the line, so a height of zero gives a horizontal one.
            p->drawLine(r.topLeft(), r.bottomRight());
            break;
        case ObjectKind::Rect:
        case ObjectKind::Text:
            // The order is fill, text, frame: a later fill would cover the text, and the frame
            // stays on top of both.
            if (item.fill.isValid())
                p->fillRect(r, item.fill);
            if (item.kind == ObjectKind::Text && !item.text.isEmpty())
                DrawText(p, r, item.text, item.style, item.shaped);
            DrawFrame(p, r, item);
            break;
        case ObjectKind::Picture:
            DrawPicture(p, r, item);
            DrawFrame(p, r, item);
            break;
        }
    }
    p->restore();
}

QImage PreparedReport::renderPage(int index, double dpi) const
{
    // Rounded up so that the page's edge is not cut: 210 mm at 96 dpi is 793.7, hence 794 pixels.
    const QSize size(qCeil(width / 25.4 * dpi), qCeil(height / 25.4 * dpi));
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds undefined pixels, and the items need not cover the page.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(index, &painter, dpi, dpi);
    return image;
}

bool PreparedReport::paintAll(QPagedPaintDevice* device, QString* error) const
{
    QPainter painter;
    if (!painter.begin(device)) {
        if (error)
            *error = QStringLiteral("No se puede iniciar la impresión del reporte");
        return false;
    }
    const double dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    for (int i = 0; i < pages.size(); ++i) {
        // Starting the painter already opens the first page, so a new one is asked for only from
        // the second on.
        if (i > 0 && !device->newPage()) {
            if (error)
                *error = QStringLiteral("No se puede agregar la página %1").arg(i + 1);
            return false;
        }
        paintPage(i, &painter, dpiX, dpiY);
    }
    return painter.end();
}

bool PreparedReport::exportPdf(const QString& path, QString* error) const
{
    if (pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("El reporte no tiene páginas");
        return false;
    }
    // Made in memory and written whole: a failed export never leaves half a PDF behind.
    const QString documentTitle = title.isEmpty() ? QFileInfo(path).completeBaseName() : title;
    QByteArray pdf;
    QString failure;
    switch (PdfExport::Write(*this, documentTitle, &pdf, &failure)) {
    case PdfExport::Result::Written:
        break;
    case PdfExport::Result::Failed:
        if (error)
            *error = QStringLiteral("No se puede crear el archivo PDF %1: %2").arg(path, failure);
        return false;
    case PdfExport::Result::FaceNotEmbedded: {
        // A face that cannot be embedded: the pages are painted through Qt's PDF writer.
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        {
            // The inner block destroys the writer before the buffer is read. Its zero margins put
            // the origin of the items at the corner of the sheet.
            QPdfWriter writer(&file);
            writer.setResolution(int(kDotsPerInch));
            writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            writer.setTitle(documentTitle);
            writer.setCreator(QStringLiteral("TALMIRA"));
            // paintAll has already set the error, and nothing has been written to `path` yet.
            if (!paintAll(&writer, error))
                return false;
        }
        pdf = file.data();
        break;
    }
    }
    if (!WriteFileWhole(path, pdf, &failure, FileSync::WholeOnly)) {
        if (error)
            *error = QStringLiteral("No se puede escribir el archivo PDF %1: %2").arg(path, failure);
        return false;
    }
    return true;
}

const PreparedItem* PreparedReport::itemAt(int index, const QPointF& mm) const
{
    if (index < 0 || index >= pages.size())
        return nullptr;
    const QList<PreparedItem>& items = pages[index].items;
    // Runs backwards because later items are painted over earlier ones, so the topmost wins. The
    // pointer leads into `pages` and holds only while that list is unchanged.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (items[i].kind != ObjectKind::Line && items[i].rect.contains(mm))
            return &items[i];
    return nullptr;
}

QStringList PreparedReport::pageTexts(int index) const
{
    QStringList texts;
    // An index out of range gives an empty list; otherwise the texts come in painting order, empty
    // ones included.
    if (index >= 0 && index < pages.size())
        for (const PreparedItem& item : pages[index].items)
            if (item.kind == ObjectKind::Text)
                texts << item.text;
    return texts;
}
