#pragma once
// Readers of the application's shared state (AppDataAccess) for print templates and capture
// windows.
#include <QString>

// The value of the column `column` of the open issuer row, trimmed; empty text when no row is
// open or the column is unknown. Dates read as dd/mm/yyyy, other values as their plain text.
QString DATOSEMPRESA(const QString& column);

// The stamp's original string of the last stamped document.
QString DEVUELVECADENA();

// The first payment-method text of AppData's list whose first two characters equal `code`;
// otherwise the four characters "NA" in double quotes.
QString OBTIENEMDP(const QString& code);
