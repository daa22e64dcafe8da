#pragma once
// The series list of a capture window, filled as every capture window fills it.
#include <QString>

class DataSource;
class TComboBox;

// Offers the series of `kind` ("Facturas", "Honorarios", "Arrendamiento", "Pago", ...) in
// `list` and enables it. Without series it says "Capture Previamente sus Series" (title
// "Cuidado...") and leaves the list as it was. True when series were offered.
bool CargaSeries(DataSource& db, const QString& kind, TComboBox* list);
