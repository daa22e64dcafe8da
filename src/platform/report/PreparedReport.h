#pragma once
// A laid-out report: pages holding positioned texts, pictures, lines and boxes. The same pages
// paint the preview, the printer and the PDF, so what is seen is what is printed.
#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>

#include <memory>

class QPainter;
class QPagedPaintDevice;
class QTextLayout;

struct PreparedItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;  // mm from the page's top-left corner
    QString text;
    TextStyle style;
    FrameSides frame;
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    QColor fill;
    QImage image;        // Picture; null when the file could not be read
    QByteArray jpeg;     // Picture: the file it was read from, when that is a JPEG
    int sourceLine = 0;  // line of the template that made it (designer)
    // The text as the layout shaped and broke it into lines for the item's width, kept so that
    // drawing does not shape it again; null when it was not measured.
    std::shared_ptr<const QTextLayout> shaped;
    // The layout told its lines without shaping it (ReportLineFit): it is drawn from its
    // characters' glyphs where they tell how (the PDF), else shaped then.
    bool told = false;
};

struct PreparedPage {
    QList<PreparedItem> items;
};

struct PreparedReport {
    QString title;
    double width = 215.9, height = 279.4;  // mm
    QList<PreparedPage> pages;

    int pageCount() const { return int(pages.size()); }
    // Paints one page on a painter whose device has the given resolution (dots per inch).
    void paintPage(int index, QPainter* painter, double dpiX, double dpiY) const;
    QImage renderPage(int index, double dpi) const;
    // Paints every page on a paged device (PDF writer, printer) that is already set up.
    bool paintAll(QPagedPaintDevice* device, QString* error) const;
    // Writes the PDF of every page (PdfExport), made in memory and written whole.
    bool exportPdf(const QString& path, QString* error) const;
    // All the texts of a page, in layout order (tests, search).
    QStringList pageTexts(int index) const;
    // The topmost item at a point (mm) of a page, or nullptr.
    const PreparedItem* itemAt(int index, const QPointF& mm) const;
};

// Text measurement and drawing shared by the layout, the painter and the PDF, so all wrap alike.
// Layout and drawing work in "dots" of 1/1200 inch.
namespace ReportTextBox {
constexpr double kDotsPerInch = 1200.0;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;
inline double Dots(double mm)
{
    return mm * kDotsPerMm;
}

// How a text is drawn in a box (in dots): its laid-out lines (`shaped` when given, else laid out
// here for the box), the point they are drawn from, and how many of them fit the box (the first
// one is always drawn).
struct Placement {
    std::shared_ptr<const QTextLayout> layout;
    QPointF origin;
    int lines = 0;
};
Placement Place(const QRectF& box, const QString& text, const TextStyle& style,
                std::shared_ptr<const QTextLayout> shaped = nullptr);
// Where lines `height` dots high in all are drawn from in a box, and (`limit`) how low a line may
// end: the lines that end below it are left out (the first one is always drawn).
QPointF LinesOrigin(const QRectF& box, const TextStyle& style, double height, double* limit);

// A picture keeps its proportions, centred in its box; a picture that could not be read shows
// a grey box with this text, in this style.
QRectF PictureTarget(const QRectF& box, const QSizeF& picture);
QString MissingPictureText();
TextStyle MissingPictureStyle(const TextStyle& style);

// Height in mm that `text` needs inside a box `widthMm` wide (padding included); `shaped`, when
// given, receives the laid-out text for drawing it in that box.
double MeasureHeight(const QString& text, const TextStyle& style, double widthMm,
                     std::shared_ptr<const QTextLayout>* shaped = nullptr);

// What the lines of a text depend on; colour and vertical alignment only move the drawing.
struct TextKey {
    QString text, family;
    double widthMm = 0, fontSize = 0, padding = 0;
    int hAlign = 0;
    bool bold = false, italic = false, underline = false, wordWrap = false;
    bool operator==(const TextKey&) const = default;
};
size_t qHash(const TextKey& key, size_t seed = 0);

// What a thread keeps for drawing texts holds fonts, to be let go while they can be: on the
// application's thread, `forget` is run when the application ends (true); elsewhere nothing is done
// (false), as the thread ends before the application.
bool ForgetWhenTheApplicationEnds(void (*forget)());

// MeasureHeight through the texts this thread laid out lately: the same text in the same style
// and width is shaped once and its lines shared by every item that shows it, in a report and
// from one report to the next (the captions of a template).
double Height(const QString& text, const TextStyle& style, double widthMm, std::shared_ptr<const QTextLayout>* shaped);
}  // namespace ReportTextBox
