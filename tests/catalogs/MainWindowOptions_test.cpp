// The master-data and stamping-account windows open from the main window's options on a company
// made from the template, each guarding its option while it is open.
#include "catalogs/TFCatalogos.h"
#include "catalogs/TFDiccionarioDatos.h"
#include "issuer/TFPACs.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "shell/AppData.h"
#include "shell/LoginDriver.h"
#include "shell/ShellWindows.h"
#include "shell/TFPrincipal.h"
#include "support/TestCompany.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Logs in to a template company through the main window and opens three windows from its options,
// checking that each option is disabled while its window is open and enabled again once it has
// gone. OpenWindow finds the window an option opened, first among the descendants of the top-level
// widgets and then among those widgets themselves, passing over closed ones that are not yet
// destroyed. The openers and AppData are shared by the whole process, so the test resets them
// before and after. Settings are written and reloaded before the login, which takes its user and
// password from them.
template <class W>
W* OpenWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (W* w : top->findChildren<W*>())
            if (!w->IsClosed())
                return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top); w && !w->IsClosed())
            return w;
    return nullptr;
}

TEST(MainWindowOptions, EachWindowOpensFromItsOptionOnce)
{
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
    ASSERT_TRUE(company.FillDemoIssuer());
    company.WriteSettings();
    InstallationSettings::Reload();
    company.EnterWorkDir();
    AppData::Reset();
    ShellWindows::ClearOpeners();
    // The two numbers are the ones OptionButton() is given below, so each registration must agree
    // with its check() call.
    ShellWindows::Register(5, 3, ShellWindows::OpenNew<TFCatalogos>());
    ShellWindows::Register(5, 7, ShellWindows::OpenNew<TFDiccionarioDatos>());
    ShellWindows::Register(5, 8, ShellWindows::OpenNew<TFPACs>());

    ScriptedAnswerer answers;
    // Has to be set up before main.Show(), during which the login dialog is answered.
    shelltest::WhenLoginShows([](TFClaveAcceso& login) {
        shelltest::LogIn(login, InstallationSettings::Value(QStringLiteral("first_run_user")),
                         InstallationSettings::Value(QStringLiteral("first_run_password")));
    });
    {
        // Lives in its own block so that it is destroyed before the openers and AppData are
        // cleared.
        TFPrincipal main;
        main.Show();
        ASSERT_TRUE(main.isVisible()) << answers.texts().join(" | ").toStdString();

        // The window argument only carries a type: callers pass a null pointer, and decltype turns
        // it into the class to look for.
        auto check = [&](int position, auto* window, const char* title) {
            SCOPED_TRACE(title);
            QPushButton* option = main.OptionButton(5, position);
            // An ASSERT inside the lambda leaves only the lambda, so the remaining windows are
            // still checked.
            ASSERT_TRUE(option && option->isEnabled());
            option->click();
            QApplication::processEvents();
            auto* w = OpenWindow<std::remove_pointer_t<decltype(window)>>();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(title));
            EXPECT_FALSE(option->isEnabled()) << "one instance at a time";
            w->Salir();
            QApplication::processEvents();
            // Deferred deletions are delivered explicitly, since processEvents() outside a running
            // event loop can leave them pending; the option is checked only after that.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(option->isEnabled());
        };
        check(3, static_cast<TFCatalogos*>(nullptr), "Catálogos");
        check(7, static_cast<TFDiccionarioDatos*>(nullptr), "Diccionario de Datos");
        check(8, static_cast<TFPACs*>(nullptr), "Datos de su Proveedor de Timbrado");
        // No message box may have appeared, neither at login nor while the windows opened and
        // closed.
        EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join(" | ").toStdString();
        main.close();
    }
    ShellWindows::ClearOpeners();
    AppData::Reset();
}

}  // namespace
