#include "catalogs/CatalogRowWriter.h"

#include "platform/kit/SQLQuery.h"

bool WriteCatalogRow(TSQLQuery &query, bool append, const ColumnValues &values)
{
    if (query.InEditMode())
        query.Cancel();
    if (!(append ? query.Append() : query.Edit()))
        return false;
    for (const auto &[column, value] : values)
        query.FieldPut(column, value);
    if (query.Update())
        return true;
    query.Cancel();
    query.Requery();
    return false;
}
