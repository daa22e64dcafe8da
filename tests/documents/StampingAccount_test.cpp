// The stamping account handed to the engine before every document: the parameters' user with the
// installation's stamping password, or the test account when the user is the test user.
#include "documents/DocumentPipeline.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(StampingAccount, UserOfTheParametersOrTheTestAccount)
{
    TestSettings settings({{"stamp_password", "clave-de-timbrado"},
                           {"stamp_test_user", "PRUEBAS"},
                           {"stamp_test_password", "clave-de-pruebas"}});
    struct Case {
        const char *stored, *user, *password;
    };
    for (const Case& c :
         {Case{"EMPRESA01", "EMPRESA01", "clave-de-timbrado"}, Case{"  EMPRESA01  ", "EMPRESA01", "clave-de-timbrado"},
          Case{"PRUEBAS", "PRUEBAS", "clave-de-pruebas"}, Case{" PRUEBAS ", "PRUEBAS", "clave-de-pruebas"},
          Case{"pruebas", "pruebas", "clave-de-timbrado"}, Case{"", "", "clave-de-timbrado"}}) {
        RowValues parameters;
        parameters.set("BRV_USUARIO", QString::fromLatin1(c.stored));
        const auto [user, password] = DocumentPipeline::StampingAccount(parameters);
        EXPECT_EQ(user, QString::fromLatin1(c.user)) << c.stored;
        EXPECT_EQ(password, QString::fromLatin1(c.password)) << c.stored;
    }
}

TEST(StampingAccount, NoTestUserSetMeansNoTestAccount)
{
    // Only the stamping password is set here, and the user is a null string. A test user that is
    // not set must not match an empty user, or the pair would no longer carry clave-de-timbrado.
    TestSettings settings(TestSettings::Entries{{"stamp_password", "clave-de-timbrado"}});
    RowValues parameters;
    parameters.set("BRV_USUARIO", QString());
    EXPECT_EQ(DocumentPipeline::StampingAccount(parameters).second, QStringLiteral("clave-de-timbrado"));
}

}  // namespace
