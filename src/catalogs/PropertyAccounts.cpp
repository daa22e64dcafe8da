/*
 * Finds the picker's opening row by a linear search and adds a picked reference to a lease line's
 * description.
 */
#include "catalogs/PropertyAccounts.h"

#include "platform/kit/SQLQuery.h"

const char* const kCuentasDeRfcSql = "select * from cuentasPrediales where RFC = ? order by REFERENCIA";
const char* const kTodasLasCuentasSql = "select * from cuentasPrediales order by REFERENCIA";

int RowOfAccount(const TSQLQuery& query, const QString& account)
{
    const int rows = query.RecordCount();
    if (rows == 0)
        return -1;
    const int column = query.FieldIndex(QStringLiteral("CUENTA_PREDIAL"));
    // Without a CUENTA_PREDIAL column the loop is skipped and the first row is returned.
    for (int row = 0; column >= 0 && row < rows; ++row)
        if (query.Value(row, column).toString() == account)
            return row;
    return 0;
}

QString DescriptionWithReference(const QString& description, const PropertyAccountPick& pick)
{
    // endsWith is true for an empty reference. Picking "LOCAL 4" twice turns "Renta" into "Renta
    // LOCAL 4" only once.
    if (!pick.include || description.endsWith(pick.reference))
        return description;
    return description + QLatin1Char(' ') + pick.reference;
}
