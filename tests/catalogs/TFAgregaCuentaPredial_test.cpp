// The property-tax account dialog of the catalogue window and its customer picker.
#include "catalogs/TFAgregaCuentaPredial.h"

#include "CatalogCompany.h"
#include "catalogs/selecClientePredial.h"

#include <QPushButton>

namespace {

// Checks the property-tax account dialog, where an account is tied to a customer by RFC. The RFC
// is either typed and looked up when the field is left, or taken from a customer picker that stays
// open beside the dialog. SetUp stores the one customer the lookups rely on, then opens the window
// on the accounts page, so that add and edit act on accounts. Saved accounts are read back from
// cuentasprediales and from the name the grid shows.
class AgregaCuentaPredialTest : public CatalogCompany {
protected:
    void SetUp() override
    {
        CatalogCompany::SetUp();
        // Stops after a fatal failure in the base SetUp. The window pointer is then still null,
        // and TearDown skips it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(company.Exec("insert into clientes (RFC, NOMBRE) values ('GODE561231GR8', 'DIAZ HERMANOS')"));
        w = Open();
        w->Folder()->setCurrentIndex(TFCatalogos::CuentasPrediales);
    }
    void TearDown() override
    {
        if (w)
            w->Salir();
        CatalogCompany::TearDown();
    }
    void WithDialog(bool add, std::function<void(TFAgregaCuentaPredial*)> drive)
    {
        CatalogCompany::WithDialog<TFAgregaCuentaPredial>([this, add] { add ? w->AgregaLinea() : w->PermiteEdicion(); },
                                                          std::move(drive));
    }
    QPointer<TFCatalogos> w;
};

TEST_F(AgregaCuentaPredialTest, TheRfcMustBelongToACustomerWhenTheFieldIsLeft)
{
    // `name` is what the lookup must show beside the RFC, empty when no customer has it.
    struct Case {
        const char* rfc;
        const char* name;
        bool refused;
    };
    // The last case differs from the first only in its letter case and must find the same
    // customer.
    for (const Case& c : {Case{"GODE561231GR8", "DIAZ HERMANOS", false}, Case{"NADIE800101AB1", "", true},
                          Case{"gode561231gr8", "DIAZ HERMANOS", false}}) {
        SCOPED_TRACE(c.rfc);
        WithDialog(true, [&](TFAgregaCuentaPredial* d) {
            Type(d->Rfc(), QString::fromLatin1(c.rfc));
            answers.clear();
            // Leaving the RFC field starts the lookup; on a refusal the focus is sent back to it.
            Focus(d->Referencia());
            EXPECT_EQ(d->Nombre()->text(), QString::fromLatin1(c.name));
            if (c.refused) {
                EXPECT_EQ(answers.texts(),
                          QStringList{"Ese cliente no existe\r\nEscriba el R.F.C. de un cliente del catálogo o "
                                      "elíjalo con el botón de la derecha."});
                EXPECT_EQ(QApplication::focusWidget(), d->Rfc());
                // "&Salir" still closes.
                Focus(d->findChild<QPushButton*>("oBtnSalir"));
                // Still the single message from before: going to the exit button does not repeat
                // the check.
                EXPECT_EQ(answers.records.size(), 1);
            } else {
                EXPECT_TRUE(answers.records.isEmpty());
                EXPECT_EQ(QApplication::focusWidget(), d->Referencia());
            }
        });
    }
    EXPECT_EQ(Count("select count(*) from cuentasprediales"), 0) << "nothing saved";
}

TEST_F(AgregaCuentaPredialTest, AnAccountIsStoredForAPickedCustomerAndEdited)
{
    WithDialog(true, [this](TFAgregaCuentaPredial* d) {
        EXPECT_EQ(d->windowTitle(), "Cuenta predial");
        d->BuscaCliente();
        // BuscaCliente returns while the picker is still open. It may be destroyed at any later
        // point, so it is followed through a QPointer.
        QPointer<selecClientePredial> picker = d->Picker();
        ASSERT_TRUE(picker);
        EXPECT_FALSE(picker->isModal()) << "shown without waiting";
        EXPECT_EQ(picker->windowTitle(), "Clientes");
        TDBBrowse* grid = picker->Grid();
        // The filter ignores case: "diaz" finds DIAZ HERMANOS.
        grid->SetFilterText(1, QStringLiteral("diaz"));
        ASSERT_EQ(grid->RowCount(), 1);
        grid->SetCurrentRow(0);
        QTest::keyClick(grid, Qt::Key_Return);
        // Lets pending events run, so that the choice reaches the dialog. Afterwards the picker
        // may be closed or already destroyed, and both are accepted.
        Settle();
        EXPECT_TRUE(picker.isNull() || picker->IsClosed());
        EXPECT_EQ(d->Rfc()->text(), "GODE561231GR8");
        EXPECT_EQ(d->Nombre()->text(), "DIAZ HERMANOS");
        // Asks the dialog for its own focus widget, which does not depend on which window is
        // active at that moment.
        EXPECT_EQ(d->focusWidget(), d->Referencia());
        QTest::keyClicks(d->Referencia(), "local 3");
        Type(d->Cuenta(), "0104-312-778");
        d->GuardaArticuloCliente();
        EXPECT_TRUE(d->IsClosed());
    });
    // Compares whole rows, so it relies on the table's column order of RFC, reference and account.
    EXPECT_EQ(company.Rows("select * from cuentasprediales").value(0),
              (QVariantList{"GODE561231GR8", "LOCAL 3", "0104-312-778"}));
    EXPECT_EQ(w->nombreBrowse3(0), "DIAZ HERMANOS") << "the grid names the customer at once";

    WithDialog(false, [this](TFAgregaCuentaPredial* d) {
        EXPECT_EQ(d->Nombre()->text(), "DIAZ HERMANOS");
        EXPECT_EQ(d->Referencia()->text(), "LOCAL 3");
        // A picker left open closes with the dialog.
        d->BuscaCliente();
        Type(d->Cuenta(), "0104-312-779");
        d->GuardaArticuloCliente();
    });
    // Gives a deferred deletion the chance to happen before the window's children are searched.
    Settle();
    EXPECT_TRUE(w->findChildren<selecClientePredial*>().isEmpty());
    EXPECT_EQ(company.Value("select CUENTA_PREDIAL from cuentasprediales").toString(), "0104-312-779");
    EXPECT_EQ(Count("select count(*) from cuentasprediales"), 1);
}

}  // namespace
