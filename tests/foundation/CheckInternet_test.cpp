/*
 * Probes local ports to check when CHECKINTERNET answers true. One test uses a listening server,
 * then the same port closed, then an empty address. The missing-module case needs a separate
 * process: one test starts a copy of the program in a temporary folder, the copy runs the probe
 * and writes what it found, and the first process compares the findings.
 */
#include "foundation/CheckInternet.h"
#include "support/CopiedTestRun.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CheckInternet, TrueOnlyWhenAConnectionCanBeMade)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString open = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    EXPECT_TRUE(CHECKINTERNET(open));

    // Read before close(), because a server that no longer listens reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    EXPECT_FALSE(CHECKINTERNET(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_FALSE(CHECKINTERNET(QString()));
}

// Run in a copy of this program without the mail module beside it: an open port, probed.
TEST(CheckInternetCopy, ProbesWithoutTheMailModule)
{
    if (CopiedRunOutput().isEmpty())
        GTEST_SKIP() << "run only from a copy of this program, by the test below";
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const bool reachable = CHECKINTERNET(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    // The copy reports the result instead of judging it; the test that started it decides what was
    // expected.
    ASSERT_TRUE(WriteCopiedRunFindings(reachable ? "connected" : "not checked"));
}

TEST(CheckInternet, FalseWithoutTheMailModule)
{
    QTemporaryDir folder(QStringLiteral(TALMIRA_BINARY_DIR "/probe-module-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    // The filter matches the copy's suite and not CheckInternet itself, so the copy cannot start
    // further copies.
    const CopiedRun run = RunTestFromCopy(folder.path(), QStringLiteral("CheckInternetCopy.*"));
    ASSERT_TRUE(run.started) << qPrintable(run.log);
    EXPECT_FALSE(run.crashed) << qPrintable(run.log);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.log);
    EXPECT_EQ(run.findings, "not checked");
}

}  // namespace
