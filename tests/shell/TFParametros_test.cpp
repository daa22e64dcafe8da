// The parameters window over the shared parameters row: secrets never shown and written
// protected, the shared edit, and a refused write.
#include "issuer/OpenCompany.h"
#include "support/ModalDriver.h"

#include "platform/kit/InstallationSettings.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TMaskEdit.h"
#include "shell/ParameterSecrets.h"
#include "shell/Parametros.h"
#include "shell/SharedRowEdit.h"
#include "shell/StartUp.h"
#include "shell/TFParametros.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Opens the window over a company that the base fixture has ready, with settings written afresh
// for every test. InstallationSettings keeps what it last read, so a change to the settings has to
// be followed by Reload() before it counts.
class TFParametrosTest : public OpenCompany {
protected:
    void SetUp() override
    {
        OpenCompany::SetUp();
        company.WriteSettings();
        InstallationSettings::Reload();
    }
    void TearDown() override
    {
        // The reload comes last so that settings read by one test, such as a changed cipher key,
        // are not still in force in the next.
        OpenCompany::TearDown();
        InstallationSettings::Reload();
    }
    TFParametros* Open()
    {
        auto* w = new TFParametros(frame.get());
        w->Show();
        return w;
    }
    // Reads a column straight from the database, past the shared row, so a test can tell what was
    // written from what is merely being edited. The column name goes into the SQL text, since a
    // bound parameter cannot name a column. There is no where clause: the table is taken to hold
    // one row.
    QString Stored(const char* column)
    {
        return company.Value(QStringLiteral("select %1 from parametrosconfiguracion").arg(QLatin1String(column)))
            .toString();
    }
    // Replaces a field's text through key events, as a user would. A read-only line edit ignores
    // typed keys, so an edit has to be under way first.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(TFParametrosTest, ShowsTheRowAndNoSecret)
{
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set clave = 'llave-vieja', autoriza = 'ABC', "
                             "clave_mail = 'correo', ver_ejercicio = '2019', modo_imp_cfd = 3"));
    // The update went past the shared row, which has to be read again before the window opens or
    // it would show the earlier values.
    AppData::Get().oDataSetParametros->Requery();
    QPointer<TFParametros> w = Open();
    EXPECT_FALSE(frame->IsOptionEnabled({5, 6}));
    for (const char* column : {"CLAVE", "AUTORIZA", "CLAVE_MAIL"}) {
        QLineEdit* field = w->SecretOf(QString::fromLatin1(column));
        ASSERT_TRUE(field) << column;
        EXPECT_TRUE(field->text().isEmpty()) << column;
        EXPECT_EQ(field->echoMode(), QLineEdit::Password) << column;
        EXPECT_FALSE(field->isEnabled()) << column;
    }
    EXPECT_EQ(w->ListOf("VER_EJERCICIO")->Text(), "2019");
    EXPECT_EQ(w->ListOf("VER_EJERCICIO")->count(), 42);
    EXPECT_EQ(w->PrintMode()->checkedId(), 3);
    EXPECT_EQ(w->NumberOf("CAP_DIR_IVA")->Value(), Decimal(16));
    EXPECT_EQ(w->ListOf("METODOPAGO")->Text(), Stored("METODOPAGO"));
    EXPECT_FALSE(w->EditOf("RUTA_XML")->isEnabled());
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    w->Salir();
    Settle();
    // The QPointer turns null once the window object is destroyed, and Settle() gives the pending
    // deletion time to happen. The option is enabled again after that.
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frame->IsOptionEnabled({5, 6}));
}

