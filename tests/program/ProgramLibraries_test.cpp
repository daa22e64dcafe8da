// The program starts without libcurl and the libraries it brings: mail and the connection check
// load it from their module when first used. Read from the loader's own list of what the
// executable needs (ldd), and from what a process linked as the program has loaded.
#include "support/ExternalTools.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ProgramLibraries, NoLibcurlBeforeTheFirstMail)
{
    const ToolOutput needed = RunTool(QStringLiteral("ldd"), {QStringLiteral(TALMIRA_BINARY_DIR "/bin/talmira")});
    if (!needed.ran)
        GTEST_SKIP() << "no ldd here to list the libraries the program needs";
    ASSERT_EQ(needed.exitCode, 0) << qPrintable(needed.text);
    ASSERT_TRUE(needed.text.contains(QStringLiteral("libQt6Widgets"))) << qPrintable(needed.text);
    EXPECT_FALSE(needed.text.contains(QStringLiteral("libcurl"))) << qPrintable(needed.text);

    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libcurl")) << "libcurl is loaded before any mail";
}

}  // namespace
