#pragma once
// MSGARRAY: a modal list viewer (666 by 427 or wider, at most the screen's width minus 100) over
// a list of rows, with an optional print-out.
//
// `rows` is a list whose elements are rows (lists of values) or plain values (one value per row).
// Each row gets its 1-based position appended as its key, unless `noIndex`, in which case the
// row's own last value is its key; the grid shows every column but that last one. `headers` grows
// with empty texts up to the number of values of the first row. Clicking a header sorts by that
// column (ascending, then descending); with `filter`, a check box "Permitir búsquedas por filtro"
// switches the grid's filter bar on and off (off at first).
//
// Accept, or a double click on a row, gives the highlighted row's key wherever sorting has moved
// it; cancel or the close box give 0. "Imprimir" prints the rows in the caller's order (see
// ListPrintout.h) and leaves the window open. Empty rows, or rows that are not a list, are refused
// with a stop box and give 0.
#include <QString>
#include <QStringList>
#include <QVariant>

QVariant MSGARRAY(const QVariant& rows, QStringList* headers = nullptr, const QString& label = QString(),
                  const QString& title = QStringLiteral("Listado del Arreglo"), bool cancelButton = true,
                  bool printButton = true, bool filterBox = false, bool noIndex = false);
