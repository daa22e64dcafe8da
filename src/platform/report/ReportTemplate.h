#pragma once
// The in-memory form of a print template (.fr3): pages, bands and the objects placed on them.
// Geometry is in millimetres, relative to the band (objects) or to the page's printable area.
// The file format is documented in resources/plantillas/README.md.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

enum class BandType { ReportTitle, PageHeader, Header, MasterData, Footer, Summary, PageFooter };

enum class ObjectKind { Text, Picture, Line, Rect };

// Which sides of an object's box are framed.
struct FrameSides {
    bool left = false, top = false, right = false, bottom = false;
    bool any() const { return left || top || right || bottom; }
};

struct TextStyle {
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 8.0;  // points
    bool bold = false, italic = false, underline = false;
    QColor color = Qt::black;
    Qt::Alignment hAlign = Qt::AlignLeft;  // AlignLeft, AlignHCenter, AlignRight, AlignJustify
    Qt::Alignment vAlign = Qt::AlignTop;   // AlignTop, AlignVCenter, AlignBottom
    bool wordWrap = true;
    double padding = 0.6;  // mm inside the box
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    double left = 0, top = 0, width = 0, height = 0;  // Line: (left,top) to (left+width, top+height)
    QString text;                                     // Text: literal text mixed with [references]
    QString source;                                   // Picture: an expression giving a file path ([CCBB])
    QString file;                                     // Picture: a file of the template folder
    QString format;                                   // number or date format of the values referenced in the text
    QString printIf;  // printed only when this expression gives a non-empty, non-zero value
    TextStyle style;
    FrameSides frame;
    double frameWidth = 0.2;  // mm
    QColor frameColor = Qt::black;
    QColor fill;                 // invalid = transparent
    bool stretch = false;        // grows to fit its text
    bool stretchToBand = false;  // takes the band's final height
    int sourceLine = 0;          // line of the template file, for error texts
};

struct ReportBand {
    BandType type = BandType::MasterData;
    QString dataset;    // MasterData: the dataset it iterates
    double height = 0;  // mm
    QString printIf;    // printed only when this expression is non-empty and non-zero
    QList<ReportObject> objects;
    int sourceLine = 0;
};

struct ReportPage {
    double width = 215.9, height = 279.4;  // mm, Letter portrait by default
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    TextStyle defaultStyle;
    QList<ReportBand> bands;
    double printableWidth() const { return width - marginLeft - marginRight; }
};

// A variable the template declares: it may be referenced even when the application hands no
// value for it (optional data such as additional fields); it then prints its default.
struct DeclaredVariable {
    QString category, name, defaultValue;
};

struct ReportTemplate {
    QString name;
    QString folder;  // folder the template was loaded from (pictures)
    QList<DeclaredVariable> variables;
    QList<ReportPage> pages;

    // Parses template XML. On failure returns false with a message naming the line.
    static bool Parse(const QByteArray& xml, ReportTemplate* out, QString* error);
    static bool Load(const QString& path, ReportTemplate* out, QString* error);
};

QString BandTypeName(BandType type);
