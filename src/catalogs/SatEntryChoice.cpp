/*
 * Accepts or refuses a SAT list's text by exact, case-sensitive comparison with whole entries, and
 * words the message shown for a refusal.
 */
#include "catalogs/SatEntryChoice.h"

bool IsOfferedSatEntry(const QString& text, const QStringList& entries, const QString& stored)
{
    return text.isEmpty() || text == stored || entries.contains(text);
}

QString SatEntryRefusal(const QString& label, const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\" no es una clave del catálogo del SAT para ") + label +
           QStringLiteral(".\r\nElija una de las claves de la lista y vuelva a guardar.");
}
