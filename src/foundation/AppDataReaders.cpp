/*
 * Looks values up through CurrentAppData() at each call, so a newly installed accessor takes
 * effect at once.
 */
#include "foundation/AppDataReaders.h"

#include "foundation/AppDataAccess.h"
#include "platform/kit/SQLQuery.h"

#include <QDate>

QString DATOSEMPRESA(const QString& column)
{
    const TSQLQuery* row = CurrentAppData().oDataSetDatosFiscales();
    if (!row || row->FieldIndex(column) < 0)
        return {};
    const QVariant value = row->FieldGet(column);
    // Only a pure date gets this format; a date with time falls through to its plain text.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString().trimmed();
}

QString DEVUELVECADENA()
{
    return CurrentAppData().cCadena();
}

QString OBTIENEMDP(const QString& code)
{
    // A code longer than two characters can never match.
    for (const QString& method : CurrentAppData().aMetodos())
        if (method.left(2) == code)
            return method;
    return QStringLiteral("\"NA\"");
}
