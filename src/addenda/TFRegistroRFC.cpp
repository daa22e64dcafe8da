/*
 * Fits the shared list dialog to customer RFCs by passing its texts to the base constructor and
 * overriding its query and its columns.
 */
#include "addenda/TFRegistroRFC.h"

#include "addenda/AddendaDefinitions.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"

// The texts are matched by position; the seventh, where TFSeccionesAdenda passes its note on
// articles, is empty here.
TFRegistroRFC::TFRegistroRFC(QWidget* opener)
    : AddendaListDialog(opener, {QStringLiteral("R.F.C. de "), QStringLiteral("Agrega R.F.C.\r\n(Ctrl + Insert)"),
                                 QStringLiteral("Elimina R.F.C. seleccionado\r\n(Ctrl + Supr)"),
                                 QStringLiteral("Edita R.F.C. seleccionado"),
                                 QStringLiteral("Seguro que desea borrar el R.F.C. "), QStringLiteral("RFC"), QString(),
                                 QStringLiteral("oSQLDataSetRFC")})
{}

QString TFRegistroRFC::Sql() const
{
    return AddendaDefinitions::RfcSql();
}

QList<DBColumn> TFRegistroRFC::Columns() const
{
    // ADENDA is shown but cannot be typed over; the RFC and the name are free text.
    return {FieldColumn(QStringLiteral("Adenda"), QStringLiteral("ADENDA")).ReadOnly().Align(Qt::AlignCenter),
            FieldColumn(QStringLiteral("R.F.C."), QStringLiteral("RFC")).Edit(CellEditor::Text),
            FieldColumn(QStringLiteral("Nombre o Razón Social"), QStringLiteral("RAZON")).Edit(CellEditor::Text)};
}
