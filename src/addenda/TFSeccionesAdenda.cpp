#include "addenda/TFSeccionesAdenda.h"

#include "addenda/AddendaDefinitions.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"

namespace {

constexpr int kSectionColumn = 1;

DBColumn Column(const QString &header, const char *field, CellEditor editor, QStringList picks = {})
{
    DBColumn c;
    c.header = header;
    c.field = QString::fromLatin1(field);
    c.editor = editor;
    c.pickList = std::move(picks);
    c.readOnly = editor == CellEditor::None;
    return c;
}

} // namespace

TFSeccionesAdenda::TFSeccionesAdenda(QWidget *opener)
    : AddendaListDialog(opener, {QStringLiteral("Secciones de "), QStringLiteral("Agrega Sección"),
                                 QStringLiteral("Elimina Sección seleccionada"),
                                 QStringLiteral("Edita Sección seleccionado"),
                                 QStringLiteral("Seguro que desea borrar la Sección "), QStringLiteral("SECCION"),
                                 QStringLiteral("Para que se realice el prellando de Articulos en la captura de la "
                                                "Adenda, se debe indicar en la columna de Artículos el valor \"S\".")})
{
}

QString TFSeccionesAdenda::Sql() const
{
    return AddendaDefinitions::SectionsSql();
}

QList<DBColumn> TFSeccionesAdenda::Columns() const
{
    const QStringList ns = {QStringLiteral("N"), QStringLiteral("S")};
    DBColumn adenda = Column(QStringLiteral("Adenda"), "ADENDA", CellEditor::None);
    adenda.alignment = Qt::AlignCenter;
    DBColumn multi = Column(QStringLiteral("Multi\r\nLíneas"), "MULTILINEA", CellEditor::PickList, ns);
    multi.alignment = Qt::AlignCenter;
    DBColumn articulos = Column(QStringLiteral("Artículos"), "ARTICULOS", CellEditor::PickList, ns);
    articulos.alignment = Qt::AlignCenter;
    return {adenda, Column(QStringLiteral("Sección"), "SECCION", CellEditor::Text), multi, articulos};
}

void TFSeccionesAdenda::CellEdited(int column, const QVariant &value)
{
    if (column == kSectionColumn)
        ValidaSeccion(value.toString());
}

void TFSeccionesAdenda::ValidaSeccion(const QString &name)
{
    if (name.trimmed().isEmpty())
        MsgStop(QStringLiteral("La Sección NO puede estar vacia,\r\npor favor llene este campo o\r\nelimine la linea por completo"),
                QStringLiteral("Error..."));
}
