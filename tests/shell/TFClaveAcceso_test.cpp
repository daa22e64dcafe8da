/*
 * Drives the real login window through its fields, buttons and keys, and then reads the outcome
 * from AppData and from the company name the window kept. The login is modal, so a test passes its
 * steps to RunLogin, which runs them while the window is showing and returns once it has closed.
 * In these tests nId_Usuario is 0 while no login has succeeded, the stored ID after a normal
 * login, and one of two special values after first-run access or a cancel.
 */
#include "LoginDriver.h"
#include "ShellFixture.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/FocusHandlers.h"
#include "platform/kit/MessageService.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

using namespace shelltest;

namespace {

class LoginTest : public ::testing::Test {
protected:
    // "Uno" has the stored user "ana" with ID 3, "Dos" has an empty usuarios table, and "Tres"
    // names a file that is never created.
    void SetUp() override
    {
        f.CreateDatabase("uno.db");
        f.CreateDatabase("dos.db");
        f.AddUser("uno.db", 3, "ana", "secreta");
        f.WriteIni({{"Uno", "uno.db"}, {"Dos", "dos.db"}, {"Tres", "falta.db"}});
    }

    // Shows the login modally and runs `act` on it; the login must have closed afterwards.
    void RunLogin(std::function<void(TFClaveAcceso&)> act)
    {
        // Registered before ShowModal, which does not return while the window is open. If the
        // steps leave the login open, it is cancelled here so the test cannot hang; nId_Usuario
        // then ends as CancelledLoginId.
        WhenLoginShows([act](TFClaveAcceso& login) {
            act(login);
            if (login.isVisible())
                login.Cancela();
        });
        TFClaveAcceso login;
        login.ShowModal();
        // Copied now because the window is a local and is gone when the function returns.
        name = login.cNombreEmpresa;
    }

    ShellFixture f;
    QString name;
};

}  // namespace

// "Aceptar" is in sight from the start; leaving the password field goes to it when both fields
// hold text, else to "&Salir".
TEST_F(LoginTest, LeavingThePasswordGoesToAcceptOnlyWhenBothFieldsHoldText)
{
    struct Case {
        QString user;
        QString password;
        bool accept;
    };
    // Spaces alone do not count as text. "x" is not the password of "ana" and still leads to the
    // accept button, since moving the focus checks no credentials.
    const Case cases[] = {{"", "secreta", false}, {"ana", "   ", false}, {"  ", "x", false}, {"ana", "x", true}};
    for (const Case& c : cases) {
        RunLogin([&](TFClaveAcceso& login) {
            EXPECT_TRUE(login.oBtnBmp1->isVisible());
            EXPECT_EQ(login.oCombobox1->currentText(), "Uno");  // the first company is selected
            login.oEdit1->setText(c.user);
            login.oEdit2->setText(c.password);
            // The password field must really receive the focus before it can lose it, so events
            // are processed after each move. The focus asked for on the user field is then
            // redirected to one of the buttons.
            login.oEdit2->setFocus();
            QApplication::processEvents();
            login.oEdit1->setFocus();  // leave the password field
            QApplication::processEvents();
            EXPECT_TRUE(login.oBtnBmp1->isVisible()) << c.user.toStdString();
            EXPECT_EQ(QApplication::focusWidget(), c.accept ? login.oBtnBmp1 : login.oBtnBmp2);
        });
    }
}

TEST_F(LoginTest, RefusedAttemptStaysOpenAndTheNextPressConnectsAnew)
{
    ScriptedAnswerer answers;
    RunLogin([&](TFClaveAcceso& login) {
        // Company "Uno" has a user: the first-run credential is refused.
        TypeCredentials(login, QString(), kFirstUser, kFirstPassword);
        login.oBtnBmp1->click();
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(answers.texts(), QStringList{"Datos Incorrectos"});
        EXPECT_EQ(answers.records.value(0).title, "Acceso Denegado...");
        EXPECT_TRUE(login.oBtnBmp1->isVisible()) << "the user can try again at once";
        EXPECT_EQ(login.oEdit1->text(), kFirstUser);  // the typed texts stay
        EXPECT_EQ(AppData::Get().nId_Usuario, 0);

        // "Dos" has no user yet: the same credential now gives first-run access.
        login.oCombobox1->setCurrentIndex(1);
        // No company text is given, so the entry just selected stays in use.
        TypeCredentials(login, QString(), kFirstUser, kFirstPassword);
        login.oBtnBmp1->click();
    });
    // The second press opened dos.db, so nothing from the refused attempt on uno.db was kept.
    EXPECT_EQ(AppData::Get().nId_Usuario, AppData::FirstRunUserId);
    ASSERT_TRUE(AppData::Get().oDataSourceDatos);
    EXPECT_EQ(QFileInfo(AppData::Get().oDataSourceDatos->Path()).fileName(), "dos.db");
    EXPECT_EQ(name, "Dos");
}

