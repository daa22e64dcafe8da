#pragma once
// Public functions of the document register that print templates may call by name.
#include <QString>

class Decimal;

// Additional-data and customer keys of a register page (1 to 5): "CST"/"AST" when the
// parameters' CLIENTES_TODOS is true, else "CFA", "CNC", "CNG", "CHO", "CAR" (customers) or
// "AFA", "ANC", "ANG", "AHO", "AAR" (additional data); empty for another page.
QString DATOSCLIENTESTOMAR(int page);
QString DATOSADICIONALESTOMAR(int page);
// The Importe of the first concept of a stamped XML (0 when absent); the XML becomes the one
// the templates' XML readers read.
Decimal EXTRAETOTAL(const QString& stampedXml);
// "marzo 2018" for "20180315"; empty when the text is no date.
QString MESFAC(const QString& yyyymmdd);

void RegisterDocumentsReportFunctions();
