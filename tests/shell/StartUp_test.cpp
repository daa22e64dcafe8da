// Start-up against a company database made from the template the build produces.
#include "LoginDriver.h"
#include "support/TestCompany.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TForm.h"
#include "shell/AppData.h"
#include "shell/Login.h"
#include "shell/ShellWindows.h"
#include "shell/StartUp.h"
#include "shell/TFPrincipal.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace shelltest;

namespace {

// Gives each test a company made from the template, with the working folder moved to it, AppData
// cleared and an opener for each real option. The openers outlive a test unless they are cleared,
// hence TearDown.
class TemplateCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.WriteSettings();
        InstallationSettings::Reload();
        company.EnterWorkDir();
        AppData::Reset();
        for (const OptionItem& item : ShellWindows::Items()) {
            if (!item.separator)
                ShellWindows::Register(item.list, item.position,
                                       [](TMdiFrame* frame) { (new TForm(frame, FormKind::MdiChild))->Show(); });
        }
    }
    void TearDown() override
    {
        ShellWindows::ClearOpeners();
        AppData::Reset();
    }

    TestCompany company;
};

}  // namespace

// Permission rows are copied from plantillamodulos and matched to options by module and option
// number. If the numbers and captions drifted apart from the registry, a permission would apply to
// a different option than the one it names.
TEST_F(TemplateCompanyTest, PermissionTemplateNamesTheMainWindowItems)
{
    const QList<QVariantList> rows = company.Rows("select num_modulo, num_opcion, nom_opcion from plantillamodulos");
    ASSERT_FALSE(rows.isEmpty());
    for (const QVariantList& row : rows) {
        const OptionItem* item = ShellWindows::Find(row[0].toInt(), row[1].toInt());
        // Fatal, because the item is dereferenced next.
        ASSERT_TRUE(item) << row[0].toInt() << "/" << row[1].toInt();
        EXPECT_FALSE(item->separator);
        EXPECT_EQ(item->caption, row[2].toString());
    }
}

// Runs two logins on one database. The first finds no users and gets in with the first-run
// credential from the settings; the second is a stored user whose permission rows decide which
// buttons are enabled.
TEST_F(TemplateCompanyTest, FirstRunThenAStoredUserWithOneOptionDenied)
{
    const QString firstUser = InstallationSettings::Value("first_run_user");
    const QString firstPassword = InstallationSettings::Value("first_run_password");
    ASSERT_FALSE(firstUser.isEmpty());
    ScriptedAnswerer answers;
    {
        // Set up before the main window exists, because the login is modal and nothing after it
        // would run until it closes.
        WhenLoginShows([&](TFClaveAcceso& login) { LogIn(login, firstUser, firstPassword); });
        TFPrincipal w;
        w.Show();
        ASSERT_TRUE(w.isVisible());
        EXPECT_EQ(w.StatusPanel(1)->text(), company.CompanyName());
        EXPECT_TRUE(w.OptionButton(5, 5)->isEnabled());  // "Seguridad", to create the first user
        ASSERT_TRUE(AppData::Get().oDataSetParametros);
        EXPECT_EQ(AppData::Get().oDataSetParametros->RecordCount(), 1);
        EXPECT_EQ(AppData::Get().oDataSetDatosFiscales->RecordCount(), 1);
        w.close();
    }
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();

    // A user stored as the user editor stores one, with the template's permission rows.
    {
        // The block ends this connection before the permission rows are written. RawText carries
        // the enciphered password as bytes instead of as ordinary text.
        auto db = DataSource::Open(company.DatabasePath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->Execute("insert into usuarios (ID, NOMBRE, USUARIO, CLAVE) values (1, 'Ana', 'ana', ?)",
                                {QVariant::fromValue(RawText{EncipherPassword("Clave#1")})}));
    }
    // Everything is allowed first and then only option 5/6 is denied. Since 5/5 stays enabled in
    // the same module, the result below must come from the single row and not from the module.
    ASSERT_TRUE(company.Exec(
        "insert into permisos (ID_USUARIO, NUM_MODULO, NUM_OPCION, NOM_MODULO, NOM_OPCION, ACCESO, TIPO) "
        "select 1, num_modulo, num_opcion, nom_modulo, nom_opcion, 'SI', 'ABIERTO' from plantillamodulos"));
    ASSERT_TRUE(company.Exec("update permisos set acceso = 'NO' where num_modulo = 5 and num_opcion = 6"));
    // Clears what the first login left, so the user ID checked below can only come from the second
    // one.
    AppData::Reset();
    WhenLoginShows([&](TFClaveAcceso& login) { LogIn(login, "ana", "Clave#1"); });
    TFPrincipal w;
    w.Show();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(AppData::Get().nId_Usuario, 1);
    EXPECT_FALSE(w.OptionButton(5, 6)->isEnabled());
    EXPECT_TRUE(w.OptionButton(5, 5)->isEnabled());
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    w.close();
}

TEST_F(TemplateCompanyTest, SharedRowsFollowTheCompanyOpenedLast)
{
    // A second company: the shared rows must be read from it, never from the connection closed.
    TestCompany second(QStringLiteral("OTRA EMPRESA"), QStringLiteral("OTRA.db"));
    ASSERT_TRUE(second.IsValid()) << second.Error().toStdString();
    // The two companies differ in this one value, so reading it tells which database a record set
    // is using.
    ASSERT_TRUE(company.Exec("update datosfiscales set EMISORNOMBRE = 'PRIMERA'"));
    ASSERT_TRUE(second.Exec("update datosfiscales set EMISORNOMBRE = 'SEGUNDA'"));
    AppData& app = AppData::Get();
    app.oDataSourceDatos = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(app.oDataSourceDatos);
    CreateSharedMembers(app);
    EXPECT_EQ(app.oDataSetDatosFiscales->FieldGet("EMISORNOMBRE").toString().trimmed(), "PRIMERA");
    // Replacing the connection closes the first one while the shared record sets still refer to
    // it. CreateSharedMembers therefore has to run again before they are read.
    app.oDataSourceDatos = DataSource::Open(second.DatabasePath());
    ASSERT_TRUE(app.oDataSourceDatos);
    CreateSharedMembers(app);
    // Comparing pointers shows that both sets were rebuilt on the new connection, and the value
    // read next shows that the rows are the new company's too.
    EXPECT_EQ(app.oDataSetDatosFiscales->Source(), app.oDataSourceDatos.get());
    EXPECT_EQ(app.oDataSetParametros->Source(), app.oDataSourceDatos.get());
    EXPECT_EQ(app.oDataSetDatosFiscales->FieldGet("EMISORNOMBRE").toString().trimmed(), "SEGUNDA");
}
