/*
 * Checks the main window from login to close: which options the permission rows leave enabled, how
 * an open child disables the option that launched it, what the shared members hold after login,
 * and how the program ends. Window openers live in ShellWindows, outside the tests, so they are
 * registered before the main window is created and cleared after each test. The login handler is
 * likewise set with WhenLoginShows before a TFPrincipal is created or MAIN() runs. Messages are
 * caught by a ScriptedAnswerer where a test counts them.
 */
#include "LoginDriver.h"
#include "ShellFixture.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TForm.h"
#include "platform/report/ReportFunctions.h"
#include "shell/ExplorerBar.h"
#include "shell/MAIN.h"
#include "shell/ShellWindows.h"
#include "shell/TFPrincipal.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QPushButton>

using namespace shelltest;

namespace {

// A child window as the real ones behave: it guards the option that opened it.
class GuardedChild : public TForm {
public:
    GuardedChild(QWidget* opener, OptionRef launcher) : TForm(opener, FormKind::MdiChild), m_launcher(launcher) {}

protected:
    // Needs m_launcher, so it has to run after construction: a call from inside the TForm
    // constructor would not reach this override.
    void OnInitialize() override { OptionGuard::Attach(this, m_launcher); }

private:
    OptionRef m_launcher;
};

// Returns an opener for one option. The lambda copies list and position because ShellWindows keeps
// it after this call has returned.
WindowOpener GuardedOpener(int list, int position)
{
    return [list, position](TMdiFrame* frame) { (new GuardedChild(frame, {list, position}))->Show(); };
}

// Registers a guarded child for every item of every list except `left` (list, position).
void RegisterEveryOptionBut(QPair<int, int> left = {0, 0})
{
    // SetUp registers an opener for every option, so a test that leaves one out has to clear
    // first. Without this, the call with {5, 7} would leave in place the opener that SetUp gave
    // 5/7.
    ShellWindows::ClearOpeners();
    for (const OptionItem& item : ShellWindows::Items()) {
        // Separators have no button and get no opener. The default {0, 0} matches no item, so
        // nothing is left out.
        if (!item.separator && QPair<int, int>(item.list, item.position) != left)
            ShellWindows::Register(item.list, item.position, GuardedOpener(item.list, item.position));
    }
}

// Gives false both for a disabled button and for an item without a button, so a false result does
// not prove that the button exists.
bool Enabled(const TFPrincipal& w, int list, int position)
{
    QPushButton* button = w.OptionButton(list, position);
    return button && button->isEnabled();
}

// Starts each test with one company, its database and a guarded opener for every option. The
// openers are not part of the fixture, so without the clearing in TearDown they would still be
// there in the next test.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.CreateDatabase("uno.db");
        f.WriteIni({{"Comercial Uno SA", "uno.db"}});
        RegisterEveryOptionBut();
    }
    void TearDown() override { ShellWindows::ClearOpeners(); }

    ShellFixture f;
};

}  // namespace

