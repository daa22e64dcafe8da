// The stamping-provider window and the stamp count dialog over the shared parameters row.
#include "issuer/TFPACs.h"

#include "issuer/OpenCompany.h"
#include "issuer/TFTimbres.h"
#include "platform/kit/TComboBox.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture on the one parameters row that the window and the dialog share. Row() shows what that
// row holds in memory, unsaved edits included, while Stored() shows what has reached the table, so
// a test can tell a typed value from a saved one.
class PACsTest : public OpenCompany {
protected:
    TSQLQuery* Row() { return AppData::Get().oDataSetParametros.get(); }
    TFPACs* Open()
    {
        // Nothing here deletes the window. The tests that close it hold it in a QPointer, which
        // turns null only when the object is destroyed, not when it is merely hidden.
        auto* w = new TFPACs(frame.get());
        w->Show();
        return w;
    }
    // Reads the table itself and not the shared row. The column name is pasted into the statement,
    // so pass a literal.
    QString Stored(const char* column)
    {
        return company.Value(QStringLiteral("select %1 from parametrosconfiguracion").arg(QLatin1String(column)))
            .toString();
    }
    // Sends real key events, so whatever limits the field puts on typing apply; setText would go
    // past a validator. An empty `text` leaves the field cleared.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    // Stamped documents (STATUS 'P'), `cancelled` of them marked cancelled, and two rows that
    // were never stamped.
    void StoreDocuments(int stamped, int cancelled)
    {
        // Kinds alternate, RHO for even i and FAC for odd. With 30 and 7, rows 0 to 6 are
        // cancelled and the other 23 are in force. A failed ASSERT leaves only this helper, not
        // the calling test.
        for (int i = 0; i < stamped; ++i)
            ASSERT_TRUE(company.Exec(
                "insert into controlfacturas (TIPODOCUMENTO, ORISERIE, ORICONSEC, STATUS, STATUS_DOCUMENTO) "
                "values (?, 'A', ?, 'P', ?)",
                {i % 2 ? "FAC" : "RHO", i + 1, i < cancelled ? "CANCELADO" : "VIGENTE"}));
        ASSERT_TRUE(
            company.Exec("insert into controlfacturas (TIPODOCUMENTO, STATUS) values ('FAC', ''), ('PAG', 'E')"));
    }
};

TEST_F(PACsTest, EditsTheProviderAndTheUserOfTheSharedRow)
{
    // Taken before the edit, so that a column the window does not show can be compared after
    // saving.
    const QString clave = Stored("CLAVE");
    QPointer<TFPACs> w = Open();
    EXPECT_EQ(w->windowTitle(), "Datos de su Proveedor de Timbrado");
    // The menu option is off while the window is open and comes back once it is gone, as the end
    // of the test checks.
    EXPECT_FALSE(frame->IsOptionEnabled({5, 8}));
    EXPECT_EQ(w->PacActivo()->Items(), (QStringList{"DIVERZA", "Bravenor"}));
    EXPECT_EQ(w->PacActivo()->Text(), Stored("PAC_ACTIVO"));
    EXPECT_FALSE(w->PacActivo()->isEnabled());
    EXPECT_TRUE(w->Usuario()->isReadOnly());

    QTest::mouseClick(w->BotonEditar(), Qt::LeftButton);
    EXPECT_EQ(w->BotonEditar()->text(), "Guardar");
    EXPECT_TRUE(w->PacActivo()->isEnabled());
    w->PacActivo()->SetText("DIVERZA");
    Type(w->Usuario(), "cuenta.timbrado");
    QTest::mouseClick(w->BotonEditar(), Qt::LeftButton);
    EXPECT_EQ(w->BotonEditar()->text(), "Editar");
    EXPECT_EQ(Stored("PAC_ACTIVO"), "DIVERZA");
    EXPECT_EQ(Stored("BRV_USUARIO"), "cuenta.timbrado");
    EXPECT_EQ(Stored("CLAVE"), clave) << "nothing else changes";
    EXPECT_TRUE(answers.records.isEmpty());

    // "&Salir" discards a pending edit.
    w->EditaDatos();
    Type(w->Usuario(), "sin guardar");
    QTest::mouseClick(w->findChild<QPushButton*>("oBtnSalir"), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(Row()->InEditMode());
    // The row is back at the value saved above, not at the text typed last.
    EXPECT_EQ(Row()->FieldGet("BRV_USUARIO").toString(), "cuenta.timbrado");
    EXPECT_TRUE(frame->IsOptionEnabled({5, 8}));
}

TEST_F(PACsTest, TheCloseBoxDiscardsAnEditTheWindowBegan)
{
    QPointer<TFPACs> w = Open();
    w->EditaDatos();
    Type(w->Usuario(), "a medias");
    w->close();
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frame->IsOptionEnabled({5, 8}));
    EXPECT_FALSE(Row()->InEditMode()) << "the next stamp never sees an unsaved user";
    EXPECT_EQ(Row()->FieldGet("BRV_USUARIO").toString(), Stored("BRV_USUARIO"));

    // An edit begun elsewhere (the parameters window) is left to that window.
    ASSERT_TRUE(Row()->Edit());
    // The row was in edit before the window opened, so closing must not cancel what the window did
    // not begin.
    w = Open();
    EXPECT_EQ(w->BotonEditar()->text(), "Guardar") << "the window shows the shared edit";
    w->close();
    Settle();
    EXPECT_TRUE(Row()->InEditMode());
    Row()->Cancel();
}

