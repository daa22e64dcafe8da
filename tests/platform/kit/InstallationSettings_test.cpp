#include <gtest/gtest.h>

#include "platform/kit/InstallationSettings.h"
#include "support/QtPrinters.h"
#include "support/TestSettings.h"

namespace {

TEST(InstallationSettings, ReadsTrimmedValuesAndMissingKeysAreEmpty)
{
    TestSettings settings({{QStringLiteral("cipher_key"), QStringLiteral("  k=1  ")},
                           {QStringLiteral("sat_portal_url"), QStringLiteral("https://portal.example")}});
    EXPECT_EQ(InstallationSettings::FilePath(), settings.FilePath());
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("cipher_key")), QStringLiteral("k=1"));
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("sat_portal_url")), QStringLiteral("https://portal.example"));
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_password")), QString());
    settings.Set(QStringLiteral("stamp_password"), QStringLiteral("s3"));
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_password")), QStringLiteral("s3"));
}

TEST(InstallationSettings, FixtureRestoresThePreviousFile)
{
    TestSettings outer({{QStringLiteral("first_run_user"), QStringLiteral("outer")}});
    {
        TestSettings inner({{QStringLiteral("first_run_user"), QStringLiteral("inner")}});
        EXPECT_EQ(InstallationSettings::Value(QStringLiteral("first_run_user")), QStringLiteral("inner"));
    }
    EXPECT_EQ(InstallationSettings::FilePath(), outer.FilePath());
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("first_run_user")), QStringLiteral("outer"));
}

} // namespace