TEST_F(MainWindowTest, FirstRunLoginOpensMainWindowWithEveryOption)
{
    RegisterEveryOptionBut({5, 7});  // "Datos Adicionales" has no window yet
    // Two of the three certificates are marked 'S', and the one with the lower number is expected
    // in cArcCer and cArcKey: pronto with 44000 before tarde with 45000. viejo has the lowest
    // number, 40000, but is marked 'N' and is passed over.
    f.Run("uno.db", "insert into certificados values ('tarde.cer', 'tarde.key', 'S', 45000);"
                    "insert into certificados values ('pronto.cer', 'pronto.key', 'S', 44000);"
                    "insert into certificados values ('viejo.cer', 'viejo.key', 'N', 40000);");
    ScriptedAnswerer answers;
    WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, kFirstUser, kFirstPassword); });
    TFPrincipal w;
    w.Show();

    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    AppData& app = AppData::Get();
    EXPECT_EQ(app.nId_Usuario, AppData::FirstRunUserId);
    EXPECT_EQ(w.Empresa, "Comercial Uno SA");
    EXPECT_EQ(w.StatusPanel(1)->text(), "Comercial Uno SA");
    EXPECT_EQ(w.StatusPanel(2)->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    for (const OptionItem& item : ShellWindows::Items()) {
        if (item.separator) {
            EXPECT_EQ(w.OptionButton(item.list, item.position), nullptr);
        } else {
            EXPECT_EQ(Enabled(w, item.list, item.position), !(item.list == 5 && item.position == 7))
                << item.caption.toStdString();
        }
    }
    EXPECT_EQ(w.OptionButton(5, 5)->text(), "Seguridad");
    EXPECT_EQ(w.OptionButton(1, 6)->text(), "Gestión de Documentos");
    // The sub-item is not registered by RegisterEveryOptionBut, so it has no opener here and stays
    // disabled.
    EXPECT_FALSE(w.PaymentSubItem()->isEnabled());
    EXPECT_FALSE(w.ExplorerBar()->Group(4)->isVisible());  // the addenda group stays hidden
    EXPECT_TRUE(w.ExplorerBar()->Group(3)->isVisible());
    EXPECT_FALSE(w.MenuItem(ShellWindows::MenuAcercaDe)->isEnabled());  // no about box yet
    EXPECT_TRUE(w.MenuItem(ShellWindows::MenuSalir)->isEnabled());

    // Shared members for every subsystem.
    ASSERT_TRUE(app.oDataSourceDatos);
    ASSERT_TRUE(app.oDataSetParametros && app.oDataSetParametros->IsOpen());
    ASSERT_TRUE(app.oDataSetDatosFiscales && app.oDataSetDatosFiscales->IsOpen());
    EXPECT_EQ(app.oDataSetDatosFiscales->FieldGet("RFC").toString(), "AAA010101AAA");
    EXPECT_EQ(app.cSuClave, "llave123");
    EXPECT_EQ(app.cArcCer, "pronto.cer");
    EXPECT_EQ(app.cArcKey, "pronto.key");
    EXPECT_TRUE(app.oFR);

    // Without the portal's address in the settings the menu says so instead of opening nothing.
    w.MenuItem(ShellWindows::MenuPortal)->trigger();
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_TRUE(answers.records[0].text.contains("Portal Contribuyente"));
    w.close();
}

TEST_F(MainWindowTest, UserPermissionsDisableTheirItems)
{
    f.AddUser("uno.db", 5, "ana", "secreta");
    f.Run("uno.db",
          "insert into permisos (ID_USUARIO, NUM_MODULO, NUM_OPCION, ACCESO) values "
          "(5, 5, 6, 'NO'),"                   // Parámetros
          "(5, 5, 5, 'NOPE'),"                 // anything beginning with NO denies
          "(5, 1, 1, 'NO'), (5, 1, 1, 'SI'),"  // the later row wins
          "(5, 1, 2, 'SI'), (5, 1, 2, 'NO'),"
          "(5, 4, 1, ''), (5, 4, 2, NULL),"                      // empty or NULL allows
          "(5, 5, 9, 'no'),"                                     // only upper-case NO denies
          "(5, 3, 1, 'NO'), (5, 1, 5, 'NO'), (5, 5, 4, 'NO'),"   // list 3 and separators
          "(5, 1, 99, 'NO'), (5, 5, 0, 'NO'), (5, 7, 1, 'NO'),"  // no such item or list
          "(6, 2, 1, 'NO');");                                   // another user's row
    ScriptedAnswerer answers;
    WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, "ana", "secreta"); });
    TFPrincipal w;
    w.Show();
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    EXPECT_EQ(AppData::Get().nId_Usuario, 5);

    // Three options end up denied: 5/6 has NO, 5/5 has NOPE, and 1/2 has SI followed by NO. 1/1
    // has NO followed by SI and is allowed, and options without a row are allowed too.
    const QList<QPair<int, int>> denied = {{5, 6}, {5, 5}, {1, 2}};
    for (const OptionItem& item : ShellWindows::Items()) {
        if (item.separator)
            continue;
        EXPECT_EQ(Enabled(w, item.list, item.position), !denied.contains({item.list, item.position}))
            << item.list << "/" << item.position << " " << item.caption.toStdString();
    }
    EXPECT_FALSE(w.PaymentSubItem()->isEnabled());

    // A denied option cannot be opened.
    w.OptionButton(5, 6)->click();
    EXPECT_EQ(w.MdiChildCount(), 0);
    w.close();
}

TEST_F(MainWindowTest, FailedPermissionsReadDeniesEverything)
{
    f.AddUser("uno.db", 5, "ana", "secreta");
    // Dropping the table makes the read fail, which differs from finding no rows: an option
    // without a row is allowed, while a failed read denies them all.
    f.Run("uno.db", "drop table permisos;");
    ScriptedAnswerer answers;
    WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, "ana", "secreta"); });
    TFPrincipal w;
    w.Show();
    ASSERT_TRUE(w.isVisible());
    for (const OptionItem& item : ShellWindows::Items()) {
        if (!item.separator) {
            EXPECT_FALSE(Enabled(w, item.list, item.position)) << item.caption.toStdString();
        }
    }
    ASSERT_EQ(answers.records.size(), 2);
    EXPECT_EQ(answers.records[0].kind, MsgKind::Alert);  // the data source's warning
    EXPECT_TRUE(answers.records[1].text.startsWith("No se pudieron leer los permisos"));
    w.close();
}

