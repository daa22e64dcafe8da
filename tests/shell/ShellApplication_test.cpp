/*
 * Checks that an unhandled error is both written to Error.log and shown as a message, and that a
 * later error is added after the earlier one.
 */
#include "ShellFixture.h"

#include "platform/kit/MessageService.h"
#include "shell/ShellApplication.h"

#include <QFile>

using namespace shelltest;

TEST(ShellApplication, UnhandledErrorsAreLoggedAndShown)
{
    // Moves the working folder to a temporary one, so Error.log starts out absent.
    ShellFixture f;
    ScriptedAnswerer answers;
    ReportUnhandledError("primer fallo");
    ReportUnhandledError("segundo fallo");
    QFile log(f.Path("Error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);  // appended, not replaced
    EXPECT_TRUE(lines[0].endsWith("primer fallo"));
    EXPECT_TRUE(lines[1].endsWith("segundo fallo"));
    EXPECT_EQ(answers.texts(), QStringList({"primer fallo", "segundo fallo"}));
}
