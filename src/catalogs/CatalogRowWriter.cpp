#include "catalogs/CatalogRowWriter.h"

#include "platform/kit/SQLQuery.h"

bool WriteCatalogRow(TSQLQuery& query, bool append, const ColumnValues& values)
{
    if (query.InEditMode())
        query.Cancel();
    const qint64 rowId = query.RecNo() >= 0 ? query.RowId(query.RecNo()) : 0;
    if (!(append ? query.Append() : query.Edit()))
        return false;
    for (const auto& [column, value] : values)
        query.FieldPut(column, value);
    if (query.Update())
        return true;
    query.Cancel();
    // Read again; the rows may come in another order, so the row edited is found by its id.
    query.Requery();
    for (int row = 0; !append && row < query.RecordCount(); ++row) {
        if (query.RowId(row) == rowId) {
            query.GoTo(row);
            break;
        }
    }
    return false;
}