TEST_F(MainWindowTest, GuardAndProductLabelFollowTheChildren)
{
    // Replaces the guarded opener from SetUp with one whose child guards nothing, so option 2/1
    // stays enabled while its window is open.
    ShellWindows::Register(2, 1, [](TMdiFrame* frame) { (new TForm(frame, FormKind::MdiChild))->Show(); });
    WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, kFirstUser, kFirstPassword); });
    TFPrincipal w;
    w.Show();
    ASSERT_TRUE(w.isVisible());
    QWidget* label = w.ProductLabel();
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isVisible());

    w.OptionButton(5, 6)->click();  // Parámetros
    EXPECT_EQ(w.MdiChildCount(), 1);
    EXPECT_FALSE(Enabled(w, 5, 6));
    EXPECT_FALSE(label->isVisible());
    w.OptionButton(5, 6)->click();  // disabled: no second instance
    EXPECT_EQ(w.MdiChildCount(), 1);

    w.OptionButton(5, 5)->click();  // Seguridad
    EXPECT_EQ(w.MdiChildCount(), 2);
    EXPECT_FALSE(Enabled(w, 5, 5));

    // The children are listed in the order they were opened, so the first is Parámetros; once it
    // has closed, the first is Seguridad.
    TForm* parametros = w.MdiChildren().first();
    parametros->Close();
    QApplication::processEvents();
    EXPECT_TRUE(Enabled(w, 5, 6));
    EXPECT_FALSE(label->isVisible()) << "Seguridad is still open";

    w.MdiChildren().first()->Close();
    QApplication::processEvents();
    EXPECT_TRUE(Enabled(w, 5, 5));
    EXPECT_EQ(w.MdiChildCount(), 0);
    EXPECT_TRUE(label->isVisible());

    // An unguarded window may be opened several times.
    w.OptionButton(2, 1)->click();
    w.OptionButton(2, 1)->click();
    EXPECT_EQ(w.MdiChildCount(), 2);
    w.close();
    EXPECT_EQ(w.MdiChildCount(), 0);
}

TEST_F(MainWindowTest, CancelledLoginEndsTheProgramWithoutMainWindow)
{
    // Records whether a main window is ever shown.
    struct ShowWatcher : QObject {
        bool mainShown = false;
        // Installed on qApp, the filter sees events on their way to other objects, and returning
        // false lets them go on. A main window that is created but not shown does not count.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<TFPrincipal*>(o))
                mainShown = true;
            return false;
        }
    } watcher;
    qApp->installEventFilter(&watcher);
    f.WriteIni({{"Comercial Uno SA", "uno.db"}}, "[DISENO]\nMonitor=Monitor\n");
    qint64 idAtClose = 0;
    // Starts as true, the opposite of what is expected, so the test fails if the login handler
    // never runs.
    bool databaseOpen = true;
    QString monitor;
    WhenLoginShows([&](TFClaveAcceso& login) {
        monitor = AppData::Get().cMonitor;  // read from CFDI.ini before the login
        login.oEdit1->setText(kFirstUser);
        login.Cancela();
        idAtClose = AppData::Get().nId_Usuario;
        databaseOpen = bool(AppData::Get().oDataSourceDatos);
    });
    EXPECT_EQ(MAIN(), 0);
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(monitor, "Monitor");
    EXPECT_TRUE(ReportFunctions::Has("IMPORTECONLETRA")) << "templates reach the shared helpers";
    EXPECT_EQ(idAtClose, AppData::CancelledLoginId);
    EXPECT_FALSE(databaseOpen);
    EXPECT_FALSE(watcher.mainShown);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TFPrincipal*>(widget) && widget->isVisible());
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWithPlainWindowsOpen)
{
    // A plain window is a top level of its own and no MDI child. Left open, it could hold up a
    // program that waits for its last window to close, so leaving by the menu has to end the
    // program regardless.
    ShellWindows::Register(2, 1, [](TMdiFrame* frame) { (new TForm(frame, FormKind::Plain))->Show(); });
    WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, kFirstUser, kFirstPassword); });
    bool plainOpen = false;
    // MAIN() does not return until the program ends, so the steps inside it are run by a timer set
    // up beforehand. Every 5 ms it looks for a visible main window, and it does nothing while the
    // login is still up.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [&plainOpen, poll] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<TFPrincipal*>(widget);
            if (!main || !main->isVisible())
                continue;
            // Stopped before the clicks, so that no later tick can run them again.
            poll->stop();
            poll->deleteLater();
            main->OptionButton(2, 1)->click();  // a plain window of its own
            for (QWidget* w : QApplication::topLevelWidgets())
                plainOpen |= w != main && qobject_cast<TForm*>(w) && w->isVisible();
            main->MenuItem(ShellWindows::MenuSalir)->trigger();
            return;
        }
    });
    poll->start();
    // Should the program not end, the loop is left with another code and the test fails.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    // The timer is local and goes with the test, so once MAIN() has returned in time it cannot end
    // a later one.
    safety.start(20000);
    EXPECT_EQ(MAIN(), 0);
    EXPECT_TRUE(plainOpen);
}

