#include "FuzzSupport.h"

#include "platform/kit/DataSource.h"

#include <QApplication>
#include <QDir>
#include <QFile>

namespace fuzz {

QString WriteScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(ScratchFolder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

std::unique_ptr<DataSource> CompanyDatabase(const QString& folder)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("EMPRESA.db"));
    QFile(path).open(QIODevice::WriteOnly);
    QFile schema(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/base/schema.sql"));
    schema.open(QIODevice::ReadOnly);
    std::unique_ptr<DataSource> opened = DataSource::Open(path);
    CHECK(opened && opened->Execute(QString::fromUtf8(schema.readAll())));
    return opened;
}

void StartQt(int* argc, char*** argv)
{
    // Never destroyed: the program ends while libFuzzer runs, and a QApplication torn down by the
    // exit handlers (after Qt's own globals) would crash.
    static QApplication* app = nullptr;
    static SilentAnswerer answerer;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Log lines of the code under test (a damaged date, a bad template) would only slow the run.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            std::abort();
        }
    });
    app = new QApplication(*argc, *argv);
    SetMessageAnswerer(&answerer);
}

}  // namespace fuzz
