/*
 * Checks the readers that fetch issuer data, the original string and payment methods through the
 * installed AppDataAccess. The fixture opens a one-row issuer table and installs a TestAccess
 * whose public members each test fills before calling a reader. The readers take no access
 * argument, so SetAppDataAccess must come first and be undone afterwards. The last test uses the
 * default object instead, with nothing installed.
 */
#include "foundation/AppDataAccess.h"
#include "foundation/AppDataReaders.h"
#include "platform/kit/SQLQuery.h"
#include "support/ScratchDatabase.h"

#include <gtest/gtest.h>

namespace {

// Hands back whatever the test has put in its members; it does not own the issuer query, and null
// there means no issuer is open.
class TestAccess : public AppDataAccess {
public:
    TSQLQuery* oDataSetDatosFiscales() const override { return issuer; }
    QString cCadena() const override { return cadena; }
    QStringList aMetodos() const override { return methods; }
    TSQLQuery* issuer = nullptr;
    QString cadena;
    QStringList methods;
};

class AppDataReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ds);
        issuer = std::make_unique<TSQLQuery>(ds.get(), QStringLiteral("SELECT * FROM datosfiscales"));
        ASSERT_TRUE(issuer->Open());
        SetAppDataAccess(&access);
    }
    // Uninstalls the access before the fixture is destroyed, since the installed pointer would
    // otherwise outlive it.
    void TearDown() override { SetAppDataAccess(nullptr); }

    ScratchDatabase ds{"CREATE TABLE datosfiscales (RFC TEXT, RAZONSOCIAL TEXT, CP INTEGER, ALTA DATE);"
                       "INSERT INTO datosfiscales VALUES ('  EKU9003173C9 ', ' Peña & Hijos ', 6600, 46000);"};
    // Declared after ds so that it is destroyed first, while the database it reads still exists.
    std::unique_ptr<TSQLQuery> issuer;
    TestAccess access;
};

TEST_F(AppDataReadersTest, DatosEmpresaReadsTheOpenIssuerRowTrimmed)
{
    access.issuer = issuer.get();
    const struct {
        QString column;
        QString expected;
    } cases[] = {
        {"RFC", "EKU9003173C9"}, {"razonsocial", QStringLiteral("Peña & Hijos")},
        {"CP", "6600"},          {"ALTA", "09/12/2025"},
        {"NO_EXISTE", ""},
    };
    // Column names match in either case, an unknown column gives an empty text, and the stored day
    // number 46000 comes back as 09/12/2025.
    for (const auto& c : cases)
        EXPECT_EQ(DATOSEMPRESA(c.column), c.expected) << c.column.toStdString();

    access.issuer = nullptr;
    EXPECT_EQ(DATOSEMPRESA("RFC"), QString());
}

TEST_F(AppDataReadersTest, CadenaAndPaymentMethodComeFromTheSharedState)
{
    access.cadena = QStringLiteral("||1.1|UUID||");
    EXPECT_EQ(DEVUELVECADENA(), QStringLiteral("||1.1|UUID||"));

    // The list the application keeps is empty: every code gives "NA" in quotes.
    EXPECT_EQ(OBTIENEMDP("01"), QStringLiteral("\"NA\""));
    access.methods = {"01 Efectivo", "02 Cheque", "03 Transferencia"};
    EXPECT_EQ(OBTIENEMDP("02"), QStringLiteral("02 Cheque"));
    // The code must be given with its leading zero: "2" occurs inside "02 Cheque" but does not
    // select it.
    EXPECT_EQ(OBTIENEMDP("2"), QStringLiteral("\"NA\""));
}

TEST(AppDataAccessDefault, KeepsThePrintAnswerWithoutAnApplication)
{
    AppDataAccess& data = CurrentAppData();
    data.SetlSi(true);
    EXPECT_TRUE(CurrentAppData().lSi());
    // Put back to false as well as checked, because the default object is shared and keeps the
    // answer after this test.
    data.SetlSi(false);
    EXPECT_FALSE(CurrentAppData().lSi());
    EXPECT_EQ(data.XMLSinSello(), nullptr);
    EXPECT_EQ(data.oDataSourceDatos(), nullptr);
}

}  // namespace
