/*
 * Checks how amounts of money are written out in Spanish words. A table of amount, currency and
 * expected text drives IMPORTECONLETRA through Decimal, while a loop over 1 to 999 feeds
 * GENERAIMPORTE, which words one group of digits. The table pins whole texts at chosen edges and
 * the loop checks rules of form, so a change in the blanks or in the use of "Y" can show up in
 * both.
 */
#include "foundation/ImporteConLetra.h"

#include <gtest/gtest.h>

namespace {

// Amounts are kept as text and parsed by Decimal, so 999.996 reaches the rounding with exactly
// these digits and not as a binary approximation.
struct WordsCase {
    const char* amount;
    const char* currency;
    const char* words;
};

// Texts must match to the blank: the one before CERO and the three after EUROS belong to the
// result. Zero gives an empty text although 0.01 has words, and 999999999999.995 gives none
// because it rounds up to thirteen digits.
const WordsCase kCases[] = {
    {"0", "M", ""},
    {"0.50", "M", "( CERO PESOS 50/100 M.N.)"},
    {"1", "M", "(UN PESOS 00/100 M.N.)"},
    {"15", "M", "(QUINCE PESOS 00/100 M.N.)"},
    {"21", "M", "(VEINTIUN PESOS 00/100 M.N.)"},
    {"29", "M", "(VEINTINUEVE PESOS 00/100 M.N.)"},
    {"30", "M", "(TREINTA PESOS 00/100 M.N.)"},
    {"31", "M", "(TREINTA Y UN PESOS 00/100 M.N.)"},
    {"100", "M", "(CIEN PESOS 00/100 M.N.)"},
    {"100.50", "M", "(CIEN PESOS 50/100 M.N.)"},
    {"101", "M", "(CIENTO UN PESOS 00/100 M.N.)"},
    {"130.25", "M", "(CIENTO TREINTA PESOS 25/100 M.N.)"},
    {"1000", "M", "(UN MIL PESOS 00/100 M.N.)"},
    {"100100", "M", "(CIEN MIL CIEN PESOS 00/100 M.N.)"},
    {"1000001", "M", "(UN MILLON UN PESOS 00/100 M.N.)"},
    {"1500000.25", "M", "(UN MILLON QUINIENTOS MIL PESOS 25/100 M.N.)"},
    {"123456789.12", "M",
     "(CIENTO VEINTITRES MILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y NUEVE "
     "PESOS 12/100 M.N.)"},
    // The words follow the same rounding as the cents.
    {"999.996", "M", "(UN MIL PESOS 00/100 M.N.)"},
    {"999.994", "M", "(NOVECIENTOS NOVENTA Y NUEVE PESOS 99/100 M.N.)"},
    {"0.996", "M", "(UN PESOS 00/100 M.N.)"},
    // Below one peso the words are " CERO " whatever the rounding of the third decimal.
    {"0.9946", "M", "( CERO PESOS 99/100 M.N.)"},
    {"0.01", "M", "( CERO PESOS 01/100 M.N.)"},
    // Millions followed by nothing else read "DE".
    {"1000000", "M", "(UN MILLON DE PESOS 00/100 M.N.)"},
    {"2000000.50", "M", "(DOS MILLONES DE PESOS 50/100 M.N.)"},
    {"1000000", "USD", "(UN MILLON DE DOLARES 00/100 U.S.D.)"},
    {"3000000.99", "EUR", "(TRES MILLONES DE EUROS   99/100 E.D.)"},
    {"1000000000", "M", "(UN MIL MILLONES DE PESOS 00/100 M.N.)"},
    {"999999999999.99", "M",
     "(NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y "
     "NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS 99/100 M.N.)"},
    // Currencies by the first letter, in capitals.
    {"1234.50", "USD", "(UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 50/100 U.S.D.)"},
    {"1234.50", "usd", "(UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 50/100 U.S.D.)"},
    {"1234.50", "EUR", "(UN MIL DOSCIENTOS TREINTA Y CUATRO EUROS   50/100 E.D.)"},
    {"1234.50", "MXN", "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.)"},
    {"1234.50", "", "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.)"},
    {"1234.50", "XYZ", "(UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS 50/100 M.N.)"},
    // Outside the range: no words.
    {"-5", "M", ""},
    {"999999999999.995", "M", ""},
};

TEST(ImporteConLetra, WordsOfAmounts)
{
    for (const WordsCase& c : kCases) {
        bool ok = false;
        const Decimal amount = Decimal::fromString(QString::fromLatin1(c.amount), &ok);
        // An amount that does not parse ends the test; a wrong text is reported and the loop goes
        // on.
        ASSERT_TRUE(ok) << c.amount;
        EXPECT_EQ(IMPORTECONLETRA(amount, QString::fromLatin1(c.currency)).toStdString(), c.words)
            << c.amount << " " << c.currency;
    }
}

TEST(ImporteConLetra, DefaultCurrencyIsPesos)
{
    EXPECT_EQ(IMPORTECONLETRA(Decimal(7)), QStringLiteral("(SIETE PESOS 00/100 M.N.)"));
}

TEST(ImporteConLetra, GroupWordsOfEveryValueBelowAThousandAreWellFormed)
{
    // Every group below a thousand has words, each followed by exactly one blank, and "Y" only
    // between tens and units.
    for (int g = 1; g < 1000; ++g) {
        // The argument is a scaled integer with kScale units to the whole, so 31 goes in as 31 *
        // kScale.
        const QString words = GENERAIMPORTE(qint64(g) * Decimal::kScale);
        ASSERT_FALSE(words.isEmpty()) << g;
        EXPECT_TRUE(words.endsWith(u' ') && !words.contains(QStringLiteral("  "))) << g;
        // 31 and 131 need the "Y"; 21 (VEINTIUN) and 40 must not have it. The startsWith part
        // catches a "Y" at the very front, which has no blank before it.
        EXPECT_EQ(words.contains(QStringLiteral(" Y ")) || words.startsWith(QStringLiteral("Y ")),
                  g % 100 > 30 && g % 10 != 0)
            << g << words.toStdString();
    }
    EXPECT_EQ(GENERAIMPORTE(0), QString());
    // The words are those of 250 alone: the part below one whole unit adds nothing.
    EXPECT_EQ(GENERAIMPORTE(250500000), QStringLiteral("DOSCIENTOS CINCUENTA "));
}

}  // namespace