TEST_F(PACsTest, TheStampCountsFollowTheStampedDocuments)
{
    // `bought` is null for a column that was never set; `shownBought` also names the case in a
    // failure.
    struct Case {
        const char* bought;
        int stamped;
        int cancelled;
        const char* shownBought;
        const char* available;
    };
    // 100 bought less 30 stamped gives 70, not 77, as the 7 cancelled ones stay used, and not 68,
    // as the two unstamped rows do not count. Unset counts as 0, so 0 - 5 shows -5. 9999999999
    // does not fit in 32 bits.
    const Case cases[] = {
        {"100", 30, 7, "100", "70"},
        {nullptr, 5, 0, "0", "-5"},  // never set
        {"9999999999", 0, 0, "9999999999", "9999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownBought);
        ASSERT_TRUE(company.Exec("delete from controlfacturas"));
        StoreDocuments(c.stamped, c.cancelled);
        ASSERT_TRUE(company.Exec("update parametrosconfiguracion set NUM_TIMBRES = ?",
                                 {c.bought ? QVariant(QString::fromLatin1(c.bought).toLongLong()) : QVariant()}));
        // The update went straight to the table, so the shared row must be read again before the
        // dialog shows it.
        Row()->Requery();
        TFTimbres dialog(frame.get());
        // Set up before ShowModal, which returns only when the dialog closes; the Salir at the end
        // is what lets the loop go on.
        WhenShown<TFTimbres>([&c](TFTimbres* d) {
            EXPECT_EQ(d->windowTitle(), "Consulta de Timbres");
            EXPECT_EQ(d->Adquiridos()->text(), QString::fromLatin1(c.shownBought));
            EXPECT_EQ(d->Usados()->text(), QString::number(c.stamped)) << "cancelled ones count";
            EXPECT_EQ(d->Disponibles()->text(), QString::fromLatin1(c.available));
            EXPECT_FALSE(d->Usados()->isEnabled());
            d->Salir();
        });
        dialog.ShowModal();
    }
}

TEST_F(PACsTest, TheBoughtCountIsEditedAsDigitsAndSharesTheProvidersEdit)
{
    StoreDocuments(12, 2);
    QPointer<TFPACs> w = Open();
    w->EditaDatos();
    Type(w->Usuario(), "usuario.nuevo");
    WhenShown<TFTimbres>([this](TFTimbres* d) {
        QLineEdit* bought = d->Adquiridos();
        EXPECT_FALSE(bought->isReadOnly()) << "the provider's edit is the dialog's";
        // The digits typed are 1, 2, 5 and nine zeros, twelve in all; the last two zeros are
        // dropped.
        Type(bought, "12a-5.000000000");
        EXPECT_EQ(bought->text(), "1250000000") << "digits only, at most ten";
        Type(bought, "250");
        // The first press writes the row, the provider's fields typed so far included.
        d->EditarTimbres();
        EXPECT_EQ(Stored("NUM_TIMBRES"), "250");
        EXPECT_EQ(Stored("BRV_USUARIO"), "usuario.nuevo");
        // 250 bought less the 12 stamped, the two cancelled among them.
        EXPECT_EQ(d->Disponibles()->text(), "238");
        EXPECT_TRUE(bought->isReadOnly());

        // An edit begun here and left unsaved goes when the dialog closes.
        d->EditarTimbres();
        EXPECT_EQ(d->BotonEditar()->toolTip(), "Guarda los Timbres adquiridos.");
        Type(bought, "");
        // Only the row in edit holds this 0. The table still has 250, which the check after the
        // dialog closes relies on.
        EXPECT_EQ(Row()->FieldGet("NUM_TIMBRES").toLongLong(), 0) << "empty reads as 0";
        d->Salir();
    });
    // Returns after the dialog has closed, so the checks below see that closing it ended the
    // shared edit for the provider window too.
    w->Timbres();
    EXPECT_FALSE(Row()->InEditMode());
    EXPECT_EQ(Stored("NUM_TIMBRES"), "250");
    EXPECT_EQ(w->BotonEditar()->text(), "Editar");
    w->Salir();
}

}  // namespace
