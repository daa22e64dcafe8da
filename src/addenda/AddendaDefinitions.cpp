/*
 * Reads an addenda's sections and fields through the DataSource it was given, turning each row
 * into a struct of strings, and supplies further statements as text without running them. Sections
 * reports a failed read apart from an empty result; SectionNames is built on it and merges the
 * two. Nothing is cached, so each read queries the database again.
 */
#include "addenda/AddendaDefinitions.h"

#include "platform/kit/Paths.h"

#include "platform/kit/DataSource.h"

namespace {

// A null column and a column missing from a short row both give an empty string.
QString Text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

std::optional<QList<AddendaSection>> AddendaDefinitions::Sections(int addenda) const
{
    // The number is bound as text for this table, while Fields binds it as an integer for
    // configuradenda.
    const QList<QVariantList> rows = m_db->QueryArray(
        QStringLiteral("select SECCION, MULTILINEA, ARTICULOS from seccionadendas where ADENDA = ? order by rowid"),
        {NumberText(addenda)});
    if (m_db->LastFailed())
        return std::nullopt;
    QList<AddendaSection> sections;
    for (const QVariantList& r : rows)
        sections.append({Text(r.value(0)), Text(r.value(1)), Text(r.value(2))});
    return sections;
}

QStringList AddendaDefinitions::SectionNames(int addenda) const
{
    QStringList names;
    // A failed read ends as the same empty list as an addenda without sections.
    for (const AddendaSection& s : Sections(addenda).value_or(QList<AddendaSection>()))
        names << s.name;
    return names;
}

QList<AddendaField> AddendaDefinitions::Fields(int addenda, const QString& section) const
{
    const QList<QVariantList> rows =
        m_db->QueryArray(QStringLiteral("select NOM_VARIABLE, NOM_CAMPO, DESCRIPCION, PORDEFECTO, TIPODATO, MASCARA, "
                                        "ALINEACION, ANCHOCOLUMNA, TIPOEDICION, LISTA_VALORES from configuradenda "
                                        "where ADENDA = ? and SECCION = ? order by rowid"),
                         {addenda, section});
    QList<AddendaField> fields;
    // Values are placed by position: the ten selected columns must keep the order of
    // AddendaField's members, and as all are strings a swap would still compile.
    for (const QVariantList& r : rows)
        fields.append({Text(r.value(0)), Text(r.value(1)), Text(r.value(2)), Text(r.value(3)), Text(r.value(4)),
                       Text(r.value(5)), Text(r.value(6)), Text(r.value(7)), Text(r.value(8)), Text(r.value(9))});
    return fields;
}

QString AddendaDefinitions::FieldsPageSql()
{
    return QStringLiteral("select SECCION, TIPO, NOM_VARIABLE, NOM_CAMPO, DESCRIPCION, DATOS, PORDEFECTO, TIPODATO, "
                          "MASCARA, MASCARA_ADENDA, ALINEACION, ANCHOCOLUMNA, TIPOEDICION, LISTA_VALORES, "
                          "CONSULTA_EXTRACCION, ADENDA, ID from configuradenda where ADENDA = ? order by SECCION");
}

QString AddendaDefinitions::SectionsSql()
{
    return QStringLiteral("select ADENDA, SECCION, MULTILINEA, ARTICULOS from seccionadendas where ADENDA = ?");
}

QString AddendaDefinitions::RfcSql()
{
    return QStringLiteral("select ADENDA, RFC, RAZON from rfcadendas where ADENDA = ?");
}

QString MissingTemplateHint(const QString& templatePath)
{
    // A path of blanks only counts as no template and never reaches ResolvePath.
    const QString path = templatePath.trimmed();
    return QStringLiteral("\r\n") +
           (path.isEmpty() ? QStringLiteral("(la adenda no tiene plantilla)") : ResolvePath(path)) +
           QStringLiteral("\r\nCopie la plantilla a esa ruta o corrija la ruta en la definición de la adenda.");
}
