// Start-up: from starting the process to its first window painted, for the program up to its
// login window and for a bare Qt Widgets window (bench_startup_bare), each started seven times
// in turn over a company folder. Prints the medians and the fastest runs, their ratio and the
// shared libraries each had loaded when its window was painted.
//
//   bench_startup            the comparison
//   bench_startup --login    (a child) the program's start-up, ended once the login is painted
//
// The login child links and starts as the program does (the window registry of main.cpp, MAIN);
// it runs on the platform of the environment, offscreen when none is given.
#include "PaintedMark.h"
#include "shell/MAIN.h"
#include "shell/ShellApplication.h"
#include "support/TestCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstring>

void RegisterApplicationWindows();  // main.cpp, built into talmira_windows

namespace {

constexpr int kRounds = 7;

struct Run {
    double ms = 0;
    int libraries = 0;
};

// One child, started now; its time is measured from just before the start.
bool Start(const QString& program, const QStringList& args, const QString& dir, Run* run)
{
    QProcess child;
    child.setWorkingDirectory(dir);
    const long long started = MonotonicNs();
    child.start(program, args);
    if (!child.waitForFinished(60000))
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (fields.size() != 3 || fields[0] != "painted") {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        return false;
    }
    run->ms = (fields[1].toLongLong() - started) / 1e6;
    run->libraries = fields[2].toInt();
    return true;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int Compare(const char* self)
{
    TestCompany company;
    if (!company.IsValid() || !company.FillDemoIssuer()) {
        std::fprintf(stderr, "cannot make the company: %s\n", qPrintable(company.Error()));
        return 1;
    }
    company.WriteSettings();  // TALMIRA_SETTINGS, inherited by the children
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    const QString program = QFileInfo(QString::fromLocal8Bit(self)).absoluteFilePath();
    const QString bare = QFileInfo(program).dir().filePath(QStringLiteral("bench_startup_bare"));
    QList<double> bareMs, loginMs;
    Run bareRun, loginRun;
    for (int round = 0; round < kRounds; ++round) {
        if (!Start(bare, {}, company.WorkDir(), &bareRun) ||
            !Start(program, {QStringLiteral("--login")}, company.WorkDir(), &loginRun)) {
            std::fprintf(stderr, "a child did not paint its window\n");
            return 1;
        }
        bareMs << bareRun.ms;
        loginMs << loginRun.ms;
    }
    const double bareMedian = Median(bareMs), loginMedian = Median(loginMs);
    std::printf("bare Qt Widgets window painted %6.1f ms (fastest %6.1f, %d libraries), "
                "login window painted %6.1f ms (fastest %6.1f, %d libraries): %.2f times the bare window\n",
                bareMedian, *std::min_element(bareMs.begin(), bareMs.end()), bareRun.libraries, loginMedian,
                *std::min_element(loginMs.begin(), loginMs.end()), loginRun.libraries, loginMedian / bareMedian);
    return 0;
}

int Login(int argc, char** argv)
{
    // As main() does.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ShellApplication application(argc, argv);
    RegisterApplicationWindows();
    PaintedMark mark([](QWidget* window) { return window->inherits("TFClaveAcceso"); });
    return MAIN();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--login") == 0)
        return Login(argc, argv);
    return Compare(argv[0]);
}
