/*
 * Runs EXTRAEGUARDADA against small tables and compares the rows it leaves in datosadicionales.
 * Each dictionary entry holds a query; the condition passed by the caller narrows it to one
 * document, and the value found is stored under the document id and the entry's label. The tests
 * fill the dictionary first, call the function, then read the stored rows back in insertion order.
 * They also cover stored text that is not a plain query, a refused insert, and the company
 * database.
 */
#include "foundation/ExtraeGuardada.h"
#include "platform/kit/MessageService.h"
#include "support/ScratchDatabase.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace {

// A database with the dictionary, the additional-data table and one document row to extract from.
class ExtraeGuardadaTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ds); }

    // The defaults "Unico" and "DAD" are the combination that gets extracted, so a test passes
    // other values only to show an entry being passed over.
    void addField(const QString& variable, const QString& field, const QString& query,
                  const QString& datos = QStringLiteral("Unico"), const QString& documento = QStringLiteral("DAD"))
    {
        ASSERT_TRUE(ds->Execute(QStringLiteral("INSERT INTO diccionariodatos VALUES (?, ?, ?, '', ?, ?)"),
                                {variable, field, query, datos, documento}));
    }

    // Ordering by rowid gives the rows in the order they were stored, so comparing the whole list
    // also checks the sequence.
    QList<QVariantList> stored()
    {
        return ds->QueryArray(
            QStringLiteral("SELECT ID_DOCUMENTO, ETIQUETA, VALOR FROM datosadicionales ORDER BY rowid"));
    }

    // The customer text has outer blanks and inner quotes, and the numbers and the date are stored
    // as such, so the one row exercises trimming, quoting and each kind of conversion.
    ScratchDatabase ds{"CREATE TABLE diccionariodatos (NOM_VARIABLE TEXT, NOM_CAMPO TEXT, CONSULTA_EXTRACCION TEXT,"
                       " PORDEFECTO TEXT, datos TEXT, documento TEXT);"
                       "CREATE TABLE datosadicionales (ID_DOCUMENTO TEXT, ETIQUETA TEXT, VALOR TEXT);"
                       "CREATE TABLE pedidos (serie TEXT, folio INTEGER, cliente TEXT, peso NUMERIC, entrega DATE);"
                       "INSERT INTO pedidos VALUES ('A', 7, '  Cañada ''SA''  ', 12.5, 46000);"
                       "INSERT INTO pedidos VALUES ('B', 8, 'Otro', 3, NULL);"};
};

TEST_F(ExtraeGuardadaTest, StoresOneRowPerDictionaryQueryWithItsValue)
{
    addField("CLI", " Cliente ", "  SELECT cliente FROM pedidos ");
    addField("PESO", "Peso", "SELECT peso FROM pedidos");
    addField("FOL", "Folio", "SELECT folio FROM pedidos");
    addField("ENT", "Entrega", "SELECT entrega FROM pedidos");
    addField("NADA", "Sin consulta", "   ");                                            // skipped
    addField("OTRO", "Otro documento", "SELECT cliente FROM pedidos", "Unico", "FAC");  // not DAD
    addField("LIN", "Por linea", "SELECT cliente FROM pedidos", "Lineas", "DAD");       // not Unico
    // The subquery keeps the text valid once " WHERE serie = 'A'" is applied to the outer query.
    // No folio is above 100, so there is no row, yet the entry is still stored with an empty
    // value.
    addField("NONE", "Sin fila", "SELECT cliente FROM (SELECT * FROM pedidos WHERE folio > 100)");

    EXTRAEGUARDADA(QStringLiteral(" CDA7 "), ds.get(), QStringLiteral(" WHERE serie = 'A'"));

    // Id, label and text arrive trimmed, numbers get six decimals (12.5 becomes 12.500000, folio 7
    // becomes 7.000000), and day 46000 becomes 09/12/2025.
    const QList<QVariantList> expected{
        {"CDA7", "Cliente", "Cañada 'SA'"}, {"CDA7", "Peso", "12.500000"}, {"CDA7", "Folio", "7.000000"},
        {"CDA7", "Entrega", "09/12/2025"},  {"CDA7", "Sin fila", ""},
    };
    EXPECT_EQ(stored(), expected);
}

