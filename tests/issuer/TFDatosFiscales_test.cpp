// The issuer window edits the shared issuer row in place.
#include "issuer/TFDatosFiscales.h"

#include "issuer/OpenCompany.h"
#include "shell/SharedRowEdit.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the issuer window with key strokes, clicks and direct calls over the row that AppData
// shares. Each test opens the window on the frame of a fresh company, switches between viewing and
// editing with EditaDatos or its button, and leaves with Salir. Results are checked in the
// controls, in the shared query and in the database, because an edit can be pending in the first
// two without being stored.
class TFDatosFiscalesTest : public OpenCompany {
protected:
    TFDatosFiscales* Open()
    {
        auto* w = new TFDatosFiscales(frame.get());
        w->Show();
        return w;
    }
    QPushButton* Button(TFDatosFiscales* w, const char* name)
    {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Reads the database and not the shared query, so a pending edit does not show here. The
    // column name is put into the text because SQL parameters can stand for values but not for
    // names.
    QString Stored(const char* column)
    {
        return company.Value(QStringLiteral("select %1 from datosfiscales").arg(QLatin1String(column))).toString();
    }
};

TEST_F(TFDatosFiscalesTest, ShowsTheRowReadOnlyAndGuardsItsOption)
{
    const QString name = Stored("EMISORNOMBRE");
    QPointer<TFDatosFiscales> w = Open();
    // The menu option is off while the window is open and on again after it closes, as checked at
    // the end.
    EXPECT_FALSE(frame->IsOptionEnabled({5, 1}));
    EXPECT_EQ(w->EditOf("EMISORNOMBRE")->text(), name);
    EXPECT_EQ(Button(w, "oBtnEditar")->text(), "&Editar");
    EXPECT_FALSE(Button(w, "oBtnRegimen")->isEnabled());

    QLineEdit* edit = w->EditOf("EMISORNOMBRE");
    edit->setFocus();
    QTest::keyClicks(edit, "XYZ");
    EXPECT_EQ(edit->text(), name) << "typing outside edit mode has no effect";

    // Saving without changes writes nothing and returns to viewing.
    w->EditaDatos();
    // The first call enters edit mode and the second saves. The caption then reads Editar without
    // the ampersand it had on opening.
    w->EditaDatos();
    EXPECT_EQ(Button(w, "oBtnEditar")->text(), "Editar");
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Stored("EMISORNOMBRE"), name);

    QTest::mouseClick(Button(w, "oBtnSalir"), Qt::LeftButton);
    // The window is deleted through a deferred delete, so the QPointer turns null once the events
    // have run.
    Settle();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frame->IsOptionEnabled({5, 1}));
    EXPECT_EQ(Stored("EMISORNOMBRE"), name);
    EXPECT_FALSE(AppData::Get().oDataSetDatosFiscales->InEditMode());
}

TEST_F(TFDatosFiscalesTest, EditAndSaveToggleWritesWhatWasTyped)
{
    ASSERT_TRUE(company.Exec("update datosfiscales set version = '3.3'"));
    // The update went straight to the database, so the shared query must be read again before the
    // window opens, or it would still hold the old version.
    AppData::Get().oDataSetDatosFiscales->Requery();
    TFDatosFiscales* w = Open();
    QPushButton* toggle = Button(w, "oBtnEditar");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Guardar");
    EXPECT_TRUE(Button(w, "oBtnRegimen")->isEnabled());
    EXPECT_TRUE(AppData::Get().oDataSetDatosFiscales->InEditMode());

    QLineEdit* edit = w->EditOf("EMISORCALLE");
    // Selecting all first makes the typed text replace the stored street instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, "Av. Reforma 10");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), "Editar");
    EXPECT_FALSE(Button(w, "oBtnRegimen")->isEnabled());
    EXPECT_EQ(Stored("EMISORCALLE"), "Av. Reforma 10");
    EXPECT_EQ(AppData::Get().oDataSetDatosFiscales->FieldGet("EMISORCALLE").toString(), "Av. Reforma 10")
        << "readers of the shared row see the change at once";
    EXPECT_TRUE(answers.records.isEmpty());
    w->Salir();
}

