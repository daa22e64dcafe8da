// A company made from the template is entered with the first-run credential of the installation
// settings while it has no users, through the company list of its CFDI.ini.
#include "platform/kit/DataSource.h"
#include "platform/kit/InstallationSettings.h"
#include "platform/kit/MessageService.h"
#include "shell/AppData.h"
#include "shell/Login.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

namespace {

// Checks who may enter a company, going from the company list to an open database and then to
// VerifyUser, which gives a user's id or 0 when refused. SetUp writes the settings and enters the
// work folder before a test reads either, and TearDown undoes this for the next one. The two tests
// cover the states that matter: no users yet, and one user stored.
class CompanyLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        company.WriteSettings();
        // Reloaded after WriteSettings, as settings loaded earlier in the process could otherwise
        // still be in force.
        InstallationSettings::Reload();
        company.EnterWorkDir();
    }
    void TearDown() override
    {
        company.LeaveWorkDir();
        InstallationSettings::Reload();
    }
    std::unique_ptr<DataSource> OpenListedCompany()
    {
        const CompanyList companies = ReadCompanies(CfdiIniPath());
        const int position = CompanyPosition(companies, company.CompanyName());
        // A function that returns a value cannot use a fatal assertion, so callers assert on the
        // returned pointer.
        EXPECT_EQ(position, 0);
        return OpenCompanyDatabase(companies, position);
    }

    TestCompany company;
    ScriptedAnswerer answerer;
};

TEST_F(CompanyLogin, FreshCompanyAcceptsTheFirstRunCredentialOnly)
{
    auto db = OpenListedCompany();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from usuarios")).toLongLong(), 0);
    const QString user = InstallationSettings::Value(QStringLiteral("first_run_user"));
    const QString password = InstallationSettings::Value(QStringLiteral("first_run_password"));
    // With an empty user or password the checks below would say nothing about the first-run
    // credential.
    ASSERT_FALSE(user.isEmpty());
    ASSERT_FALSE(password.isEmpty());

    EXPECT_EQ(VerifyUser(*db, user, password), AppData::FirstRunUserId);
    EXPECT_EQ(VerifyUser(*db, user, password + QStringLiteral("x")), 0) << "a wrong password is refused";
    EXPECT_TRUE(answerer.texts().contains(QStringLiteral("Datos Incorrectos")));
}

TEST_F(CompanyLogin, FirstUserEndsFirstRunAccess)
{
    auto db = OpenListedCompany();
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->Execute(QStringLiteral("insert into usuarios (ID, NOMBRE, USUARIO, CLAVE) values (?, ?, ?, ?)"),
                            {1, QStringLiteral("Ana"), QStringLiteral("ana"),
                             QVariant::fromValue(RawText{EncipherPassword(QStringLiteral("secreto"))})}));
    // Blanks around the typed password are ignored, so it still matches the stored one.
    EXPECT_EQ(VerifyUser(*db, QStringLiteral("ana"), QStringLiteral(" secreto ")), 1);
    // The credential that the other test sees accepted now gives 0, because usuarios holds a row.
    EXPECT_EQ(VerifyUser(*db, InstallationSettings::Value(QStringLiteral("first_run_user")),
                         InstallationSettings::Value(QStringLiteral("first_run_password"))),
              0);
}

}  // namespace
