// The customer dialog of the catalogue window: a customer created and edited through its
// fields, the RFC checks, a refused save, and the customer found by the invoice capture's picker.
#include "catalogs/TFAgregaCliente.h"

#include "CatalogCompany.h"
#include "capture/TFCapturaDirecta.h"
#include "documents/TFSeleccion.h"
#include "platform/kit/TComboBox.h"

#include <QPushButton>

namespace {

// Takes customers through the dialog that the catalogue window opens for adding or editing, and
// compares what was typed with what clientes holds afterwards. Each test opens its own window and
// passes it to WithDialog, whose callback fills fields by their column name and saves. Messages
// land in the shared `answers`, which is cleared between steps so that leaving a field and saving
// can be judged apart. Row counts are taken before and compared after, because the company does
// not start without customers.
class AgregaClienteTest : public CatalogCompany {
protected:
    // Runs `drive` on the customer dialog that the catalogue window's add (or edit) button opens.
    void WithDialog(TFCatalogos* w, bool add, std::function<void(TFAgregaCliente*)> drive)
    {
        // The window is captured by value as a plain pointer, so it must stay open until the
        // dialog is done.
        CatalogCompany::WithDialog<TFAgregaCliente>([w, add] { add ? w->AgregaLinea() : w->PermiteEdicion(); },
                                                    std::move(drive));
    }
    QVariantList Stored(const QString& rfc)
    {
        // Callers pick single values by position, for example 1 for CALLE and 4 for FOPASAT, so
        // new columns belong at the end.
        return company
            .Rows("select NOMBRE, CALLE, CODIGO_POSTAL, CORREO, FOPASAT, MET_PAGO, USOCFDI, TELEFONO2 "
                  "from clientes where RFC = ?",
                  {rfc})
            .value(0);
    }
};

// The customer created in the first part is the one edited, printed and finally picked, so the
// later parts depend on the values stored by the earlier ones.
TEST_F(AgregaClienteTest, ACustomerIsCreatedEditedAndFoundByTheInvoicePicker)
{
    QPointer<TFCatalogos> w = Open();
    const qint64 before = Count("select count(*) from clientes");
    WithDialog(w, true, [this](TFAgregaCliente* d) {
        EXPECT_EQ(d->windowTitle(), "Cliente");
        Type(d->Edit("EQUIVALENCIA"), "MAR01");
        Type(d->Edit("RFC"), "mapa800101ab1");
        Type(d->Edit("NOMBRE"), "Maria Paz");
        Type(d->Edit("CALLE"), "reforma");
        // The x is not a digit and the 1 would be a sixth character, so 06600 is what remains.
        Type(d->Edit("CODIGO_POSTAL"), "06600x1");
        // The mail address is forced to lower case, while the name, street and RFC are forced to
        // upper case.
        Type(d->Edit("CORREO"), "Maria@Example.MX");
        Type(d->Edit("TELEFONO2"), "ext a");
        QTest::mouseClick(d->findChild<QPushButton*>("oBtnGuardar"), Qt::LeftButton);
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(Count("select count(*) from clientes"), before + 1);
    // Forced case, five digits, and the first entry of each SAT catalogue in key order.
    EXPECT_EQ(Stored("MAPA800101AB1"),
              (QVariantList{"MARIA PAZ", "REFORMA", "06600", "maria@example.mx", "01 Efectivo",
                            "PPD Pago en parcialidades o diferido",
                            "D01 Honorarios médicos, dentales y gastos hospitalarios.", "EXT A"}));
    TDBBrowse* grid = w->Grid(TFCatalogos::Clientes);
    EXPECT_EQ(grid->RowCount(), before + 1) << "the grid shows the new row at once";
    // FieldGet reads the query's current row, so this also shows that the new customer is the
    // selected one after saving.
    EXPECT_EQ(w->PageQuery(TFCatalogos::Clientes)->FieldGet("NOMBRE").toString(), "MARIA PAZ");

    // Editing copies the row, a stored text outside the catalogue included, and writes it back.
    ASSERT_TRUE(company.Exec("update clientes set FOPASAT = '77 Ya no existe' where RFC = 'MAPA800101AB1'"));
    // The update went straight to the database. The query has to read the row again, or the dialog
    // would open with the old payment form.
    w->PageQuery(TFCatalogos::Clientes)->Requery();
    // Model column 1 holds the RFC. The row is searched for because its position after the requery
    // is not assumed.
    for (int r = 0; r < grid->RowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == "MAPA800101AB1")
            grid->SetCurrentRow(r);
    WithDialog(w, false, [this](TFAgregaCliente* d) {
        EXPECT_EQ(d->Edit("NOMBRE")->text(), "MARIA PAZ");
        EXPECT_EQ(d->List("FOPASAT")->Text(), "77 Ya no existe");
        Type(d->Edit("CALLE"), "insurgentes 5");
        // Only the street was changed. The payment form is no longer an entry of its list but is
        // the value the row already had, so the save accepts it.
        d->GuardaCliente();
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(Stored("MAPA800101AB1").value(1), "INSURGENTES 5");
    EXPECT_EQ(Stored("MAPA800101AB1").value(4), "77 Ya no existe");
    // The same count as after the creation: an edit updates the row and adds none.
    EXPECT_EQ(Count("select count(*) from clientes"), before + 1);
    // Reading the printed list back needs the pdftotext tool; without it only this block is
    // skipped and the rest of the test still runs.
    if (HavePdfToText()) {
        w->ImprimirLista();
        const QString list = ShownListText(w);
        EXPECT_TRUE(list.contains("MARIA PAZ") && list.contains("MAPA800101AB1") && list.contains("maria@example.mx"))
            << list.toStdString();
    }
    w->Salir();

    // The invoice capture finds the customer by a part of its name.
    auto* capture = new TFCapturaDirecta(frame.get());
    capture->Show();
    Type(capture->Nombre(), "PAZ");
    // Set up before BuscaCliente, which opens the picker; the customer fields are checked as soon
    // as that call returns.
    WhenShown<TFSeleccion>([](TFSeleccion* picker) {
        EXPECT_EQ(picker->Grid()->RowCount(), 1);
        picker->EligeRenglon();
    });
    capture->BuscaCliente();
    EXPECT_EQ(capture->Rfc()->text(), "MAPA800101AB1");
    EXPECT_EQ(capture->ClienteEdit("CALLE")->text(), "INSURGENTES 5");
    // The capture also takes over the customer's own code, the MAR01 typed into EQUIVALENCIA at
    // the start.
    EXPECT_EQ(capture->cClaveCli, "MAR01");
    capture->Salir();
}

// The RFC is checked twice, with different messages: leaving the field gives one text for every
// fault, while saving tells an empty RFC from a malformed one.
TEST_F(AgregaClienteTest, TheRfcIsCheckedTrimmedOnLeavingAndOnSaving)
{
    // The blank at the end belongs to the message, and the comparison below is exact.
    const QString leaveText = QStringLiteral("Únicamente de 12 a 13 caracteres sin espacios y sin el carácter '-' ");
    // `leave` only works as a flag, since the expected text is always leaveText. `save` holds the
    // real message, and `stored` is null exactly where the save is refused.
    struct Case {
        const char* typed;
        const char* leave;  // message on leaving the field, or nullptr
        const char* save;   // message on "&Guardar", or nullptr when stored
        const char* stored;
    };
    const Case cases[] = {
        {"ABC010101AB1", nullptr, nullptr, "ABC010101AB1"},                    // 12 characters
        {"GODE561231GR8", nullptr, nullptr, "GODE561231GR8"},                  // 13
        {"XAXX010101000", nullptr, nullptr, "XAXX010101000"},                  // generic, national
        {"XEXX010101000", nullptr, nullptr, "XEXX010101000"},                  // generic, foreign
        {"lopj7001019k3", nullptr, nullptr, "LOPJ7001019K3"},                  // typed in lower case
        {"ABC010101AB2 ", nullptr, nullptr, "ABC010101AB2"},                   // a trailing blank
        {"GODE561231GR9X", nullptr, nullptr, "GODE561231GR9"},                 // the field takes 13
        {"ABC010101AB", "leave", "Revise el R.F.C., es incorrecto", nullptr},  // 11
        {"ABC-10101AB1", "leave", "Revise el R.F.C., es incorrecto", nullptr},
        {"ABC 10101AB1", "leave", "Revise el R.F.C., es incorrecto", nullptr},
        {"", "leave", "El R.F.C. es un dato obligado", nullptr},
        {"   ", "leave", "El R.F.C. es un dato obligado", nullptr},
    };
    QPointer<TFCatalogos> w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const qint64 before = Count("select count(*) from clientes");
        // Counted beforehand so that an RFC some customer already has does not disturb the check.
        // For a refused case `stored` is null and this count is not used.
        const qint64 sameRfc = Count("select count(*) from clientes where RFC = ?", {QString::fromLatin1(c.stored)});
        WithDialog(w, true, [&](TFAgregaCliente* d) {
            QLineEdit* rfc = d->Edit("RFC");
            Type(rfc, QString::fromLatin1(c.typed));
            answers.clear();
            // Moving the focus away is what triggers the check of the RFC field.
            Focus(d->Edit("NOMBRE"));
            if (c.leave) {
                EXPECT_EQ(answers.texts(), QStringList{leaveText});
                EXPECT_EQ(answers.records.value(0).title, "Revise su R.F.C...");
                EXPECT_EQ(QApplication::focusWidget(), rfc) << "the focus goes back";
            } else {
                EXPECT_TRUE(answers.records.isEmpty());
            }
            // Drops the message of the leave check, so that the next comparison sees only what the
            // save says.
            answers.clear();
            d->GuardaCliente();
            if (c.save) {
                EXPECT_EQ(answers.texts(), QStringList{QString::fromLatin1(c.save)});
                EXPECT_FALSE(d->IsClosed());
                // The field takes 13 characters. The longest refused entry has 12, so nothing is
                // cut in these cases and the text must come back exactly as typed.
                EXPECT_EQ(rfc->text(), QString::fromLatin1(c.typed).left(13)) << "what was typed stays";
            } else {
                EXPECT_TRUE(answers.records.isEmpty());
                EXPECT_TRUE(d->IsClosed());
            }
        });
        EXPECT_EQ(Count("select count(*) from clientes"), before + (c.stored ? 1 : 0));
        if (c.stored) {
            // Looks for the final form, so "lopj7001019k3" must be found in upper case and
            // "ABC010101AB2 " without its blank.
            EXPECT_EQ(Count("select count(*) from clientes where RFC = ?", {QString::fromLatin1(c.stored)}),
                      sameRfc + 1);
        }
    }
}

TEST_F(AgregaClienteTest, SalirLeavesWhateverTheRfcHolds)
{
    QPointer<TFCatalogos> w = Open();
    const qint64 before = Count("select count(*) from clientes");
    WithDialog(w, true, [this](TFAgregaCliente* d) {
        // Three characters, which the leave check would refuse if the focus went to another field.
        Type(d->Edit("RFC"), "MAL");
        answers.clear();
        auto* salir = d->findChild<QPushButton*>("oBtnSalir");
        // The focus moves to the button in a step of its own, so a message caused by leaving the
        // field would show up before the click closes the dialog.
        Focus(salir);
        EXPECT_TRUE(answers.records.isEmpty()) << "no check on the way out";
        QTest::mouseClick(salir, Qt::LeftButton);
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(Count("select count(*) from clientes"), before);
}

// Two kinds of refusal come from below the dialog: a trigger that aborts the insert, and a row
// changed while it was being edited. In both the dialog stays open with its texts, the query
// leaves edit mode, and a second save from the same dialog succeeds.
TEST_F(AgregaClienteTest, ARefusedSaveKeepsWhatWasTypedAndLeavesNoHalfEdit)
{
    QPointer<TFCatalogos> w = Open();
    TSQLQuery* query = w->PageQuery(TFCatalogos::Clientes);
    // A write the database refuses.
    ASSERT_TRUE(
        company.Exec("create trigger no_alta before insert on clientes begin select raise(abort, 'sin altas'); end"));
    const qint64 before = Count("select count(*) from clientes");
    WithDialog(w, true, [&](TFAgregaCliente* d) {
        // A valid RFC gets the save past the dialog's own check, so the refusal comes from the
        // trigger.
        Type(d->Edit("RFC"), "MAPA800101AB1");
        Type(d->Edit("NOMBRE"), "MARIA");
        answers.clear();
        d->GuardaCliente();
        // Inside the lambda a fatal assertion leaves only the lambda; the test body goes on after
        // WithDialog.
        ASSERT_EQ(answers.records.size(), 1);
        EXPECT_TRUE(answers.records.at(0).text.contains("sin altas")) << "the data source says why";
        EXPECT_FALSE(d->IsClosed());
        EXPECT_EQ(d->Edit("NOMBRE")->text(), "MARIA");
        // The failed insert must not stay pending in the query, which the window and the dialog
        // share.
        EXPECT_FALSE(query->InEditMode());
        // Saved once the database takes it.
        ASSERT_TRUE(company.Exec("drop trigger no_alta"));
        answers.clear();
        d->GuardaCliente();
        EXPECT_TRUE(answers.records.isEmpty());
        EXPECT_TRUE(d->IsClosed());
    });
    // Two saves but a single new row: the refused attempt left nothing behind.
    EXPECT_EQ(Count("select count(*) from clientes"), before + 1);

    // An edit of a row another station changed meanwhile: refused, the row read again, and the
    // next save stores what is typed.
    w->Grid(TFCatalogos::Clientes)->SetCurrentRow(0);
    // Remembered now as the key for the outside change and for the final check.
    const QString rfc = query->FieldGet("RFC").toString();
    WithDialog(w, false, [&](TFAgregaCliente* d) {
        // Run after the dialog has loaded the row and before it saves, so the query still holds
        // the old name when it tries to write.
        ASSERT_TRUE(company.Exec("update clientes set NOMBRE = 'OTRO NOMBRE' where RFC = ?", {rfc}));
        Type(d->Edit("NOMBRE"), "NOMBRE NUEVO");
        answers.clear();
        d->GuardaCliente();
        EXPECT_EQ(answers.records.size(), 1);
        EXPECT_FALSE(d->IsClosed());
        EXPECT_FALSE(query->InEditMode());
        // The refused save refreshed the query to OTRO NOMBRE while the field keeps NOMBRE NUEVO.
        // The second save therefore starts from the current row and goes through.
        EXPECT_EQ(query->FieldGet("NOMBRE").toString(), "OTRO NOMBRE") << "the row is read again";
        EXPECT_EQ(d->Edit("NOMBRE")->text(), "NOMBRE NUEVO");
        answers.clear();
        d->GuardaCliente();
        EXPECT_TRUE(answers.records.isEmpty());
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(company.Value("select NOMBRE from clientes where RFC = ?", {rfc}).toString(), "NOMBRE NUEVO");
}

}  // namespace

namespace {

// A payment form, method or use typed freely is refused, naming the list and what to do.
TEST_F(AgregaClienteTest, ASatDefaultMustBeAnEntryOfItsList)
{
    QPointer<TFCatalogos> w = Open();
    const qint64 before = Count("select count(*) from clientes");
    WithDialog(w, true, [this](TFAgregaCliente* d) {
        Type(d->Edit("RFC"), "MAPA800101AB1");
        // Free text that is not a complete entry of the list.
        d->List("USOCFDI")->SetText("G0");
        answers.clear();
        d->GuardaCliente();
        ASSERT_EQ(answers.records.size(), 1);
        EXPECT_EQ(answers.records[0].text, "\"G0\" no es una clave del catálogo del SAT para Uso CFDI.\r\nElija una de "
                                           "las claves de la lista y vuelva a guardar.");
        EXPECT_FALSE(d->IsClosed());
        // In this list index 0 is already a real catalogue entry, unlike the article dialog, where
        // it is "(Por asignar)".
        d->List("USOCFDI")->setCurrentIndex(0);
        d->GuardaCliente();
        EXPECT_TRUE(d->IsClosed());
    });
    EXPECT_EQ(Count("select count(*) from clientes"), before + 1);
}

}  // namespace
