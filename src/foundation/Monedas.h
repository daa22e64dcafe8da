#pragma once
// The currency list of section "MONEDAS" of the settings file ".\CFDI.ini": one row per currency,
// pesos, dollars and euros in this order, each {internal key, name, code} ("MPX", "DOL", "EUR");
// the longer form adds the further code of keys "MXPERP", "DOLERP", "EURERP" as a fourth element.
// A missing key reads as empty text. The capture windows show a row as code + " " + name.
#include <QList>
#include <QString>
#include <QStringList>

using CurrencyList = QList<QStringList>;

// iniPath empty: the settings file of the working folder.
CurrencyList CARGAMONEDASFE_INI(const QString& iniPath = QString());
CurrencyList CARGAMONEDASERP_INI(const QString& iniPath = QString());

// The entries the capture windows list, one per row: code + " " + name ("MXN Pesos Mexicanos").
QStringList CurrencyChoices(const CurrencyList& list);
// The currency code of such an entry: its first three characters.
QString CurrencyCodeOfChoice(const QString& entry);

// Exact look-ups; empty text when no row matches.
QString OBTIENENOMBREMONEDA(const CurrencyList& list, const QString& key);        // name by key
QString OBTIENESIGLASMONEDA(const CurrencyList& list, const QString& name);       // code by name
QString OBTIENESIGLASMONEDAFE(const CurrencyList& list, const QString& further);  // code by 4th element
