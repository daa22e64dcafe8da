#include "addenda/TFRegistroRFC.h"

#include "addenda/AddendaDefinitions.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"

TFRegistroRFC::TFRegistroRFC(QWidget *opener)
    : AddendaListDialog(opener, {QStringLiteral("R.F.C. de "), QStringLiteral("Agrega R.F.C.\r\n(Ctrl + Insert)"),
                                 QStringLiteral("Elimina R.F.C seleccionado\r\n(Ctrl + Supr)"),
                                 QStringLiteral("Edita R.F.C. seleccionado"),
                                 QStringLiteral("Seguro que desea borrar el R.F.C. "), QStringLiteral("RFC"), QString()})
{
}

QString TFRegistroRFC::Sql() const
{
    return AddendaDefinitions::RfcSql();
}

QList<DBColumn> TFRegistroRFC::Columns() const
{
    auto column = [](const QString &header, const char *field, bool readOnly) {
        DBColumn c;
        c.header = header;
        c.field = QString::fromLatin1(field);
        c.readOnly = readOnly;
        c.editor = readOnly ? CellEditor::None : CellEditor::Text;
        return c;
    };
    DBColumn adenda = column(QStringLiteral("Adenda"), "ADENDA", true);
    adenda.alignment = Qt::AlignCenter;
    return {adenda, column(QStringLiteral("R.F.C."), "RFC", false),
            column(QStringLiteral("Nombre o Razón Social"), "RAZON", false)};
}
