// The currency and country catalogues the engine holds are the ones the company template database
// carries (catalogues "K" and "P" of catalogosat), key for key.
#include "platform/cfdi_engine/Catalogues.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Collects the second column of the rows whose first column is the given letter, so a row starting
// ('K', 'MXN' yields MXN. An unreadable file gives an empty list, which the size assertions of the
// test turn into a failure.
QStringList templateKeys(QChar catalogue)
{
    QFile file(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/base/catalogosat.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(file.readAll());
    const QRegularExpression entry(QStringLiteral("\\('") + catalogue + QStringLiteral("', '([^']*)'"));
    QStringList keys;
    for (auto it = entry.globalMatch(sql); it.hasNext();)
        keys << it.next().captured(1);
    // engineKeys keeps the engine's own order, so comparing with this sorted list also requires
    // currencyKeys() and countryKeys() to be in ascending order and free of extra repeats.
    keys.sort();
    return keys;
}

QStringList engineKeys(const std::vector<std::string_view>& keys)
{
    QStringList out;
    for (std::string_view key : keys)
        out << QString::fromLatin1(key.data(), qsizetype(key.size()));
    return out;
}

TEST(EngineCatalogues, AreTheTemplateDatabasesCurrenciesAndCountries)
{
    const QStringList currencies = templateKeys(QLatin1Char('K')), countries = templateKeys(QLatin1Char('P'));
    // Without these lower bounds, two empty lists would compare equal and the test would pass with
    // nothing compared.
    ASSERT_GT(currencies.size(), 150) << "the template database's catalogues were not read";
    ASSERT_GT(countries.size(), 200);
    EXPECT_EQ(engineKeys(cfdi::currencyKeys()), currencies);
    EXPECT_EQ(engineKeys(cfdi::countryKeys()), countries);
    for (const char* key : {"MXN", "USD", "EUR", "XXX"})
        EXPECT_TRUE(cfdi::isCurrencyKey(key)) << key;
    // The lookup is exact in case and length: US is only the start of a key, and USDX has a whole
    // key as its start.
    for (const char* key : {"MXP", "usd", "US", "USDX", ""})
        EXPECT_FALSE(cfdi::isCurrencyKey(key)) << key;
    for (const char* key : {"MEX", "USA", "ZZZ"})
        EXPECT_TRUE(cfdi::isCountryKey(key)) << key;
    for (const char* key : {"XYZ", "mex", "MX", ""})
        EXPECT_FALSE(cfdi::isCountryKey(key)) << key;
}

}  // namespace
