/*
 * Checks the currency lists read from an INI file and the look-ups made on them. The fixture
 * writes a small file, the CARGAMONEDAS functions turn it into rows of texts, and the remaining
 * functions search those rows or build choices from them. Nothing is cached between the steps: the
 * list is passed along by the test.
 */
#include "foundation/Monedas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MonedasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("CFDI.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file varies on purpose: blanks around one "=", a section name in small letters and
        // no name for euros. None of it may change the shape of the rows.
        f.write("[Empresas]\r\nEmpresa1=Demo\r\n"
                "[monedas]\r\n"
                "MXPNOMFE = Pesos Mexicanos\r\nMXPSIGFE=MXN\r\n"
                "DOLNOMFE=Dolar Americano\r\nDOLSIGFE=USD\r\n"
                "EURSIGFE=EUR\r\n"  // no name for euros
                "MXPERP=MP\r\nDOLERP=DL\r\n");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(MonedasTest, ListHasPesosDollarsEurosInOrderWithMissingKeysEmpty)
{
    // The first element is a fixed code, here MPX, although the file's keys begin with MXP.
    const CurrencyList expected{
        {"MPX", "Pesos Mexicanos", "MXN"},
        {"DOL", "Dolar Americano", "USD"},
        {"EUR", "", "EUR"},
    };
    EXPECT_EQ(CARGAMONEDASFE_INI(path), expected);

    const CurrencyList withFurther{
        {"MPX", "Pesos Mexicanos", "MXN", "MP"},
        {"DOL", "Dolar Americano", "USD", "DL"},
        {"EUR", "", "EUR", ""},
    };
    // The second loader appends a fourth element from the ERP keys; EURERP is not in the file, so
    // it is empty.
    EXPECT_EQ(CARGAMONEDASERP_INI(path), withFurther);
}

TEST_F(MonedasTest, DefaultFileIsTheOneOfTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const CurrencyList list = CARGAMONEDASFE_INI();
    // The folder is set back before the assertions, so a failing one cannot leave the process in
    // the temporary folder.
    QDir::setCurrent(previous);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1][2], QStringLiteral("USD"));
}

TEST_F(MonedasTest, MissingFileGivesRowsOfEmptyValues)
{
    const CurrencyList list = CARGAMONEDASFE_INI(dir.filePath(QStringLiteral("none.ini")));
    // A file that is not there still gives three rows, so callers can index them.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0], QStringList({"MPX", "", ""}));
}

TEST_F(MonedasTest, ChoicesShowCodeAndNameAndGiveBackTheCode)
{
    const QStringList choices = CurrencyChoices(CARGAMONEDASFE_INI(path));
    // An empty name leaves the blank after the code: "EUR ".
    EXPECT_EQ(choices, QStringList({"MXN Pesos Mexicanos", "USD Dolar Americano", "EUR "}));
    EXPECT_EQ(CurrencyCodeOfChoice(choices[1]), QStringLiteral("USD"));
}

TEST_F(MonedasTest, LookUpsCompareExactly)
{
    const CurrencyList list = CARGAMONEDASERP_INI(path);
    const struct {
        QString result;
        QString expected;
    } cases[] = {
        {OBTIENENOMBREMONEDA(list, "DOL"), "Dolar Americano"},
        {OBTIENENOMBREMONEDA(list, "DO"), ""},
        {OBTIENENOMBREMONEDA(list, "dol"), ""},
        {OBTIENESIGLASMONEDA(list, "Pesos Mexicanos"), "MXN"},
        {OBTIENESIGLASMONEDA(list, "Pesos"), ""},
        {OBTIENESIGLASMONEDAFE(list, "DL"), "USD"},
        {OBTIENESIGLASMONEDAFE(list, "XX"), ""},
        // A three-element list has no further codes.
        {OBTIENESIGLASMONEDAFE(CARGAMONEDASFE_INI(path), "DL"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected);
}

}  // namespace
