/*
 * Fits the shared list dialog to addenda sections: it passes the texts to the base constructor,
 * supplies the query and the columns, and reacts to an edited section name. The ARTICULOS value
 * chosen here decides whether the filling form prefills the section's grid from the document's
 * lines.
 */
#include "addenda/TFSeccionesAdenda.h"

#include "addenda/AddendaDefinitions.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"

namespace {

// Position of SECCION in the list Columns() returns, counted from 0; moving that column means
// changing this number, or CellEdited() would check another column.
constexpr int kSectionColumn = 1;

}  // namespace

TFSeccionesAdenda::TFSeccionesAdenda(QWidget* opener)
    : AddendaListDialog(opener,
                        {QStringLiteral("Secciones de "), QStringLiteral("Agrega Sección"),
                         QStringLiteral("Elimina Sección seleccionada"), QStringLiteral("Edita Sección seleccionada"),
                         QStringLiteral("Seguro que desea borrar la Sección "), QStringLiteral("SECCION"),
                         QStringLiteral("Para que se realice el prellenado de Artículos en la captura de la "
                                        "Adenda, se debe indicar en la columna de Artículos el valor \"S\"."),
                         QStringLiteral("oSQLDataSetSeccion")})
{}

QString TFSeccionesAdenda::Sql() const
{
    return AddendaDefinitions::SectionsSql();
}

QList<DBColumn> TFSeccionesAdenda::Columns() const
{
    // TFLlenaAdenda::CargaColumnas compares ARTICULOS with an uppercase "S", so the letters
    // offered here must stay exactly these.
    const QStringList ns = {QStringLiteral("N"), QStringLiteral("S")};
    return {FieldColumn(QStringLiteral("Adenda"), QStringLiteral("ADENDA")).ReadOnly().Align(Qt::AlignCenter),
            FieldColumn(QStringLiteral("Sección"), QStringLiteral("SECCION")).Edit(CellEditor::Text),
            FieldColumn(QStringLiteral("Multi\r\nLíneas"), QStringLiteral("MULTILINEA"))
                .Edit(CellEditor::PickList, ns)
                .Align(Qt::AlignCenter),
            FieldColumn(QStringLiteral("Artículos"), QStringLiteral("ARTICULOS"))
                .Edit(CellEditor::PickList, ns)
                .Align(Qt::AlignCenter)};
}

void TFSeccionesAdenda::CellEdited(int column, const QVariant& value)
{
    if (column == kSectionColumn)
        ValidaSeccion(value.toString());
}

void TFSeccionesAdenda::ValidaSeccion(const QString& name)
{
    // A name made only of blanks counts as empty. The method returns nothing, so a caller cannot
    // tell the outcome.
    if (name.trimmed().isEmpty())
        MsgStop(
            QStringLiteral(
                "La Sección NO puede estar vacía,\r\npor favor llene este campo o\r\nelimine la línea por completo"),
            QStringLiteral("Error..."));
}
