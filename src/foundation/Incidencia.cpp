#include "foundation/Incidencia.h"

#include "foundation/DbfTable.h"
#include "foundation/LocalHost.h"
#include "platform/kit/Paths.h"

#include <QCoreApplication>
#include <QFile>

bool AddIncident(const QString& path, const QString& text, int maxEntries, const QString& computer,
                 const QDateTime& now)
{
    if (!QFile::exists(path) && !DbfTable::Create(path, {{QStringLiteral("Usuario"), 'C', 11, 0},
                                                         {QStringLiteral("Fecha"), 'D', 8, 0},
                                                         {QStringLiteral("Hora"), 'C', 8, 0},
                                                         {QStringLiteral("Incidencia"), 'C', 200, 0}}))
        return false;
    DbfTable table;
    if (!table.Open(path))
        return false;
    if (!table.Append({{QStringLiteral("Usuario"), computer},
                       {QStringLiteral("Fecha"), now.date()},
                       {QStringLiteral("Hora"), now.time().toString(QStringLiteral("hh:mm:ss"))},
                       {QStringLiteral("Incidencia"), text.toUpper()}}))
        return false;
    if (!table.Lock(0))
        return true;
    int remaining = 0;
    for (int r = 0; r < table.RecordCount(); ++r)
        remaining += table.IsDeleted(r) ? 0 : 1;
    for (int r = 0; r < table.RecordCount() && remaining > maxEntries; ++r) {
        if (!table.IsDeleted(r) && table.Delete(r))
            --remaining;
    }
    table.Unlock();
    return true;
}

void INCIDENCIA(const QString& text, int maxEntries)
{
    AddIncident(JoinPath(QCoreApplication::applicationDirPath(), QStringLiteral("Incidencias.Dbf")), text, maxEntries,
                ComputerName(), QDateTime::currentDateTime());
}
