#pragma once
// The names under which the documents' print templates receive their data besides the
// additional data: the report variables of invoices, notes, fee, lease and payment receipts,
// the comments' label "Observaciones", the public values and the report layer's own values.
// An additional-data label is itself a report variable, so a label with one of these names
// would take the place of that value in every document's PDF.
#include <QString>
#include <QStringList>

const QStringList& ReportDataNames();

// True when `label`, without its surrounding blanks and without regard to case (as the report
// layer finds variables), is one of those names.
bool IsReportDataName(const QString& label);