// Until "Editar" the fields cannot be typed into and look so (the window's colour behind their
// text); while editing they look like fields again, and each secret field shows "(sin cambio)"
// whole.
TEST_F(TFParametrosTest, ReadOnlyFieldsLookReadOnlyAndPlaceholdersShowWhole)
{
    QPointer<TFParametros> w = Open();
    const auto base = [](QWidget* field) { return field->palette().color(QPalette::Base); };
    const QColor window = QApplication::palette().color(QPalette::Window);
    const QColor usual = QApplication::palette().color(QPalette::Base);
    // If the two colours were the same, the comparisons below could not tell a read-only field
    // from an editable one.
    ASSERT_NE(window, usual);
    QWidget* fields[] = {w->EditOf("ASUNTO_MAIL"), w->NumberOf("CAP_DIR_IVA")};
    for (QWidget* field : fields)
        EXPECT_EQ(base(field), window) << field->objectName().toStdString();
    w->EditaDatos();
    for (QWidget* field : fields)
        EXPECT_EQ(base(field), usual) << field->objectName().toStdString();
    for (const char* column : {"CLAVE", "AUTORIZA", "CLAVE_MAIL"}) {
        QLineEdit* secret = w->SecretOf(QString::fromLatin1(column));
        EXPECT_EQ(secret->placeholderText(), "(sin cambio)");
        // The field must hold the placeholder and 8 pixels more: a text 70 pixels wide needs a
        // field of at least 78.
        EXPECT_GE(secret->width(), secret->fontMetrics().horizontalAdvance(secret->placeholderText()) + 8) << column;
    }
    w->Salir();
    Settle();
}

TEST_F(TFParametrosTest, SavesWhatWasTypedAndProtectsNewSecrets)
{
    // The secrets start in different states: CLAVE and CLAVE_MAIL hold unprotected text, AUTORIZA
    // holds none. AUTORIZA alone is typed into later, so the other two show what a save does to
    // secret fields left alone.
    ASSERT_TRUE(
        company.Exec("update parametrosconfiguracion set clave = 'llave-vieja', autoriza = '', clave_mail = 'x'"));
    AppData::Get().oDataSetParametros->Requery();
    TFParametros* w = Open();
    // EditaDatos() is a toggle behind one button: the first call begins the edit and the caption
    // becomes Guardar, the next one saves and turns it back to Editar.
    w->EditaDatos();
    EXPECT_EQ(w->oBtnEditar->text(), "Guardar");
    EXPECT_TRUE(w->SecretOf("AUTORIZA")->isEnabled());
    Type(w->SecretOf("AUTORIZA"), "Cod1");
    Type(w->EditOf("ASUNTO_MAIL"), "Su comprobante");
    w->ListOf("VER_EJERCICIO")->SetText("Todos");
    w->PrintMode()->button(2)->click();
    w->CheckOf("DATOS_ADICIONALES")->click();
    w->EditaDatos();
    EXPECT_EQ(w->oBtnEditar->text(), "Editar");
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();

    EXPECT_EQ(Stored("ASUNTO_MAIL"), "Su comprobante");
    EXPECT_EQ(Stored("VER_EJERCICIO"), "Todos");
    EXPECT_EQ(Stored("MODO_IMP_CFD"), "2");
    EXPECT_EQ(Stored("DATOS_ADICIONALES"), "1");
    // The new code is stored protected; the untouched secrets keep their stored values.
    const QString code = Stored("AUTORIZA");
    EXPECT_TRUE(IsProtectedSecret(code));
    EXPECT_EQ(RevealSecret(code, "AUTORIZA"), "Cod1");
    EXPECT_EQ(ParameterSecret("AUTORIZA"), "Cod1");
    // Saving does not convert old values: a secret stored unprotected stays as it was when its
    // field is left empty.
    EXPECT_EQ(Stored("CLAVE"), "llave-vieja");
    EXPECT_EQ(Stored("CLAVE_MAIL"), "x");
    EXPECT_TRUE(w->SecretOf("AUTORIZA")->text().isEmpty()) << "a saved secret does not stay in its field";

    // The authorisation check reads the protected code.
    ScriptedAnswerer none;
    EXPECT_TRUE(ValidaAutoriza(code, [](QString& typed) {
        typed = "Cod1";
        return true;
    }));
    w->Salir();
}

