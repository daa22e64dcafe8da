// The users window end to end: first-run access, a new user with one option denied, and that
// user's next start with the option disabled.
#include "LoginDriver.h"
#include "support/ModalDriver.h"
#include "support/TestCompany.h"

#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "shell/AppData.h"
#include "shell/ShellWindows.h"
#include "shell/TFAgregaUsuario.h"
#include "shell/TFParametros.h"
#include "shell/TFPrincipal.h"
#include "shell/TFSeguridad.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Runs every test against a fresh company with a known first-run login. The settings, the session
// data and the table of window openers are reached through static calls, so they are reset before
// and after each test to keep one test from leaking into the next.
class SecurityWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, though TearDown still runs.
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        // Written before Reload, which is what makes these values count for the test.
        company.WriteSettings({{"first_run_user", "ADM"}, {"first_run_password", "ADM"}});
        InstallationSettings::Reload();
        company.EnterWorkDir();
        AppData::Reset();
        ShellWindows::ClearOpeners();
        // Only two options get a window: module 5 option 5 is the users window, option 6 the
        // parameters window. The same pairs address the option buttons and the permission rows
        // below.
        ShellWindows::Register(5, 5, ShellWindows::OpenNew<TFSeguridad>());
        ShellWindows::Register(5, 6, ShellWindows::OpenNew<TFParametros>());
    }
    void TearDown() override
    {
        ShellWindows::ClearOpeners();
        AppData::Reset();
        InstallationSettings::Reload();
    }

    // Logs in through the login window and gives the open main window.
    std::unique_ptr<TFPrincipal> Start(const QString& user, const QString& password)
    {
        // A test may start twice, and the second session must not inherit the user of the first.
        AppData::Reset();
        // Scripted before Show, because the login has to be answered while the main window is
        // starting. Start does not check the outcome; callers assert that the window is visible.
        WhenLoginShows([user, password](TFClaveAcceso& login) { LogIn(login, user, password); });
        auto w = std::make_unique<TFPrincipal>();
        w->Show();
        return w;
    }

    static TFSeguridad* SecurityWindow(TFPrincipal& w)
    {
        // Gives null when no users window is open, so callers assert on the result before using
        // it.
        for (TForm* child : w.MdiChildren()) {
            if (auto* s = qobject_cast<TFSeguridad*>(child))
                return s;
        }
        return nullptr;
    }

    // Fills the user editor as a person would and saves.
    static void FillEditor(const QString& nombre, const QString& usuario, const QString& password,
                           const QString& confirmacion)
    {
        // Only arms the handler, so FillEditor must be called before the click that opens the
        // editor. The strings are captured by copy because this function has returned by the time
        // the handler runs.
        WhenModal([=](QWidget* window) {
            auto* editor = qobject_cast<TFAgregaUsuario*>(window);
            ASSERT_TRUE(editor);
            editor->oEditNombre->setText(nombre);  // keyClicks takes only ASCII
            QTest::keyClicks(editor->oEditUsuario, usuario);
            QTest::keyClicks(editor->oEditPassword, password);
            QTest::keyClicks(editor->oEditConfirmar, confirmacion);
            editor->oBtnGuardar->click();
        });
    }

    TestCompany company;
};

