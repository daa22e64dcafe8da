// The lists the document windows read from the company database: print templates of a kind and
// the additional-data template.
#include "documents/CargaFormatosFR3.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "support/FreshCompanyDb.h"

#include <gtest/gtest.h>

namespace {

using DocumentListsTest = FreshCompanyDb;

TEST_F(DocumentListsTest, TemplatesOfAKindInTableOrderEachFileOnce)
{
    ASSERT_TRUE(db->Execute("delete from plantillas"));
    ASSERT_TRUE(db->Execute("insert into plantillas (DOCUMENTO, NOMBREDOCUMENTO, PLANTILLA, PLANTILLA_PED) values "
                            "('FAC', 'Facturas', 'Z.fr3', 'Z.fr3'), "  // the same file twice: listed once
                            "('FAC', 'Facturas', 'A.fr3', ''), "       // no customs template
                            "('FAC', 'Facturas', NULL, 'APed.fr3'), "
                            "('FAC', 'Facturas', 'A.fr3', 'Z.fr3'), "  // both already listed
                            "('NCD', 'Notas de Crédito', 'N.fr3', 'NPed.fr3'), "
                            "('FAC', 'Facturas ', 'Blank.fr3', '')"));  // the kind must be equal, not trimmed
    EXPECT_EQ(CARGAFORMATOSFR3(*db, "Facturas"), QStringList({"Z.fr3", "A.fr3", "APed.fr3"}));
    EXPECT_EQ(CARGAFORMATOSFR3(*db, "Notas de Crédito"), QStringList({"N.fr3", "NPed.fr3"}));
    EXPECT_TRUE(CARGAFORMATOSFR3(*db, "Pago").isEmpty());
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(DocumentListsTest, AdditionalDataTemplateSkipsRowsWithoutFieldName)
{
    ASSERT_TRUE(db->Execute("delete from diccionariodatos"));
    ASSERT_TRUE(db->Execute("insert into diccionariodatos (NOM_CAMPO, PORDEFECTO, DOCUMENTO) values "
                            "('Pedido', 'P-1', 'DAD'), ('', 'x', 'DAD'), (NULL, 'y', 'DAD'), ('Otro', 'z', 'PAG'), "
                            "('Entrega', NULL, 'DAD')"));
    const QList<QPair<QString, QString>> expected = {{"Pedido", "P-1"}, {"Entrega", ""}};
    EXPECT_EQ(INICIADATOAADICIONALES(*db), expected);
}

}  // namespace
