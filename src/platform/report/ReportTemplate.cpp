#include "platform/report/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

struct PageSizeName {
    const char* name;
    double width, height;
};
constexpr PageSizeName kPageSizes[] = {
    {"Letter", 215.9, 279.4},
    {"Legal", 215.9, 355.6},
    {"A4", 210.0, 297.0},
    {"A5", 148.0, 210.0},
};

const QList<QPair<QString, BandType>>& BandTypes()
{
    static const QList<QPair<QString, BandType>> types = {
        {"ReportTitle", BandType::ReportTitle}, {"PageHeader", BandType::PageHeader}, {"Header", BandType::Header},
        {"MasterData", BandType::MasterData},   {"Footer", BandType::Footer},         {"Summary", BandType::Summary},
        {"PageFooter", BandType::PageFooter},
    };
    return types;
}

// The values a size may take (millimetres, or points for fontSize).
struct Range {
    double low, high;
};
constexpr Range kFontSize{1, 200};
constexpr Range kPageSide{10, 2000};
constexpr Range kMargin{0, 500};
constexpr Range kPosition{-2000, 2000};  // also a line's width and height, which may be negative
constexpr Range kBandHeight{0, 2000};
constexpr Range kThickness{0, 100};  // padding, frame and line widths

// Reads attributes with typed accessors and records the first malformed one.
class Attributes {
public:
    Attributes(const QXmlStreamAttributes& attrs, QString* error, qint64 line)
        : attrs_(attrs), error_(error), line_(line)
    {}

    bool has(const char* name) const { return attrs_.hasAttribute(QLatin1String(name)); }
    QString text(const char* name, const QString& def = {}) const
    {
        return has(name) ? attrs_.value(QLatin1String(name)).toString() : def;
    }
    // A number within [low, high]; "nan", "inf" or a size such as 1e300 is refused with the range,
    // so that layout never computes with a size it cannot hold.
    double number(const char* name, double def, const Range& range) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const double v = text(name).trimmed().toDouble(&ok);
        if (!ok) {
            fail(name, "se esperaba un número");
            return def;
        }
        // Written as a negated "inside the range" test because NaN fails both comparisons and is
        // therefore refused; testing v < low || v > high would let it through.
        if (!(v >= range.low && v <= range.high)) {
            fail(name, QStringLiteral("fuera de rango (de %1 a %2)").arg(range.low).arg(range.high));
            return def;
        }
        return v;
    }
    // Absent gives the default, but present and empty is an error, as is any word outside the two
    // lists.
    bool flag(const char* name, bool def) const
    {
        if (!has(name))
            return def;
        const QString v = text(name).trimmed().toLower();
        if (v == "true" || v == "1" || v == "yes")
            return true;
        if (v == "false" || v == "0" || v == "no")
            return false;
        fail(name, "se esperaba true o false");
        return def;
    }
    QColor color(const char* name, const QColor& def) const
    {
        if (!has(name))
            return def;
        const QString v = text(name).trimmed();
        // An empty value or "none" yields an invalid colour, which for a fill means transparent.
        // That differs from leaving the attribute out, which keeps the default.
        if (v.isEmpty() || v == "none")
            return QColor();
        QColor c = QColor::fromString(v);
        if (!c.isValid())
            fail(name, "color no válido");
        return c.isValid() ? c : def;
    }
    void fail(const char* name, const char* why) const { fail(name, QString::fromUtf8(why)); }
    void fail(const char* name, const QString& why) const
    {
        // Only the first problem is kept, so later reads on the same element can go on with
        // defaults without overwriting the message.
        if (error_->isEmpty())
            *error_ = QStringLiteral("línea %1: atributo \"%2\": %3").arg(line_).arg(QLatin1String(name), why);
    }

private:
    const QXmlStreamAttributes& attrs_;
    QString* error_;
    qint64 line_;
};