TEST_F(SecurityWindowTest, NewUserWithADeniedOptionFindsItDisabledAtTheNextStart)
{
    ScriptedAnswerer answers;
    auto first = Start("ADM", "ADM");
    ASSERT_TRUE(first->isVisible());
    // No user exists yet, so the session carries the special first-run id instead of the id of a
    // row.
    ASSERT_EQ(AppData::Get().nId_Usuario, AppData::FirstRunUserId);
    first->OptionButton(5, 5)->click();
    TFSeguridad* security = SecurityWindow(*first);
    ASSERT_TRUE(security);
    // An option's button is disabled while its window is open; it comes back after the window is
    // closed below.
    EXPECT_FALSE(first->OptionButton(5, 5)->isEnabled());

    // The password is typed with a blank on each side, while the second start logs in with plain
    // "clave", so the test passes only if surrounding blanks do not count.
    FillEditor("Ana López", "ana", " clave ", " clave ");
    security->oBtnAgregar->click();
    EXPECT_EQ(answers.texts(), QStringList({"Usuario Registrado"}));
    ASSERT_EQ(security->oSQLQuery1->RecordCount(), 1);
    // The id 1 is relied on by the permission query below and by the session check after the
    // second login.
    EXPECT_EQ(security->oSQLQuery1->FieldGet("ID").toLongLong(), 1);

    // The permissions of the new user are listed; "Parámetros" is switched to NO in the grid.
    TSQLQuery* permissions = security->oSQLQuery2.get();
    ASSERT_GT(permissions->RecordCount(), 0);
    // Stays -1 when no row matches, which the assertion after the loop catches. The record number
    // found serves as the grid row too.
    int parametros = -1;
    for (int r = 0; r < permissions->RecordCount(); ++r) {
        permissions->GoTo(r);
        if (permissions->FieldGet("NOM_OPCION").toString() == "Parámetros")
            parametros = r;
    }
    ASSERT_GE(parametros, 0);
    QAbstractItemModel* grid = security->oDBBrowse2->model();
    // Edits through the grid's model, with the column looked up by field name so that the column
    // order does not matter. The query that follows proves that the edit reached the database.
    ASSERT_TRUE(grid->setData(grid->index(parametros, permissions->FieldIndex("ACCESO")), "NO", Qt::EditRole));
    EXPECT_EQ(company.Value("select acceso from permisos where id_usuario = 1 and num_modulo = 5 and num_opcion = 6")
                  .toString(),
              "NO");

    // Not at once: the running session keeps the option.
    EXPECT_TRUE(first->OptionButton(5, 6)->isEnabled());
    security->oBtnSalir->click();
    EXPECT_TRUE(first->OptionButton(5, 5)->isEnabled());
    // The first session is closed and destroyed before the second begins, so the permissions are
    // read anew at login.
    first->close();
    first.reset();

    // Leaves only messages of the second start for the failure text below.
    answers.clear();
    auto second = Start("ana", "clave");
    ASSERT_TRUE(second->isVisible()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(AppData::Get().nId_Usuario, 1);
    // Only option 6 was denied; option 5 is checked as well to show that the denial does not
    // spread.
    EXPECT_FALSE(second->OptionButton(5, 6)->isEnabled());
    EXPECT_TRUE(second->OptionButton(5, 5)->isEnabled());
    second->close();
}

// One continuous story: each step works on the users and the selected row that the step before
// left behind.
TEST_F(SecurityWindowTest, DeleteAsksFirstAndKeepsTheLastUser)
{
    ScriptedAnswerer answers;
    auto w = Start("ADM", "ADM");
    ASSERT_TRUE(w->isVisible());
    w->OptionButton(5, 5)->click();
    TFSeguridad* security = SecurityWindow(*w);
    ASSERT_TRUE(security);
    // Empty grid: the buttons do nothing.
    security->oBtnEliminar->click();
    security->oBtnEditar->click();
    EXPECT_TRUE(answers.records.isEmpty());

    FillEditor("Ana", "ana", "x", "x");
    security->oBtnAgregar->click();
    FillEditor("Luis", "luis", "y", "y");
    security->oBtnAgregar->click();
    ASSERT_EQ(security->oSQLQuery1->RecordCount(), 2);
    // Luis is saved second and so has id 2. The count must be above zero now, or finding zero
    // after the deletion would prove nothing.
    const qint64 rowsOfLuis = company.Value("select count(*) from permisos where id_usuario = 2").toLongLong();
    ASSERT_GT(rowsOfLuis, 0);

    // The Delete key asks; No keeps the user.
    security->oDBBrowse1->SetCurrentRow(1);
    // Drops the two "Usuario Registrado" messages, so that records[0] is the question.
    answers.clear();
    answers.answers = {false};
    QTest::keyClick(security->oDBBrowse1, Qt::Key_Delete);
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].kind, MsgKind::Question);
    EXPECT_EQ(answers.records[0].text, "Seguro que desea eliminar al Usuario: \r\nLuis");
    // The preselected answer is No, so confirming the question by habit deletes nothing.
    EXPECT_FALSE(answers.records[0].defaultYes);
    EXPECT_EQ(security->oSQLQuery1->RecordCount(), 2);

    // Yes takes the user and its permission rows.
    answers.clear();
    // The row is not selected again: after a No, Luis must still be the current one.
    answers.answers = {true};
    QTest::keyClick(security->oDBBrowse1, Qt::Key_Delete);
    EXPECT_EQ(answers.texts(), QStringList({"Seguro que desea eliminar al Usuario: \r\nLuis", "Usuario eliminado"}));
    EXPECT_EQ(company.Value("select count(*) from usuarios").toLongLong(), 1);
    EXPECT_EQ(company.Value("select count(*) from permisos where id_usuario = 2").toLongLong(), 0);

    // The last user stays.
    answers.clear();
    // Even a Yes does not remove the last user: the question comes first and the refusal follows
    // as the second record.
    answers.answers = {true};
    security->oBtnEliminar->click();
    ASSERT_EQ(answers.records.size(), 2);
    EXPECT_TRUE(answers.records[1].text.startsWith("No se puede eliminar al único usuario"));
    EXPECT_EQ(company.Value("select count(*) from usuarios").toLongLong(), 1);

    // Editing shows no password and keeps it when none is typed.
    answers.clear();
    // Armed before the click on oBtnEditar; Ana is the only row left to edit. Just the name is
    // changed, so the save has to succeed with both password boxes untouched.
    WhenModal([](QWidget* window) {
        auto* editor = qobject_cast<TFAgregaUsuario*>(window);
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->lEditar);
        EXPECT_EQ(editor->oEditUsuario->text(), "ana");
        EXPECT_TRUE(editor->oEditPassword->text().isEmpty());
        editor->oEditNombre->setText("Ana María");
        editor->oBtnGuardar->click();
    });
    security->oBtnEditar->click();
    EXPECT_EQ(answers.texts(), QStringList({"Usuario Registrado"}));
    // Needs no where clause, since a single user remains.
    EXPECT_EQ(company.Value("select nombre from usuarios").toString(), "Ana María");
    w->close();
}

}  // namespace