TEST_F(TFDatosFiscalesTest, RegimesButtonFollowsTheVersion)
{
    struct Case {
        const char* version;
        bool enabled;
    };
    // Versions 3.0 and 3.0.2 keep the regimes button off even in edit mode; 3.3 and an empty
    // version turn it on.
    for (const Case& c : {Case{"3.0", false}, Case{"3.0.2", false}, Case{"3.3", true}, Case{"", true}}) {
        ASSERT_TRUE(company.Exec("update datosfiscales set version = ?", {QString::fromLatin1(c.version)}));
        AppData::Get().oDataSetDatosFiscales->Requery();
        QPointer<TFDatosFiscales> w = Open();
        w->EditaDatos();
        EXPECT_EQ(Button(w, "oBtnRegimen")->isEnabled(), c.enabled) << c.version;
        w->Salir();
        // Lets the closed window be deleted before the next case opens another over the same row.
        Settle();
    }
}

TEST_F(TFDatosFiscalesTest, AFailedWriteKeepsTheEditAndWhatWasTyped)
{
    TFDatosFiscales* w = Open();
    w->EditaDatos();
    QLineEdit* edit = w->EditOf("EMISORNOMBRE");
    edit->selectAll();
    QTest::keyClicks(edit, "MI EMPRESA SA");
    // Another workstation changes the stored row meanwhile.
    ASSERT_TRUE(company.Exec("update datosfiscales set emisornombre = 'OTRA'"));
    // The save finds that the stored name is no longer the one the edit began with. It must
    // neither overwrite OTRA nor lose the typed text, so the window stays in edit mode with the
    // caption Guardar.
    w->EditaDatos();
    EXPECT_FALSE(answers.records.isEmpty()) << "the refusal is reported";
    EXPECT_EQ(Button(w, "oBtnEditar")->text(), "Guardar");
    EXPECT_EQ(edit->text(), "MI EMPRESA SA");
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(Stored("EMISORNOMBRE"), "OTRA");

    // "&Salir" discards the pending edit.
    w->Salir();
    Settle();
    // Salir also ends edit mode on the shared query, which outlives the window and would otherwise
    // leave the row in edit for its other users.
    EXPECT_FALSE(AppData::Get().oDataSetDatosFiscales->InEditMode());
    EXPECT_EQ(Stored("EMISORNOMBRE"), "OTRA");
}

TEST_F(TFDatosFiscalesTest, WindowsOverTheSameRowShareOneEdit)
{
    TSQLQuery* row = AppData::Get().oDataSetDatosFiscales.get();
    SharedRowEdit other(row);
    QLineEdit otherEdit;
    // Binding outside edit mode makes the control read-only. It becomes writable once the window
    // starts the edit, without any call on this second object.
    other.Bind(&otherEdit, "EMISORRFC");
    EXPECT_TRUE(otherEdit.isReadOnly());

    TFDatosFiscales* w = Open();
    w->EditaDatos();
    EXPECT_TRUE(other.IsEditing());
    EXPECT_FALSE(otherEdit.isReadOnly());
    otherEdit.selectAll();
    QTest::keyClicks(&otherEdit, "AAA010101AAA");
    // Saving from the window writes what was typed in the other one.
    w->EditaDatos();
    EXPECT_FALSE(other.IsEditing());
    EXPECT_EQ(Stored("EMISORRFC"), "AAA010101AAA");
    // The window's own control must show the value typed elsewhere, not the one it held when the
    // edit began.
    EXPECT_EQ(w->EditOf("EMISORRFC")->text(), "AAA010101AAA");
    w->Salir();
}

}  // namespace
