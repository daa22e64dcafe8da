#pragma once
// Lists the capture windows fill from the company database: the print templates of a document
// kind, the additional-data template and the SAT catalogue items.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class DataSource;

// Print-template file names of a document kind ("Facturas", "Pago", ...): for every row of
// "plantillas" whose NOMBREDOCUMENTO equals `kind`, in table order, PLANTILLA then
// PLANTILLA_PED, each only when not empty and not already listed.
QStringList CARGAFORMATOSFR3(DataSource& db, const QString& kind);

// The additional-data template: {NOM_CAMPO, PORDEFECTO or ""} for every row of
// "diccionariodatos" of DOCUMENTO 'DAD' whose NOM_CAMPO is not empty, in table order.
QList<QPair<QString, QString>> INICIADATOAADICIONALES(DataSource& db);

// The entries of one SAT catalogue of "catalogosat" (`code`: 'F' products, 'G' units, 'D'
// payment methods, 'J' payment forms, 'U' uses, 'S' relation types), ordered by key, each
// its key and its description trimmed and joined by one blank (CONVIERTEARREGLOUNI).
QStringList SatCatalogItems(DataSource& db, const QString& code);
