// The regimes dialog edits the regime of each document type in place.
#include "issuer/TFReguimenFiscal.h"

#include "issuer/OpenCompany.h"

#include "platform/kit/TDBBrowse.h"

namespace {

// Adds nothing to OpenCompany; it only gives these tests their own suite name.
class TFReguimenFiscalTest : public OpenCompany {};

TEST_F(TFReguimenFiscalTest, EditsOnlyTheRegimeAndWritesEachCellAtOnce)
{
    TFReguimenFiscal dialog;
    dialog.EnsureCreated();
    QAbstractItemModel* m = dialog.Grid()->model();
    // The grid must list the whole table, and at least one row must exist, or the cell indexes
    // below would be invalid.
    ASSERT_EQ(m->rowCount(), company.Value("select count(*) from regimen").toLongLong());
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Régimen");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Tipo de Documento");
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    // The type stays fixed, since the check below finds the row by it.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);

    const QString type = m->index(0, 1).data().toString();
    // No save call follows: setData alone must bring the new text to the table.
    ASSERT_TRUE(m->setData(m->index(0, 0), QStringLiteral("612 Personas Físicas con Actividades Empresariales")));
    EXPECT_EQ(company.Value("select regimen from regimen where tipodocumento = ?", {type}).toString(),
              "612 Personas Físicas con Actividades Empresariales");
    EXPECT_TRUE(answers.records.isEmpty());
}

}  // namespace