TEST_F(LoginTest, CompanyNameIsTheTypedText)
{
    ScriptedAnswerer answers;
    // "uno" finds the company "Uno" despite its case, and the password matches despite its outer
    // spaces. The name kept is what was typed, not the spelling in CFDI.ini.
    RunLogin([](TFClaveAcceso& login) { LogIn(login, "ana", " secreta ", "uno"); });
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(AppData::Get().nId_Usuario, 3);
    EXPECT_EQ(name, "uno");
}

TEST_F(LoginTest, TheSelectedEntryOpensItsOwnDatabaseWhenNamesRepeat)
{
    // Registered before duplicate names were refused: two companies "Uno".
    f.WriteIni({{"Uno", "uno.db"}, {"Uno", "dos.db"}});
    ScriptedAnswerer answers;
    RunLogin([&](TFClaveAcceso& login) {
        // Looking up the name "Uno" would find uno.db first, where the first-run credential is
        // refused because a user exists. Getting in through dos.db shows that the selected
        // position decides.
        login.oCombobox1->setCurrentIndex(1);
        LogIn(login, kFirstUser, kFirstPassword);
    });
    EXPECT_EQ(AppData::Get().nId_Usuario, AppData::FirstRunUserId) << answers.texts().join("|").toStdString();
    ASSERT_TRUE(AppData::Get().oDataSourceDatos);
    EXPECT_EQ(QFileInfo(AppData::Get().oDataSourceDatos->Path()).fileName(), "dos.db");
    EXPECT_EQ(name, "Uno");
}

TEST_F(LoginTest, MissingDatabaseIsReportedAndNeverCreated)
{
    ScriptedAnswerer answers;
    RunLogin([&](TFClaveAcceso& login) {
        TypeCredentials(login, "Tres", kFirstUser, kFirstPassword);
        login.oBtnBmp1->click();
        EXPECT_TRUE(login.isVisible());
        EXPECT_FALSE(AppData::Get().oDataSourceDatos);
    });
    ASSERT_EQ(answers.records.size(), 1);
    // The login checks for this because opening an SQLite file can create it, and an empty new
    // database would look like a company without users.
    EXPECT_TRUE(answers.records[0].text.startsWith("No se encontró la base de datos"));
    EXPECT_FALSE(QFileInfo::exists(f.Path("falta.db")));
    EXPECT_EQ(AppData::Get().nId_Usuario, AppData::CancelledLoginId);
}

TEST_F(LoginTest, OnlyItsButtonsCloseIt)
{
    RunLogin([](TFClaveAcceso& login) {
        // Neither a close request nor Escape may end the login, whether the key goes to the window
        // or to a field. The ID staying 0 shows that they do not count as a cancel either.
        login.close();
        EXPECT_TRUE(login.isVisible());
        QTest::keyClick(&login, Qt::Key_Escape);
        QTest::keyClick(login.oEdit1, Qt::Key_Escape);
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(AppData::Get().nId_Usuario, 0);
        login.oBtnBmp2->click();
        EXPECT_FALSE(login.isVisible());
    });
    EXPECT_EQ(AppData::Get().nId_Usuario, AppData::CancelledLoginId);
}

TEST_F(LoginTest, KeyboardOnlyLogin)
{
    SetEnterMovesFocus(true);  // as the program sets it at start
    ScriptedAnswerer answers;
    RunLogin([](TFClaveAcceso& login) {
        login.activateWindow();
        login.oEdit1->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(login.oEdit1, "ana");
        // Sent to whichever widget has the focus, so a wrong focus order makes the test fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), login.oEdit2);
        QTest::keyClicks(login.oEdit2, "secreta");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // logs in from the password
    });
    // The setting is global, so it is switched off again for the tests that follow.
    SetEnterMovesFocus(false);
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(AppData::Get().nId_Usuario, 3);
}

// Enter in the password field logs in when both fields hold text, with or without Enter moving the
// focus; with an empty field it only leaves the password, as Tab does, and nothing is checked.
TEST_F(LoginTest, EnterInThePasswordLogsInOnlyWhenBothFieldsHoldText)
{
    for (bool enterMoves : {true, false}) {
        SetEnterMovesFocus(enterMoves);
        ScriptedAnswerer answers;
        RunLogin([](TFClaveAcceso& login) {
            login.activateWindow();
            login.oEdit1->setText("ana");
            login.oEdit2->setFocus();
            QApplication::processEvents();
            QTest::keyClick(login.oEdit2, Qt::Key_Return);
            EXPECT_TRUE(login.isVisible()) << "an empty password is not tried";
            // The Enter on the empty password moved the focus away, so it has to be put back
            // before typing.
            login.oEdit2->setFocus();
            QApplication::processEvents();
            QTest::keyClicks(login.oEdit2, "secreta");
            QTest::keyClick(login.oEdit2, Qt::Key_Return);
        });
        SetEnterMovesFocus(false);
        EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
        EXPECT_EQ(AppData::Get().nId_Usuario, 3) << enterMoves;
        // Without this the second round would find the 3 left by the first and pass even if its
        // login failed.
        AppData::Get().nId_Usuario = 0;
    }
}
