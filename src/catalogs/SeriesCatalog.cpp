/*
 * Opens the series list and checks a new series in stages, where the first rule broken supplies
 * the message and an empty text means accepted.
 */
#include "catalogs/SeriesCatalog.h"

#include "cfdi_library/VirtualXmlBindings.h"
#include "platform/kit/SQLQuery.h"

std::unique_ptr<TSQLQuery> SeriesCatalog::ListQuery(DataSource* db)
{
    auto query = std::make_unique<TSQLQuery>(
        db, QStringLiteral("select Serie, foliosiguiente, documento, defecto from seriesfolios"));
    query->Open();
    return query;
}

QString SeriesCatalog::SeriesRefusal(const QString& series)
{
    for (const QChar c : series)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("La serie no puede contener caracteres de control.");
    // The | is not in this set; it is left to the Serie check at the end.
    for (const QChar c : QStringLiteral("/\\:*?\"<>"))
        if (series.contains(c))
            return QStringLiteral(
                       "La serie no puede contener %1: los nombres de archivo de los documentos no lo admiten.")
                .arg(c);
    // Single dots pass: "A.1" gets through here, "A..1" does not.
    if (series.contains(QStringLiteral("..")))
        return QStringLiteral(
            "La serie no puede contener \"..\": los nombres de archivo de los documentos no lo admiten.");
    return VIRTUALXML_CHECKVALUE("Comprobante", "Serie", series);
}
