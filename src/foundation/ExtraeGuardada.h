#pragma once
// Additional data of a document taken from the dictionary of additional-data fields: every row of
// diccionariodatos with datos 'Unico' and documento 'DAD' whose extraction query is not empty
// gives one row of datosadicionales {documentKey, NOM_CAMPO, value}, where the value is the first
// column of the first row of that query run with `condition` appended: empty text when it is
// empty, a text trimmed, a number with the picture "########.######" trimmed (12.5 ->
// "12.500000").
//
// The stored query runs only when it is one statement that does not write (a SELECT); a stored
// text that writes or holds several statements gives an empty value. A failed insert is reported by the data source's
// warning box ("Error al insertar Datos Adicionales: ") and the next row follows.
#include <QString>

class DataSource;

void EXTRAEGUARDADA(const QString& documentKey, DataSource* dataSource, const QString& condition);

// The value of one extraction query as described above (exposed for the dictionary window).
QString ExtractionValue(DataSource* dataSource, const QString& query, const QString& condition);
