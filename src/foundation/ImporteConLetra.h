#pragma once
// The amount in Spanish words printed on every document:
//   IMPORTECONLETRA(1234.50)        -> "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.)"
//   IMPORTECONLETRA(1234.50, "USD") -> "(... DOLARES 50/100 U.S.D.)"
//   IMPORTECONLETRA(1234.50, "EUR") -> "(... EUROS   50/100 E.D.)"
// The currency is chosen by the first letter of its text in capitals ("U" dollars, "E" euros,
// anything else pesos). Words and cents follow the same rounding: the cents are the amount
// rounded half away from zero to two decimals, and the words are those of the whole part of the
// amount plus 0.005 (so 999.996 reads "UN MIL PESOS 00/100"). A count of millions followed by
// nothing else takes "DE" ("UN MILLON DE PESOS 00/100 M.N."); thousands of millions read
// "UN MIL MILLONES". Zero, negative amounts and amounts of a billion (10^12) or more give empty
// text.
#include "platform/kit/Decimal.h"
#include <QString>

QString IMPORTECONLETRA(const Decimal& amount, const QString& currency = QStringLiteral("M"));

// The words of a value below 1,000 given in micro-units (it may carry a fraction, which is
// ignored below the units): each word ends with one blank; 0 gives empty text.
QString GENERAIMPORTE(qint64 micros);
