#include "foundation/CheckInternet.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

TEST(CheckInternet, TrueOnlyWhenAConnectionCanBeMade)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString open = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    EXPECT_TRUE(CHECKINTERNET(open));

    const quint16 port = server.serverPort();
    server.close();
    EXPECT_FALSE(CHECKINTERNET(QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    EXPECT_FALSE(CHECKINTERNET(QString()));
}

}  // namespace
