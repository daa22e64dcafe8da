#include "foundation/ListPrintout.h"

#include "foundation/DialogSupport.h"
#include "foundation/PrintPreview.h"
#include "platform/kit/Decimal.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

ListPrintHandler& handler()
{
    static ListPrintHandler h;
    return h;
}

// Columns are aligned with blanks alone, so the pitch must be fixed; the style hint asks for
// another typewriter face where this one is not installed.
QFont courier(int points, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("COURIER NEW"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

const QColor kNavy(0, 0, 128);  // colour value 8388608

QString padRight(const QString& text, int width)
{
    // The last argument also cuts: at width 4, "AB" gains two blanks and "ABCDEF" becomes "ABCD".
    return text.leftJustified(width, u' ', true);
}

}  // namespace

QString ListValueText(const QVariant& value)
{
    if (IsNumberValue(value)) {
        QString text = Decimal::fromVariant(value).toString(Decimal::kPlaces);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text;
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                        : QStringLiteral("  /  /    ");
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    default:
        return value.toString();
    }
}

ListPrintout BuildListPrintout(const QVariantList& rows, const QStringList& headers, const QString& title)
{
    ListPrintout out;
    out.title = title;
    // The first row decides for the whole list, both whether the rows are plain values and how
    // many columns there are.
    const bool plain = !rows.isEmpty() && rows.first().typeId() != QMetaType::QVariantList;
    const int columns = rows.isEmpty() ? 0 : (plain ? 1 : int(rows.first().toList().size()));

    QList<int> widths(columns, 0);
    for (int c = 0; c < columns; ++c)
        widths[c] = int(headers.value(c).trimmed().size());
    for (const QVariant& row : rows) {
        const QVariantList values = plain ? QVariantList{row} : row.toList();
        // A row shorter than the first is accepted, and the surplus values of a longer one are
        // ignored.
        for (int c = 0; c < columns && c < values.size(); ++c)
            widths[c] = qMax(widths[c], int(ListValueText(values.at(c)).trimmed().size()));
    }

    QString header;
    for (int c = 0; c < columns; ++c)
        header += padRight(headers.value(c), widths[c]) + u' ';
    out.headerLine = header.trimmed();

    for (const QVariant& row : rows) {
        if (plain) {
            out.lines << ListValueText(row);
            continue;
        }
        const QVariantList values = row.toList();
        QString line;
        for (int c = 0; c < columns && c < values.size(); ++c) {
            const QVariant& v = values.at(c);
            const QChar type = ValueTypeLetter(v);
            if (type == u'C')
                line += padRight(v.toString(), widths[c]) + u' ';
            else if (type == u'N')
                line += ListValueText(v).trimmed().rightJustified(widths[c]) + u' ';
            else if (type == u'D')
                line += ListValueText(v) + u' ';
        }
        out.lines << line;
    }
    return out;
}

QList<QStringList> PaginateLines(const QStringList& lines, int linesPerPage)
{
    // A step of at least 1 keeps the loop below advancing. 130 lines at 60 a page give pages of
    // 60, 60 and 10; no lines give no pages.
    const int perPage = qMax(1, linesPerPage);
    QList<QStringList> pages;
    for (qsizetype i = 0; i < lines.size(); i += perPage)
        pages << lines.mid(i, perPage);
    return pages;
}

int ListLinesPerPage(QPrinter& printer)
{
    const QFontMetricsF fm(courier(12), &printer);
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    // Five rows are kept free: four above the list (title, header line and the gaps) and the last
    // one for the page number. With room for 60 rows, 55 lines take rows 4 to 58 counted from 0,
    // and the number takes row 59.
    return qMax(1, int(pageHeight / fm.lineSpacing()) - 5);
}

int PaintListPrintout(QPrinter& printer, const ListPrintout& printout)
{
    const QList<QStringList> pages = PaginateLines(printout.lines, ListLinesPerPage(printer));
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QFont body = courier(12);
    const QFontMetricsF fm(body, &printer);
    const double cell = fm.horizontalAdvance(u'M');
    const double line = fm.lineSpacing();
    const int pageLines = int(printer.pageLayout().paintRectPixels(printer.resolution()).height() / line);
    int number = 0;
    for (const QStringList& page : pages) {
        if (number++ > 0)
            printer.newPage();
        painter.setFont(courier(14, true, true));
        painter.setPen(kNavy);
        const QFontMetricsF titleFm(painter.font(), &printer);
        painter.drawText(QRectF(0, 0, 70 * cell, titleFm.lineSpacing()), Qt::AlignHCenter | Qt::AlignTop,
                         printout.title);

        painter.setPen(Qt::black);
        painter.setFont(courier(12, true, true));
        painter.drawText(QPointF(2.5 * cell, 2 * line + fm.ascent()), printout.headerLine);
        painter.setFont(body);
        for (int i = 0; i < page.size(); ++i)
            painter.drawText(QPointF(2.5 * cell, (4 + i) * line + fm.ascent()), page.at(i));

        painter.setPen(kNavy);
        painter.drawText(QRectF(0, (pageLines - 1) * line, 80 * cell, line), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("- %1 -").arg(number));
    }
    painter.end();
    return int(pages.size());
}

ListPrintHandler SetListPrintHandler(ListPrintHandler h)
{
    // The former handler goes back to the caller, who can install it again afterwards.
    ListPrintHandler previous = handler();
    handler() = std::move(h);
    return previous;
}

void PrintList(const ListPrintout& printout)
{
    if (handler()) {
        handler()(printout);
        return;
    }
    // The closure refers to the caller's print-out without copying it, so it must not run after
    // this function has returned.
    PreviewPrint({printout.title, false, [&printout](QPrinter& p) { PaintListPrintout(p, printout); }});
}