// The attributes each element accepts: a misspelt one is an error, not a silent default.
const QStringList kStyleAttributes = {"font",  "fontSize", "bold",    "italic", "underline",
                                      "color", "wrap",     "padding", "align",  "valign"};
const QStringList kObjectAttributes = {"left",       "top",           "width",  "height",  "frame",
                                       "frameWidth", "frameColor",    "fill",   "printIf", "format",
                                       "stretch",    "stretchToBand", "source", "file",    "lineWidth"};

// With styled set, the style names are accepted as well; pages use this for their default style
// and objects for their own. Names are compared case-sensitively, so "fontsize" is refused.
bool CheckAttributes(const QXmlStreamAttributes& attrs, const QStringList& known, bool styled, qint64 line,
                     QString* error)
{
    for (const QXmlStreamAttribute& attr : attrs) {
        const QString name = attr.name().toString();
        if (!known.contains(name) && !(styled && kStyleAttributes.contains(name))) {
            *error = QStringLiteral("línea %1: atributo desconocido \"%2\"").arg(line).arg(name);
            return false;
        }
    }
    return true;
}

void ReadStyle(const Attributes& a, TextStyle* s)
{
    s->fontFamily = a.text("font", s->fontFamily);
    s->fontSize = a.number("fontSize", s->fontSize, kFontSize);
    s->bold = a.flag("bold", s->bold);
    s->italic = a.flag("italic", s->italic);
    s->underline = a.flag("underline", s->underline);
    s->color = a.color("color", s->color);
    s->wordWrap = a.flag("wrap", s->wordWrap);
    s->padding = a.number("padding", s->padding, kThickness);
    if (a.has("align")) {
        const QString v = a.text("align").trimmed().toLower();
        if (v == "left")
            s->hAlign = Qt::AlignLeft;
        else if (v == "center")
            s->hAlign = Qt::AlignHCenter;
        else if (v == "right")
            s->hAlign = Qt::AlignRight;
        else if (v == "justify")
            s->hAlign = Qt::AlignJustify;
        else
            a.fail("align", "use left, center, right o justify");
    }
    if (a.has("valign")) {
        const QString v = a.text("valign").trimmed().toLower();
        if (v == "top")
            s->vAlign = Qt::AlignTop;
        else if (v == "center")
            s->vAlign = Qt::AlignVCenter;
        else if (v == "bottom")
            s->vAlign = Qt::AlignBottom;
        else
            a.fail("valign", "use top, center o bottom");
    }
}

void ReadFrame(const Attributes& a, ReportObject* o)
{
    if (a.has("frame")) {
        const QStringList sides = a.text("frame").toLower().split(QRegularExpression("[,| ]+"), Qt::SkipEmptyParts);
        for (const QString& side : sides) {
            if (side == "all")
                o->frame = {true, true, true, true};
            else if (side == "left")
                o->frame.left = true;
            else if (side == "top")
                o->frame.top = true;
            else if (side == "right")
                o->frame.right = true;
            else if (side == "bottom")
                o->frame.bottom = true;
            else if (side != "none")
                a.fail("frame", "use all, none, left, top, right o bottom");
        }
    }
    o->frameWidth = a.number("frameWidth", o->frameWidth, kThickness);
    o->frameColor = a.color("frameColor", o->frameColor);
    o->fill = a.color("fill", o->fill);
}

void ReadGeometry(const Attributes& a, ReportObject* o)
{
    o->left = a.number("left", 0, kPosition);
    o->top = a.number("top", 0, kPosition);
    o->width = a.number("width", 0, kPosition);
    o->height = a.number("height", 0, kPosition);
}

