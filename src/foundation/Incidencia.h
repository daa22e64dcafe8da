#pragma once
// The incident log: the dBase table "Incidencias.Dbf" in the application's folder, with the fields
// Usuario (C 11: the computer's network name), Fecha (D 8), Hora (C 8: hh:mm:ss) and Incidencia
// (C 200: the text in capitals). Each entry is appended; then, when the table's lock is free, the
// oldest entries are deleted while more than `maxEntries` remain.
#include <QDateTime>
#include <QString>

void INCIDENCIA(const QString& text, int maxEntries = 10);

// The same on the table at `path` (created when missing), as computer `computer` at `now`.
bool AddIncident(const QString& path, const QString& text, int maxEntries, const QString& computer,
                 const QDateTime& now);
