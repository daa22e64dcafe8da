#pragma once
// Lists the capture windows fill from the company database: the print templates of a document
// kind and the additional-data template. (The SAT catalogue entries: SatCatalogItems,
// shell/Parametros.h.)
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