// The order matters: a named size comes first, explicit width and height override it, and
// orientation is applied to the outcome. A4 with landscape goes from 210 x 297 to 297 x 210.
// Returns false when the margins leave no printable area; malformed attributes are reported
// through the shared error text instead.
bool ReadPageSize(const Attributes& a, ReportPage* page)
{
    if (a.has("size")) {
        const QString name = a.text("size").trimmed();
        bool found = false;
        for (const PageSizeName& s : kPageSizes) {
            if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
                page->width = s.width;
                page->height = s.height;
                found = true;
            }
        }
        if (!found)
            a.fail("size", "use Letter, Legal, A4 o A5, o bien width y height");
    }
    page->width = a.number("width", page->width, kPageSide);
    page->height = a.number("height", page->height, kPageSide);
    // Swaps only when the page is taller than wide, so a page already given as 297 x 210 isn't
    // turned back to portrait.
    if (a.text("orientation").trimmed().toLower() == "landscape" && page->width < page->height)
        std::swap(page->width, page->height);
    // -1 lies outside the accepted range, so it can only mean that no usable margin was given. The
    // single sides are read afterwards and win: margin 15 with marginLeft 20 gives 20 on the left
    // and 15 on the other three.
    const double margin = a.number("margin", -1, kMargin);
    if (margin >= 0)
        page->marginLeft = page->marginTop = page->marginRight = page->marginBottom = margin;
    page->marginLeft = a.number("marginLeft", page->marginLeft, kMargin);
    page->marginTop = a.number("marginTop", page->marginTop, kMargin);
    page->marginRight = a.number("marginRight", page->marginRight, kMargin);
    page->marginBottom = a.number("marginBottom", page->marginBottom, kMargin);
    ReadStyle(a, &page->defaultStyle);
    // Letter with 110 mm on both left and right leaves 215.9 - 220 = -4.1 mm, which is refused.
    return page->printableWidth() > 0 && page->height - page->marginTop - page->marginBottom > 0;
}

}  // namespace

QString BandTypeName(BandType type)
{
    for (const auto& [name, t] : BandTypes())
        if (t == type)
            return name;
    return {};
}

