/*
 * Reads two lists from the company database, print-template names and additional-data fields, both
 * in rowid order so that they come out the same on every call.
 */
#include "documents/CargaFormatosFR3.h"

#include "platform/kit/DataSource.h"

QStringList CARGAFORMATOSFR3(DataSource& db, const QString& kind)
{
    QStringList files;
    const QList<QVariantList> rows = db.QueryArray(
        QStringLiteral("select PLANTILLA, PLANTILLA_PED from plantillas where NOMBREDOCUMENTO = ? order by rowid"),
        {kind});
    for (const QVariantList& row : rows) {
        for (const QVariant& value : row) {
            const QString file = value.toString();
            // The first occurrence keeps its place: rows (a, b) and (b, c) give a, b, c.
            if (!file.isEmpty() && !files.contains(file))
                files.append(file);
        }
    }
    return files;
}

QList<QPair<QString, QString>> INICIADATOAADICIONALES(DataSource& db)
{
    QList<QPair<QString, QString>> rows;
    const QList<QVariantList> found = db.QueryArray(
        QStringLiteral("select NOM_CAMPO, PORDEFECTO from diccionariodatos "
                       "where DOCUMENTO = 'DAD' and NOM_CAMPO is not null and NOM_CAMPO <> '' order by rowid"));
    // A null PORDEFECTO becomes an empty string, so the field is still listed.
    for (const QVariantList& row : found)
        rows.append({row.value(0).toString(), row.value(1).toString()});
    return rows;
}
