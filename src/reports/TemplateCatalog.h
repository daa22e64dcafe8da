#pragma once
// The catalogue of print templates ("plantillas") without a window: the type codes, the
// catalogue's statement, the default templates of a type, and the placing of a chosen template
// file in the templates folder.
#include <QPair>
#include <QString>
#include <QStringList>

class DataSource;

// "Facturas" -> "FAC", ... "Pago" -> "PAG"; empty for any other name.
QString TIPODOC(const QString& displayName);

namespace TemplateCatalog {

// The six display names, in order.
const QStringList& KindNames();
// Every row, ordered by PLANTILLA.
QString ListSql();
// {PLANTILLA, PLANTILLA_PED} of the type's row marked DEFECTO = 'S'; empty when none.
QPair<QString, QString> Defaults(DataSource& db, const QString& displayName);
// The sample PDF of a type: ".\Plantillas\" + code + ".pdf".
QString SamplePdf(const QString& typeCode);

// A template named in the add window, ready to be stored by its file name: a file chosen
// outside the templates folder is copied into it (refused when another file of that name is
// there already); a name typed or chosen inside must name a file of the folder.
struct Placed {
    bool ok = false;
    QString fileName;  // the name to store (no folder)
    QString error;
};
Placed Place(const QString& templatesFolder, const QString& chosenPath, const QString& typedName);

}  // namespace TemplateCatalog
