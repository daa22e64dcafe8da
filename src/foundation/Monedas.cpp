/*
 * Reads the currency names and codes of the settings file into rows of text and answers look-ups
 * over those rows. Both loaders go through one reading routine and differ in row length: three
 * elements or four. The look-ups address a row by element position, so they depend on the order in
 * which the loader builds it.
 */
#include "foundation/Monedas.h"

#include "platform/kit/IniFile.h"
#include "platform/kit/Paths.h"

namespace {

struct CurrencyKeys {
    const char* internalKey;
    const char* nameKey;
    const char* codeKey;
    const char* furtherKey;
};

// The order here is the order of the rows handed out, and the field order within an entry is the
// order of a row's elements.
constexpr CurrencyKeys kCurrencies[] = {
    {"MPX", "MXPNOMFE", "MXPSIGFE", "MXPERP"},
    {"DOL", "DOLNOMFE", "DOLSIGFE", "DOLERP"},
    {"EUR", "EURNOMFE", "EURSIGFE", "EURERP"},
};

CurrencyList loadCurrencies(const QString& iniPath, bool withFurther)
{
    const IniFile ini(iniPath.isEmpty() ? ResolvePath(QStringLiteral(".\\CFDI.ini")) : iniPath);
    const int perCurrency = withFurther ? 3 : 2;
    QStringList names;
    for (const CurrencyKeys& keys : kCurrencies) {
        names << QLatin1String(keys.nameKey) << QLatin1String(keys.codeKey);
        if (withFurther)
            names << QLatin1String(keys.furtherKey);
    }
    // The values are cut into rows by position, so one value per name has to come back, in the
    // order asked. With perCurrency 3, the euro row (i = 2) takes values 6 to 8.
    const QStringList values = ini.ReadStrings(QStringLiteral("MONEDAS"), names);
    CurrencyList list;
    for (qsizetype i = 0; i < qsizetype(std::size(kCurrencies)); ++i)
        list << (QStringList{QLatin1String(kCurrencies[i].internalKey)} + values.mid(i * perCurrency, perCurrency));
    return list;
}

// Element `result` of the first row whose element `match` equals `value` exactly.
QString lookUp(const CurrencyList& list, int match, const QString& value, int result)
{
    // The size test passes over rows too short for either element: searching element 3 in a
    // three-element list finds nothing and gives empty text.
    for (const QStringList& row : list)
        if (row.size() > qMax(match, result) && row.at(match) == value)
            return row.at(result);
    return {};
}

}  // namespace

CurrencyList CARGAMONEDASFE_INI(const QString& iniPath)
{
    return loadCurrencies(iniPath, false);
}

CurrencyList CARGAMONEDASERP_INI(const QString& iniPath)
{
    return loadCurrencies(iniPath, true);
}

QString OBTIENENOMBREMONEDA(const CurrencyList& list, const QString& key)
{
    return lookUp(list, 0, key, 1);
}

QString OBTIENESIGLASMONEDA(const CurrencyList& list, const QString& name)
{
    return lookUp(list, 1, name, 2);
}

QString OBTIENESIGLASMONEDAFE(const CurrencyList& list, const QString& further)
{
    return lookUp(list, 3, further, 2);
}

QStringList CurrencyChoices(const CurrencyList& list)
{
    QStringList entries;
    // value() gives empty text for an element that a short row lacks, where at() would assert.
    for (const QStringList& row : list)
        entries << row.value(2) + u' ' + row.value(1);
    return entries;
}

QString CurrencyCodeOfChoice(const QString& entry)
{
    return entry.left(3);
}
