// The bank and SAT-entry dialogs of the catalogue window.
#include "catalogs/TFAgregaBanco.h"
#include "catalogs/TFAgregaCatSAT.h"

#include "CatalogCompany.h"
#include "platform/kit/TComboBox.h"

#include <QPushButton>

namespace {

// Drives the bank and SAT-entry dialogs through the catalogue window and checks the rows they
// store. Each test picks a page of the window, lets AgregaLinea() or PermiteEdicion() open the
// modal dialog inside WithDialog, fills it there, and then queries the company database. The
// window is opened once per test and must be left before the base class takes down the company and
// the frame it belongs to.
class BankAndSatDialogsTest : public CatalogCompany {
protected:
    void SetUp() override
    {
        CatalogCompany::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so it has to be
        // asked for here; w then stays null and TearDown() skips it.
        if (!HasFatalFailure())
            w = Open();
    }
    void TearDown() override
    {
        if (w)
            w->Salir();
        CatalogCompany::TearDown();
    }
    QPointer<TFCatalogos> w;
};

TEST_F(BankAndSatDialogsTest, ABankIsStoredWithItsAccountsAndEdited)
{
    w->Folder()->setCurrentIndex(TFCatalogos::Bancos);
    // All fields empty: a row of empty texts.
    WithDialog<TFAgregaBanco>([this] { w->AgregaLinea(); }, [](TFAgregaBanco* d) { d->GuardaBanco(); });
    // One row of nine empty texts shows that no bank field is mandatory, not even the key.
    EXPECT_EQ(company.Rows("select * from bancos"), (QList<QVariantList>{QVariantList(9, QString())}));

    WithDialog<TFAgregaBanco>([this] { w->AgregaLinea(); },
                              [this](TFAgregaBanco* d) {
                                  EXPECT_EQ(d->windowTitle(), "Banco");
                                  // Lower case is typed on purpose: the key, the account and the
                                  // RFC are expected back in upper case, while the short name and
                                  // RAZONSOC keep their case.
                                  Type(d->Edit("CLAVE"), "bnm");
                                  Type(d->Edit("NOMCORTO"), "Banamex");
                                  Type(d->Edit("RAZONSOC"), "Banco Nacional de México");
                                  Type(d->Edit("CUENTA2"), "cta-22");
                                  Type(d->Edit("RFC2"), "bnm840515vb1");
                                  QTest::mouseClick(d->findChild<QPushButton*>("oBtnGuardar"), Qt::LeftButton);
                              });
    EXPECT_EQ(company.Rows("select * from bancos where CLAVE = 'BNM'").value(0),
              (QVariantList{"BNM", "Banamex", "Banco Nacional de México", "", "", "CTA-22", "BNM840515VB1", "", ""}));
    // The empty bank stored first plus BNM.
    EXPECT_EQ(w->Grid(TFCatalogos::Bancos)->RowCount(), 2);

    // Editing copies the nine fields and writes them back to the same row.
    WithDialog<TFAgregaBanco>([this] { w->PermiteEdicion(); },
                              [this](TFAgregaBanco* d) {
                                  // Shows that the dialog opened on the BNM row and not on the
                                  // empty one, although no row was selected after the insert.
                                  EXPECT_EQ(d->Edit("RFC2")->text(), "BNM840515VB1");
                                  Type(d->Edit("CUENTA3"), "9");
                                  d->GuardaBanco();
                              });
    // Still two rows, so the edit updated BNM instead of adding a third bank.
    EXPECT_EQ(Count("select count(*) from bancos"), 2);
    EXPECT_EQ(company.Value("select CUENTA3 from bancos where CLAVE = 'BNM'").toString(), "9");
}

TEST_F(BankAndSatDialogsTest, AnEntryGoesToTheCatalogueTheListShows)
{
    w->Folder()->setCurrentIndex(TFCatalogos::CatalogosSAT);
    // The list chosen here decides both the dialog's title and the CVETAB of the stored entry:
    // "Monedas" gives K, "Usos del CFDI" gives U.
    w->CatalogList()->SetText(QStringLiteral("Monedas"));
    WithDialog<TFAgregaCatSAT>([this] { w->AgregaLinea(); },
                               [this](TFAgregaCatSAT* d) {
                                   EXPECT_EQ(d->windowTitle(), "Catálogo SAT - Monedas");
                                   Type(d->Clave(), "xts");
                                   Type(d->Descripcion(), "Códigos reservados para pruebas");
                                   d->GuardaCatSAT();
                                   EXPECT_TRUE(d->IsClosed());
                               });
    EXPECT_EQ(company.Value("select CVETAB from catalogosat where CLAVE = 'XTS'").toString(), "K");
    // After the save the page's query stands on the new entry.
    EXPECT_EQ(w->PageQuery(TFCatalogos::CatalogosSAT)->FieldGet("CLAVE").toString(), "XTS");

    // Editing an entry of "Usos del CFDI" keeps its code.
    w->CatalogList()->SetText(QStringLiteral("Usos del CFDI"));
    w->Grid(TFCatalogos::CatalogosSAT)->SetCurrentRow(0);
    // Taken from the page before the edit, so the test depends on no particular code of the
    // template's catalogue.
    const QString key = w->PageQuery(TFCatalogos::CatalogosSAT)->FieldGet("CLAVE").toString();
    WithDialog<TFAgregaCatSAT>([this] { w->PermiteEdicion(); },
                               [this, &key](TFAgregaCatSAT* d) {
                                   EXPECT_EQ(d->Clave()->text(), key);
                                   Type(d->Descripcion(), "Uso cambiado");
                                   d->GuardaCatSAT();
                               });
    // The query asks for the key together with CVETAB U, so it finds the row only if the edit
    // changed neither.
    EXPECT_EQ(
        company.Rows("select CVETAB, DESCRIPCION from catalogosat where CLAVE = ? and CVETAB = 'U'", {key}).value(0),
        (QVariantList{"U", "Uso cambiado"}));

    // A key that already exists and an empty one are stored.
    const qint64 before = Count("select count(*) from catalogosat where CVETAB = 'U'");
    // WithDialog returns only after the dialog has closed, so capturing k by reference is valid
    // for each pass. For the empty key, Type() just clears the field.
    for (const QString& k : {key, QString()})
        WithDialog<TFAgregaCatSAT>([this] { w->AgregaLinea(); },
                                   [this, &k](TFAgregaCatSAT* d) {
                                       Type(d->Clave(), k);
                                       d->GuardaCatSAT();
                                   });
    // Two more rows: the duplicate was added beside the existing entry instead of replacing it.
    EXPECT_EQ(Count("select count(*) from catalogosat where CVETAB = 'U'"), before + 2);
}

}  // namespace
