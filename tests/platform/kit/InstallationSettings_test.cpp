#include <gtest/gtest.h>

#include "platform/kit/InstallationSettings.h"
#include "support/QtPrinters.h"
#include "support/SettingsLines.h"
#include "support/TestSettings.h"

namespace {

TEST(InstallationSettings, ReadsTrimmedValuesAndMissingKeysAreEmpty)
{
    TestSettings settings({{QStringLiteral("cipher_key"), QStringLiteral("  k=1  ")},
                           {QStringLiteral("sat_portal_url"), QStringLiteral("https://portal.example")}});
    EXPECT_EQ(InstallationSettings::FilePath(), settings.FilePath());
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("cipher_key")), QStringLiteral("k=1"));
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("sat_portal_url")), QStringLiteral("https://portal.example"));
    // A key that is not in the file is no error. QString() compares equal to both a null and an
    // empty string, so either result passes.
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_password")), QString());
    settings.Set(QStringLiteral("stamp_password"), QStringLiteral("s3"));
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_password")), QStringLiteral("s3"));
}

TEST(InstallationSettings, FixtureRestoresThePreviousFile)
{
    TestSettings outer({{QStringLiteral("first_run_user"), QStringLiteral("outer")}});
    {
        // The inner fixture takes over while the outer one still exists. Its destructor at the
        // closing brace has to hand the path back, or the two checks after the block would read
        // the wrong file.
        TestSettings inner({{QStringLiteral("first_run_user"), QStringLiteral("inner")}});
        EXPECT_EQ(InstallationSettings::Value(QStringLiteral("first_run_user")), QStringLiteral("inner"));
    }
    EXPECT_EQ(InstallationSettings::FilePath(), outer.FilePath());
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("first_run_user")), QStringLiteral("outer"));
}

TEST(InstallationSettings, ReadsTheSharedSettingsLines)
{
    TestSettings settings;
    settings.WriteText(kSettingsFile);
    InstallationSettings::Reload();
    // Each failure prints c.what, since the loop gives the cases no test names of their own.
    for (const SettingsLineCase& c : kSettingsCases)
        EXPECT_EQ(InstallationSettings::Value(QString::fromUtf8(c.key)), QString::fromUtf8(c.value)) << c.what;
}

// Like the engine, the reader follows the file without being told: a rewrite is read, a removed
// file reads as empty, a file put back is read again.
TEST(InstallationSettings, FollowsTheFileAsItChanges)
{
    TestSettings settings({{QStringLiteral("stamp_user"), QStringLiteral("uno")}});
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_user")), QStringLiteral("uno"));
    settings.WriteText("stamp_user = otro usuario\n");
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_user")), QStringLiteral("otro usuario"));
    settings.Remove();
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_user")), QString());
    settings.WriteText("stamp_user = de vuelta\n");
    EXPECT_EQ(InstallationSettings::Value(QStringLiteral("stamp_user")), QStringLiteral("de vuelta"));
}

}  // namespace
