#pragma once
// MSGDATE: a dialog (320 by 175) with the label, two labelled date fields, an optional bitmap at
// the lower left, accept (the default button) and, unless `acceptOnly`, cancel. True when
// accepted; both dates then receive the fields' values.
#include <QDate>
#include <QString>

bool MSGDATE(const QString& label, const QString& title, QDate& start, QDate& end,
             const QString& startLabel = QStringLiteral("DESDE ......................."),
             const QString& endLabel = QStringLiteral("HASTA ......................."),
             const QString& bitmap = QString(), bool acceptOnly = false);
bool MSGDATE(QDate& start, QDate& end);  // "Límites de fechas", "Introduzca fechas"
