#include "foundation/FoundationReportFunctions.h"
#include "platform/kit/Decimal.h"
#include "platform/report/ReportFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(FoundationReportFunctions, HelpersAreCallableByName)
{
    RegisterFoundationReportFunctions();
    const struct {
        const char* name;
        QVariantList args;
        QVariant expected;
    } cases[] = {
        {"IMPORTECONLETRA", {QVariant::fromValue(Decimal::fromString(u"1000000"))},
         QStringLiteral("(UN MILLON DE PESOS 00/100 M.N.)")},
        {"ImporteConLetra", {1234.5, QStringLiteral("USD")},
         QStringLiteral("(UN MIL DOSCIENTOS TREINTA Y CUATRO DOLARES 50/100 U.S.D.)")},
        {"IMPORTECONLETRA", {QStringLiteral("21")}, QStringLiteral("(VEINTIUN PESOS 00/100 M.N.)")},
        {"ESCAPA", {QStringLiteral(" a<b ")}, QStringLiteral("a&lt;b")},
        {"REMPLAZACARAESP", {QStringLiteral("a'&")}, QStringLiteral("a'&amp;")},
        {"VALIDARFC", {QStringLiteral("ABC010101AB1")}, true},
        {"ASERIECONSEC", {QStringLiteral("F12")}, QVariantList{QStringLiteral("F"), QStringLiteral("12")}},
        {"LEEXML", {QStringLiteral("cfdi:Comprobante"), QStringLiteral("Moneda")}, QStringLiteral(" ")},
        {"SUMXML", {}, QStringLiteral("       0.00")},
        {"DEVUELVECADENA", {}, QString()},
        {"OBTIENEMDP", {QStringLiteral("01")}, QStringLiteral("\"NA\"")},
        {"OBTIENENOMBREMONEDA",
         {QVariantList{QStringList{"MPX", "Pesos", "MXN"}, QStringList{"DOL", "Dolares", "USD"}}, QStringLiteral("DOL")},
         QStringLiteral("Dolares")},
    };
    for (const auto& c : cases) {
        bool found = false;
        const QVariant result = ReportFunctions::Call(QString::fromLatin1(c.name), c.args, &found);
        EXPECT_TRUE(found) << c.name;
        EXPECT_EQ(result, c.expected) << c.name << " gave " << result.toString().toStdString();
    }
    for (const char* name : {"DATOSEMPRESA", "CHECKINTERNET", "CARGAMONEDASFE_INI", "CARGAMONEDASERP_INI",
                             "OBTIENESIGLASMONEDA", "OBTIENESIGLASMONEDAFE", "EXTRAEGUARDADA"})
        EXPECT_TRUE(ReportFunctions::Has(QString::fromLatin1(name))) << name;
}

} // namespace
