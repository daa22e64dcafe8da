/*
 * Feeds the printed lists by registering a query with the report manager as a set of callbacks,
 * through which the report moves over rows and pulls fields. The DATA functions are the field
 * callbacks, each a fixed set of names checked by Served. Declared columns come from the query and
 * served ones from the getter, so a new column prints only after its name is added to the getter
 * as well.
 */
#include "catalogs/CatalogLists.h"

#include "platform/kit/Paths.h"
#include "platform/kit/SQLQuery.h"
#include "platform/report/frReportManager.h"

#include <QStringList>

namespace {

QVariant Served(const TSQLQuery& query, const QString& field, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (field == QLatin1String(name))
            return query.FieldGet(field);
    return QString();
}

}  // namespace

QVariant DATACLIENTES(const TSQLQuery& query, const QString& field)
{
    return Served(query, field,
                  {"EQUIVALENCIA", "RFC", "NOMBRE", "CALLE", "NUM_EXTERIOR", "NUM_INTERIOR", "COLONIA", "CODIGO_POSTAL",
                   "LOCALIDAD", "MCPIO_DELEGA", "ESTADO", "PAIS", "TELEFONO1", "TELEFONO2", "CORREO"});
}

QVariant DATAARTICULOS(const TSQLQuery& query, const QString& field)
{
    return Served(query, field, {"EQUIVALENCIA", "CLPRSAT", "CLUNSAT", "DESCRIPCION", "UNIDAD", "PRECIO"});
}

QVariant DATACUENTASPRE(const TSQLQuery& query, const QString& field)
{
    return Served(query, field, {"RFC", "NOMBRE", "REFERENCIA", "CUENTA_PREDIAL"});
}

QVariant DATABANCOS(const TSQLQuery& query, const QString& field)
{
    return Served(query, field, {"CLAVE", "NOMCORTO", "RAZONSOC"});
}

QVariant DATASAT(const TSQLQuery& query, const QString& field)
{
    return Served(query, field, {"CLAVE", "DESCRIPCION"});
}

QString ListFieldList(const TSQLQuery& query)
{
    // Columns RFC and NOMBRE give "RFC;NOMBRE;", with the closing separator kept.
    QString list;
    for (const QString& name : query.FieldNames())
        list += name + QLatin1Char(';');
    return list;
}

QString ListTemplatePath(const QString& templateFolder, const QString& listName)
{
    return ResolvePath(JoinPath(templateFolder.trimmed(), listName + QStringLiteral(".fr3")));
}

bool PrepareCatalogList(frReportManager& report, const CatalogListRequest& request, QString* error)
{
    TSQLQuery* query = request.query;
    const ListFieldGetter getter = request.getter;
    // The callbacks copy the query pointer and the getter instead of referring to the request, so
    // the request may go away first. The query itself must live until the dataset is removed.
    report.SetUserDataSet(
        request.name, ListFieldList(*query), [query] { query->GoTop(); }, [query] { query->Skip(1); },
        [query] { query->Skip(-1); }, [query] { return query->IsEof(); },
        [query, getter](const QString& field) { return getter(*query, field); });
    bool ok = report.LoadFromFile(request.templatePath);
    if (ok && !request.title.isEmpty())
        report.AddVariable(QStringLiteral("General"), QStringLiteral("Titulo"), request.title);
    // After a failed load the layout is skipped, as the title was above.
    ok = ok && report.PrepareReport();
    if (!ok && error)
        *error = report.LastError();
    return ok;
}
