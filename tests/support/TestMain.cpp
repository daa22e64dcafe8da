// Test entry point: one QApplication for the whole run, on whatever platform QT_QPA_PLATFORM
// names (offscreen under ctest), so that widget tests and plain unit tests share one main.
// Every test starts under the answerer that fails it on a message box it did not expect.
#include "support/UnexpectedMessages.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class AnswererPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        if (!UnexpectedMessages::Install())
            std::fprintf(stderr, "the previous test left its own message answerer installed\n");
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QtWebEngine refuses to start its sandbox as root; CI runs as root.
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the embedded web views
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    UnexpectedMessages::Install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new AnswererPerTest);
    return RUN_ALL_TESTS();
}
