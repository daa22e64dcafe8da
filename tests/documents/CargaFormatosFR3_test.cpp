// The lists the capture windows read from the company database: print templates of a kind, the
// additional-data template and the SAT catalogue entries.
#include "documents/CargaFormatosFR3.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "capture/FreshCompanyDb.h"

#include <gtest/gtest.h>

namespace {

using CaptureListsTest = FreshCompanyDb;

TEST_F(CaptureListsTest, TemplatesOfAKindInTableOrderEachFileOnce)
{
    ASSERT_TRUE(db->Execute("delete from plantillas"));
    ASSERT_TRUE(db->Execute(
        "insert into plantillas (DOCUMENTO, NOMBREDOCUMENTO, PLANTILLA, PLANTILLA_PED) values "
        "('FAC', 'Facturas', 'Z.fr3', 'Z.fr3'), "              // the same file twice: listed once
        "('FAC', 'Facturas', 'A.fr3', ''), "                   // no customs template
        "('FAC', 'Facturas', NULL, 'APed.fr3'), "
        "('FAC', 'Facturas', 'A.fr3', 'Z.fr3'), "              // both already listed
        "('NCD', 'Notas de Crédito', 'N.fr3', 'NPed.fr3'), "
        "('FAC', 'Facturas ', 'Blank.fr3', '')"));             // the kind must be equal, not trimmed
    EXPECT_EQ(CARGAFORMATOSFR3(*db, "Facturas"), QStringList({"Z.fr3", "A.fr3", "APed.fr3"}));
    EXPECT_EQ(CARGAFORMATOSFR3(*db, "Notas de Crédito"), QStringList({"N.fr3", "NPed.fr3"}));
    EXPECT_TRUE(CARGAFORMATOSFR3(*db, "Pago").isEmpty());
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(CaptureListsTest, AdditionalDataTemplateSkipsRowsWithoutFieldName)
{
    ASSERT_TRUE(db->Execute("delete from diccionariodatos"));
    ASSERT_TRUE(db->Execute(
        "insert into diccionariodatos (NOM_CAMPO, PORDEFECTO, DOCUMENTO) values "
        "('Pedido', 'P-1', 'DAD'), ('', 'x', 'DAD'), (NULL, 'y', 'DAD'), ('Otro', 'z', 'PAG'), "
        "('Entrega', NULL, 'DAD')"));
    const QList<QPair<QString, QString>> expected = {{"Pedido", "P-1"}, {"Entrega", ""}};
    EXPECT_EQ(INICIADATOAADICIONALES(*db), expected);
}

TEST_F(CaptureListsTest, SatEntriesAreKeyAndDescriptionTrimmedInKeyOrder)
{
    ASSERT_TRUE(db->Execute("delete from catalogosat where CVETAB = 'J'"));
    ASSERT_TRUE(db->Execute("insert into catalogosat values ('J', '03', '  Transferencia '), ('J', ' 01', 'Efectivo')"));
    // ' 01' sorts before '03' as stored; both come out trimmed and joined by one blank.
    EXPECT_EQ(SatCatalogItems(*db, "J"), QStringList({"01 Efectivo", "03 Transferencia"}));
    EXPECT_TRUE(SatCatalogItems(*db, "?").isEmpty());
}

}  // namespace