TEST_F(TFParametrosTest, EachSecretCanBeClearedOnlyThroughItsConfirmedButton)
{
    ASSERT_TRUE(
        company.Exec("update parametrosconfiguracion set clave = 'llave', autoriza = 'ABC', clave_mail = 'correo'"));
    AppData::Get().oDataSetParametros->Requery();
    // The asks text holds just the start of the question, compared with startsWith, and is decoded
    // as UTF-8 because of its accents.
    struct Case {
        const char* column;
        const char* stored;
        const char* asks;
    };
    const Case cases[] = {
        {"CLAVE", "llave", "¿Desea borrar la contraseña de la llave privada (Clave SAT)?"},
        {"AUTORIZA", "ABC", "¿Desea borrar el código de autorización"},
        {"CLAVE_MAIL", "correo", "¿Desea borrar la clave del correo electrónico?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        QPointer<TFParametros> w = Open();
        QAbstractButton* clear = w->ClearOf(c.column);
        ASSERT_TRUE(clear);
        EXPECT_FALSE(clear->isEnabled()) << "only while editing";
        // No (the default) keeps it; an empty field alone keeps it too.
        w->EditaDatos();
        answers.clear();
        answers.answers = {false};
        clear->click();
        ASSERT_EQ(answers.records.size(), 1);
        EXPECT_TRUE(answers.records[0].text.startsWith(QString::fromUtf8(c.asks)))
            << answers.records[0].text.toStdString();
        EXPECT_FALSE(answers.records[0].defaultYes);
        w->EditaDatos();
        EXPECT_EQ(Stored(c.column), c.stored);
        // "&Salir" after Yes drops the clearing with the edit.
        w->EditaDatos();
        answers.answers = {true};
        clear->click();
        w->Salir();
        Settle();
        EXPECT_EQ(Stored(c.column), c.stored);
        // Yes and save: the stored value is empty.
        w = Open();
        w->EditaDatos();
        answers.answers = {true};
        // The button is looked up again because the pointer taken earlier belonged to the first
        // window, which is gone after Salir() and Settle().
        w->ClearOf(c.column)->click();
        w->EditaDatos();
        EXPECT_EQ(Stored(c.column), "");
        EXPECT_EQ(ParameterSecret(c.column), "");
        w->Salir();
        Settle();
    }
    // With the code gone the authorisation asks nothing.
    ScriptedAnswerer none;
    // The callback fails the test if it is called; with no stored code ValidaAutoriza has to
    // return true without it.
    EXPECT_TRUE(ValidaAutoriza(Stored("AUTORIZA"), [](QString&) {
        ADD_FAILURE() << "asked";
        return false;
    }));
}

TEST_F(TFParametrosTest, SalirCancelsOnlyAnEditItBegan)
{
    TSQLQuery* row = AppData::Get().oDataSetParametros.get();
    const QString subject = Stored("ASUNTO_MAIL");

    // An edit begun here is dropped by "&Salir", with every change.
    QPointer<TFParametros> w = Open();
    w->EditaDatos();
    Type(w->EditOf("ASUNTO_MAIL"), "Cambiado");
    Type(w->SecretOf("CLAVE"), "nueva");
    w->Salir();
    Settle();
    EXPECT_FALSE(row->InEditMode());
    // FieldGet looks at the shared row in memory and Stored at the database; the dropped edit must
    // have left both as they were.
    EXPECT_EQ(row->FieldGet("ASUNTO_MAIL").toString(), subject);
    EXPECT_EQ(Stored("ASUNTO_MAIL"), subject);

    // An edit begun in another window over the same row shows here and outlives this window.
    SharedRowEdit other(row);
    // Begun before the window opens, so the window finds the row in edit mode and starts with
    // Guardar although its EditaDatos() was not called.
    ASSERT_TRUE(other.Begin());
    w = Open();
    EXPECT_EQ(w->oBtnEditar->text(), "Guardar");
    EXPECT_FALSE(w->EditOf("ASUNTO_MAIL")->isReadOnly());
    Type(w->EditOf("ASUNTO_MAIL"), "Desde otra");
    w->Salir();
    Settle();
    EXPECT_TRUE(row->InEditMode());
    // What is typed in the window goes into the shared row itself, which is why the other holder's
    // save stores it after this window has closed.
    ASSERT_TRUE(other.Save());
    EXPECT_EQ(Stored("ASUNTO_MAIL"), "Desde otra");
}

TEST_F(TFParametrosTest, ARefusedWriteIsReportedAndWritesNothing)
{
    TFParametros* w = Open();
    w->EditaDatos();
    Type(w->EditOf("SERVIDOR_MAIL"), "smtp.mio");
    // Another workstation changes the stored row meanwhile.
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set servidor_mail = 'smtp.otro'"));
    // The save finds that SERVIDOR_MAIL has changed in the database since the edit began, and
    // gives up. The edit ends, the typed smtp.mio is dropped and the field takes the stored
    // smtp.otro.
    w->EditaDatos();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text,
              "The fields: SERVIDOR_MAIL have changed after the 'Edit' operation, 'Update' canceled");
    EXPECT_EQ(w->oBtnEditar->text(), "Editar");
    EXPECT_EQ(Stored("SERVIDOR_MAIL"), "smtp.otro");
    EXPECT_EQ(w->EditOf("SERVIDOR_MAIL")->text(), "smtp.otro") << "the row shows what is stored now";
    w->Salir();
}