bool ReportTemplate::Parse(const QByteArray& xml, ReportTemplate* out, QString* error)
{
    ReportTemplate result;
    QString err;
    QXmlStreamReader reader(xml);
    ReportPage* page = nullptr;
    ReportBand* band = nullptr;
    bool sawReport = false;

    while (!reader.atEnd() && err.isEmpty()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == u"band")
                band = nullptr;
            else if (reader.name() == u"page")
                page = nullptr;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const qint64 line = reader.lineNumber();
        const QXmlStreamAttributes attrs = reader.attributes();
        const Attributes a(attrs, &err, line);
        const QStringView tag = reader.name();
        if (!sawReport) {
            if (tag != u"report") {
                err = QStringLiteral("línea %1: el elemento raíz debe ser <report>").arg(line);
                break;
            }
            sawReport = true;
            result.name = a.text("name");
            continue;
        }
        static const QStringList pageAttributes = {"size",       "width",     "height",      "orientation", "margin",
                                                   "marginLeft", "marginTop", "marginRight", "marginBottom"};
        static const QStringList bandAttributes = {"type", "height", "dataset", "printIf"};
        if (tag == u"page" && !CheckAttributes(attrs, pageAttributes, true, line, &err))
            break;
        if (tag == u"band" && !CheckAttributes(attrs, bandAttributes, false, line, &err))
            break;
        if ((tag == u"text" || tag == u"picture" || tag == u"line" || tag == u"rect") &&
            !CheckAttributes(attrs, kObjectAttributes, true, line, &err))
            break;
        if (tag == u"variable" && !page) {
            static const QStringList variableAttributes = {"category", "name", "default"};
            if (!CheckAttributes(attrs, variableAttributes, false, line, &err))
                break;
            if (a.text("name").trimmed().isEmpty()) {
                err = QStringLiteral("línea %1: <variable> necesita el atributo name").arg(line);
                break;
            }
            result.variables.append({a.text("category"), a.text("name"), a.text("default")});
        } else if (tag == u"page" && !page) {
            result.pages.append(ReportPage());
            page = &result.pages.last();
            if (!ReadPageSize(a, page) && err.isEmpty())
                err = QStringLiteral("línea %1: tamaño de página no válido (los márgenes no dejan área imprimible)")
                          .arg(line);
        } else if (tag == u"band" && page && !band) {
            ReportBand b;
            b.sourceLine = int(line);
            const QString type = a.text("type").trimmed();
            bool known = false;
            for (const auto& [name, t] : BandTypes()) {
                if (type.compare(name, Qt::CaseInsensitive) == 0) {
                    b.type = t;
                    known = true;
                }
            }
            if (!known) {
                err = QStringLiteral("línea %1: tipo de banda desconocido \"%2\"").arg(line).arg(type);
                break;
            }
            b.height = a.number("height", 0, kBandHeight);
            b.dataset = a.text("dataset").trimmed();
            b.printIf = a.text("printIf");
            if (b.type == BandType::MasterData && b.dataset.isEmpty()) {
                err = QStringLiteral("línea %1: la banda MasterData necesita el atributo dataset").arg(line);
                break;
            }
            page->bands.append(b);
            band = &page->bands.last();
        } else if (band && (tag == u"text" || tag == u"picture" || tag == u"line" || tag == u"rect")) {
            ReportObject o;
            o.sourceLine = int(line);
            o.style = page->defaultStyle;
            ReadStyle(a, &o.style);
            ReadGeometry(a, &o);
            ReadFrame(a, &o);
            o.printIf = a.text("printIf");
            o.format = a.text("format");
            o.stretch = a.flag("stretch", false);
            o.stretchToBand = a.flag("stretchToBand", false);
            if (tag == u"text") {
                o.kind = ObjectKind::Text;
                o.text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            } else if (tag == u"picture") {
                o.kind = ObjectKind::Picture;
                o.source = a.text("source");
                o.file = a.text("file");
            } else if (tag == u"line") {
                o.kind = ObjectKind::Line;
                o.frameWidth = a.number("lineWidth", o.frameWidth, kThickness);
            } else {
                o.kind = ObjectKind::Rect;
            }
            band->objects.append(o);
        } else {
            err = QStringLiteral("línea %1: elemento <%2> fuera de lugar").arg(line).arg(tag.toString());
        }
    }
    if (err.isEmpty() && reader.hasError())
        err = QStringLiteral("línea %1: XML no válido: %2").arg(reader.lineNumber()).arg(reader.errorString());
    if (err.isEmpty() && !sawReport)
        err = QStringLiteral("la plantilla está vacía");
    if (err.isEmpty() && result.pages.isEmpty())
        err = QStringLiteral("la plantilla no tiene páginas");
    if (!err.isEmpty()) {
        if (error)
            *error = err;
        return false;
    }
    *out = result;
    return true;
}

bool ReportTemplate::Load(const QString& path, ReportTemplate* out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede abrir la plantilla %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray xml = file.readAll();
    // The templates read lately, by path with the text they were read from: a document prints
    // with the same template as the one before, and its text is what tells that it is the same.
    struct Read {
        QByteArray xml;
        ReportTemplate parsed;
    };
    static QMutex mutex;
    static QHash<QString, Read> read;
    {
        QMutexLocker lock(&mutex);
        const auto found = read.constFind(path);
        if (found != read.constEnd() && found->xml == xml) {
            *out = found->parsed;
            return true;
        }
    }
    QString err;
    if (!Parse(xml, out, &err)) {
        if (error)
            *error = QStringLiteral("Plantilla %1, %2").arg(QFileInfo(path).fileName(), err);
        return false;
    }
    out->folder = QFileInfo(path).absolutePath();
    if (out->name.isEmpty())
        out->name = QFileInfo(path).completeBaseName();
    QMutexLocker lock(&mutex);
    if (read.size() >= 64)
        read.clear();
    read.insert(path, {xml, *out});
    return true;
}