TEST_F(ExtraeGuardadaTest, StoredTextThatWritesIsNeverRun)
{
    addField("X", "Borra", "DELETE FROM pedidos");
    // Begins as a harmless SELECT, so looking at the first word alone would let the second
    // statement through.
    addField("Y", "Dos sentencias", "SELECT cliente FROM pedidos; DELETE FROM pedidos");
    EXTRAEGUARDADA(QStringLiteral("CDA7"), ds.get(), QString());

    // Both orders must survive; the refused entries still leave their label with an empty value.
    EXPECT_EQ(ds->QueryValue(QStringLiteral("SELECT count(*) FROM pedidos")).toLongLong(), 2);
    const QList<QVariantList> expected{{"CDA7", "Borra", ""}, {"CDA7", "Dos sentencias", ""}};
    EXPECT_EQ(stored(), expected);
}

TEST_F(ExtraeGuardadaTest, FailedInsertIsReportedAndTheNextRowFollows)
{
    addField("A", "Primero", "SELECT cliente FROM pedidos");
    addField("B", "Segundo", "SELECT folio FROM pedidos");
    // The trigger refuses one label only, so the first insert fails while the second can succeed,
    // which shows that the loop goes on after an error.
    ASSERT_TRUE(ds->Execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON datosadicionales WHEN NEW.ETIQUETA = 'Primero' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Must exist before the call, as it collects the alert that the failed insert raises.
    ScriptedAnswerer answerer;
    EXTRAEGUARDADA(QStringLiteral("CDA7"), ds.get(), QStringLiteral(" WHERE serie = 'A'"));

    ASSERT_EQ(answerer.records.size(), 1);
    EXPECT_EQ(answerer.records[0].kind, MsgKind::Alert);
    // Compares the fixed opening only and leaves open the error text that follows it.
    EXPECT_TRUE(answerer.records[0].text.startsWith(QStringLiteral("Error al insertar Datos Adicionales: \r\n")));
    const QList<QVariantList> expected{{"CDA7", "Segundo", "7.000000"}};
    EXPECT_EQ(stored(), expected);
}

TEST(ExtraeGuardadaCompany, WorksOnTheCompanyDatabase)
{
    TestCompany company;
    // Skips, rather than fails, where the company database cannot be set up.
    if (!company.IsValid())
        GTEST_SKIP() << company.Error().toStdString();
    ASSERT_TRUE(company.Exec(
        QStringLiteral("INSERT INTO diccionariodatos (NOM_VARIABLE, NOM_CAMPO, CONSULTA_EXTRACCION, PORDEFECTO, "
                       "DATOS, DOCUMENTO) VALUES (?, ?, ?, '', 'Unico', 'DAD')"),
        {"RFC", "RFC del cliente", "SELECT count(*) FROM datosadicionales"}))
        << company.LastSqlError().toStdString();
    // The extraction works through its own DataSource on the same file, while company writes the
    // dictionary entry and reads the result, so each must see what the other stored.
    auto ds = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(ds);
    EXTRAEGUARDADA(QStringLiteral("CDA1"), ds.get(), QStringLiteral(" WHERE ID_DOCUMENTO = 'CDA1'"));
    // The count runs before the entry's own row is inserted, so it finds 0 rows for CDA1 and
    // stores 0.000000.
    const QList<QVariantList> expected{{"CDA1", "RFC del cliente", "0.000000"}};
    EXPECT_EQ(company.Rows(QStringLiteral("SELECT ID_DOCUMENTO, ETIQUETA, VALOR FROM datosadicionales "
                                          "WHERE ID_DOCUMENTO = 'CDA1'")),
              expected);
}

}  // namespace
