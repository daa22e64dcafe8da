/*
 * Reads the folio from its text and writes "serie-folio"; the numeric overload goes through the
 * text one, so both give the same form.
 */
#include "documents/DocumentIdentity.h"

#include "catalogs/Folio.h"

std::optional<qint64> DocumentIdentity::Folio() const
{
    return FolioFromText(folioText);
}

QString SerieFolio(const QString& series, qint64 folio)
{
    return SerieFolio(series, FolioText(folio));
}

QString SerieFolio(const QString& series, const QString& folioText)
{
    return series.trimmed() + QLatin1Char('-') + folioText.trimmed();
}