TEST_F(TFParametrosTest, WithoutACipherKeyNoSecretIsWritten)
{
    company.WriteSettings({{"cipher_key", ""}});
    InstallationSettings::Reload();
    TFParametros* w = Open();
    w->EditaDatos();
    Type(w->SecretOf("CLAVE_MAIL"), "secreta");
    Type(w->EditOf("USUARIO_MAIL"), "yo");
    // One secret that cannot be protected holds back the whole save: USUARIO_MAIL is no secret,
    // yet its typed "yo" is not stored either.
    w->EditaDatos();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].kind, MsgKind::Stop);
    EXPECT_EQ(w->oBtnEditar->text(), "Guardar") << "the edit stays for the user to leave or correct";
    EXPECT_EQ(Stored("USUARIO_MAIL"), "");
    EXPECT_EQ(Stored("CLAVE_MAIL"), "");
    w->Salir();
}

TEST_F(TFParametrosTest, StartUpTakesTheKeyPasswordInClear)
{
    // The stored password may be protected or plain text; both forms must give the same clear
    // password in cSuClave.
    for (const QString& stored : {ProtectSecret("12345678a", "CLAVE"), QStringLiteral("12345678a")}) {
        ASSERT_TRUE(company.Exec("update parametrosconfiguracion set clave = ?", {stored}));
        CreateSharedMembers(AppData::Get());
        EXPECT_EQ(AppData::Get().cSuClave, "12345678a") << stored.toStdString();
    }
    EXPECT_TRUE(answers.records.isEmpty());
    // Written under another installation's key: said plainly, and no password is taken.
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set clave = ?", {ProtectSecret("12345678a", "CLAVE")}));
    // The key changes after ProtectSecret has run under the earlier one. The other way round, the
    // new key would read the text and no message would come.
    company.WriteSettings({{"cipher_key", "OTRA"}});
    InstallationSettings::Reload();
    CreateSharedMembers(AppData::Get());
    // The loop above had left 12345678a here; a stored password that cannot be read must not leave
    // the earlier one in place.
    EXPECT_EQ(AppData::Get().cSuClave, "");
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records[0].text.startsWith("La contraseña de la llave privada guardada no se puede leer"));
}

TEST_F(TFParametrosTest, AuthorisationPromptAsksForTheStoredCode)
{
    TSQLQuery* row = AppData::Get().oDataSetParametros.get();
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set autoriza = ?", {ProtectSecret("Cod1", "AUTORIZA")}));
    row->Requery();
    struct Case {
        const char* typed;
        bool accept;
        bool allowed;
    };
    // The right code accepted passes; cod1 fails because case counts; the right code with the
    // dialog cancelled fails as well.
    for (const Case& c : {Case{"Cod1", true, true}, Case{"cod1", true, false}, Case{"Cod1", false, false}}) {
        QString title;
        WhenModal([&title, c](QWidget* window) {
            title = window->windowTitle();
            auto* edit = window->findChild<QLineEdit*>();
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(edit->text().isEmpty());
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            Child<QPushButton>(window, c.accept ? "accept" : "cancel")->click();
        });
        EXPECT_EQ(VALIDAAUTORIZA(), c.allowed) << c.typed << " " << c.accept;
        EXPECT_EQ(title, "Autorización...");
    }
    // No code: nothing is asked.
    ASSERT_TRUE(company.Exec("update parametrosconfiguracion set autoriza = '  '"));
    row->Requery();
    // Two blanks count as no code. No dialog handler is set here, so a prompt would have nothing
    // to answer it.
    EXPECT_TRUE(VALIDAAUTORIZA());
    EXPECT_TRUE(answers.records.isEmpty());
}

}  // namespace
