// The engine reads the installation settings file itself; it reads it as the kit does.
#include "platform/cfdi_engine/EngineSettings.h"
#include "support/SettingsLines.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

namespace {

std::string Setting(const char* key)
{
    return cfdi::EngineSettings::load()->value(key);
}

TEST(EngineSettings, ReadsTheSharedSettingsLines)
{
    TestSettings settings;
    settings.WriteText(kSettingsFile);
    for (const SettingsLineCase& c : kSettingsCases)
        EXPECT_EQ(Setting(c.key), c.value) << c.what;
}

TEST(EngineSettings, FollowsTheFileAsItChanges)
{
    TestSettings settings({{QStringLiteral("stamp_user"), QStringLiteral("uno")}});
    EXPECT_EQ(Setting("stamp_user"), "uno");
    settings.WriteText("stamp_user = otro usuario\n");
    EXPECT_EQ(Setting("stamp_user"), "otro usuario");
    settings.Remove();
    // With the file gone the key reads as an empty string, not as the last value seen, and the
    // rewrite below is picked up again.
    EXPECT_EQ(Setting("stamp_user"), "");
    settings.WriteText("stamp_user = de vuelta\n");
    EXPECT_EQ(Setting("stamp_user"), "de vuelta");
}

}  // namespace
