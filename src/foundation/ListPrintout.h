#pragma once
// The print-out of a list of rows (the "Imprimir" button of MSGARRAY): fixed-width text lines in
// "COURIER NEW", many lines to a page, with a preview.
//
// Columns: as many as the values of the first row (one for rows of plain values), each as wide
// as the longest trimmed text among its values and its header. The header line is each header
// padded to its column's width and followed by a blank, trimmed at both ends. A line is, for rows
// of plain values, the value as text; otherwise, column by column and each followed by a blank,
// a text padded (or cut) to the width, a number as its trimmed text aligned right, a date as
// dd/mm/yyyy; values of other types are left out.
//
// Page layout (positions in character cells of the font in use): the title on line 1 centred
// over 70 cells (14 points, bold, underlined, navy); the header line on line 3 from cell 2.5
// (12 points, bold, underlined); the lines from line 5 on from cell 2.5 (12 points), as many per
// page as the page has lines of that font minus five; "- n -" on the last line centred over 80
// cells, navy. Every page holds at least one line.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QPrinter;

struct ListPrintout {
    QString title;
    QString headerLine;
    QStringList lines;
};

// `rows`: a list whose elements are rows (QVariantList) or plain values.
ListPrintout BuildListPrintout(const QVariantList& rows, const QStringList& headers, const QString& title);

// The lines split into pages of at most `linesPerPage` lines (at least one line per page).
QList<QStringList> PaginateLines(const QStringList& lines, int linesPerPage);

// Lines of the 12-point font that fit on a page of `printer`, minus five.
int ListLinesPerPage(QPrinter& printer);

// Paints the print-out on `printer` (already set up); returns the number of pages painted.
int PaintListPrintout(QPrinter& printer, const ListPrintout& printout);

// Sends a print-out to the system printer through a preview (PrintPreview.h), the job named by
// the title. Tests replace the handler (an empty one restores the preview) to see what would be
// printed.
using ListPrintHandler = std::function<void(const ListPrintout&)>;
ListPrintHandler SetListPrintHandler(ListPrintHandler handler);
void PrintList(const ListPrintout& printout);

// The text of a value as lists show it: numbers without trailing zeros, dates dd/mm/yyyy,
// logicals ".T." / ".F.".
QString ListValueText(const QVariant& value);