// Where no browser can be started the portal's address is shown, so that the user can copy it;
// an installation without the address says so.
TEST_F(MainWindowTest, PortalThatCannotBeOpenedIsShownWithItsAddress)
{
    const QString address = QStringLiteral("https://portal.ejemplo.gob.mx/contribuyentes");
    const struct {
        QString setting;
        QString shows;
    } cases[] = {{address, address}, {QString(), QStringLiteral("no está configurada")}};
    for (const auto& c : cases) {
        // The login and cipher settings are passed again along with the portal's address, because
        // the login below still needs the first-run user and password.
        f.WriteSettings({{"cipher_key", QString::fromLatin1(kCipherKey)},
                         {"first_run_user", kFirstUser},
                         {"first_run_password", kFirstPassword},
                         {"sat_portal_url", c.setting}});
        ScriptedAnswerer answers;
        WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, kFirstUser, kFirstPassword); });
        TFPrincipal w;
        w.Show();
        ASSERT_TRUE(w.isVisible());
        // Drops anything said while starting up, so the one record counted below comes from the
        // menu.
        answers.clear();
        w.MenuItem(ShellWindows::MenuPortal)->trigger();  // the offscreen platform starts no browser
        ASSERT_EQ(answers.records.size(), 1) << c.shows.toStdString();
        EXPECT_TRUE(answers.records[0].text.contains(c.shows)) << answers.records[0].text.toStdString();
        w.close();
        // The shared members live beyond the window, so they are reset before the next round logs
        // in again.
        AppData::Reset();
    }
}

// The sub-item of "Pago" opens its window once an opener is registered, keeps itself disabled
// while that window is open, and follows the permission of "Pago".
TEST_F(MainWindowTest, PaymentSubItemOpensItsWindowAndFollowsThePaymentOption)
{
    f.AddUser("uno.db", 5, "ana", "secreta");
    struct Case {
        const char* name;
        const char* access;  // the user's row for list 1 item 4
        bool enabled;
    };
    const Case cases[] = {{"allowed", "SI", true}, {"denied", "NO", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier rows are deleted first, so the user has a single row for list 1 item 4 in
        // each round: SI, then NO.
        f.Run("uno.db",
              QStringLiteral("delete from permisos; insert into permisos (ID_USUARIO, NUM_MODULO, NUM_OPCION, "
                             "ACCESO) values (5, 1, 4, '%1');")
                  .arg(QString::fromLatin1(c.access))
                  .toUtf8());
        // The sub-item has an opener of its own, apart from the numbered options. Its child guards
        // kPaymentSubItem, so the sub-item itself is disabled while the window is open.
        ShellWindows::RegisterPaymentSubItem(
            [](TMdiFrame* frame) { (new GuardedChild(frame, ShellWindows::kPaymentSubItem))->Show(); });
        ScriptedAnswerer answers;
        WhenLoginShows([](TFClaveAcceso& login) { LogIn(login, "ana", "secreta"); });
        TFPrincipal w;
        w.Show();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.PaymentSubItem()->text(), ShellWindows::PaymentSubItemCaption());
        EXPECT_EQ(w.PaymentSubItem()->isEnabled(), c.enabled);
        if (c.enabled) {
            w.PaymentSubItem()->click();
            EXPECT_EQ(w.MdiChildCount(), 1);
            EXPECT_FALSE(w.PaymentSubItem()->isEnabled()) << "one instance while it is open";
            w.MdiChildren().first()->Close();
            QApplication::processEvents();
            EXPECT_TRUE(w.PaymentSubItem()->isEnabled());
        }
        w.close();
    }
}
