// Test entry point: one QApplication for the whole run, on whatever platform QT_QPA_PLATFORM
// names (offscreen under ctest), so that widget tests and plain unit tests share one main.
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QtWebEngine refuses to start its sandbox as root; CI runs as root.
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
