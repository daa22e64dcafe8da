#pragma once
// Sample report data for every shipped template: what the application hands each template,
// with made-up values, so that the build can render the sample PDFs and the tests can render
// every template.
#include <QString>
#include <QStringList>

class frReportManager;

namespace SampleData {
// Document codes with a sample PDF: FAC, NCD, NCG, RHO, RAR, PAG.
QStringList DocumentCodes();
// Template file of a document code ("FAC" -> "Factura.fr3").
QString DocumentTemplate(const QString& code);
// List templates (ListaDocumentos.fr3, Clientes.fr3, ...).
QStringList ListTemplates();
// Loads `templateFile` from `folder` and gives it its sample data; `qrImage` is the picture
// shown where the QR goes. Returns false with fr.LastError() when the template fails to load.
bool Load(frReportManager& fr, const QString& folder, const QString& templateFile, const QString& qrImage,
          int lines = 0);
} // namespace SampleData
