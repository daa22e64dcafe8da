// Times the report layer on the shipped templates: a 20-line invoice and the document list of
// 1,000 and 10,000 rows, laid out and exported to PDF; the mean of the runs (the first one reads
// the faces for the process) and the fastest run.
//   bench_report [repetitions] [folder that keeps the PDF of each run]
#include "../../resources/plantillas/tools/SampleData.h"
#include "platform/report/frReportManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void Run(const char* label, const QString& file, int lines, int repetitions, const QString& qr, const QString& out)
{
    frReportManager fr;
    qint64 prepareNs = 0, exportNs = 0, prepareMin = 0, exportMin = 0;
    int pages = 0;
    for (int i = 0; i < repetitions; ++i) {
        if (!SampleData::Load(fr, TALMIRA_SOURCE_DIR "/resources/plantillas", file, qr, lines)) {
            std::fprintf(stderr, "%s\n", qPrintable(fr.LastError()));
            return;
        }
        QElapsedTimer t;
        t.start();
        if (!fr.PrepareReport()) {
            std::fprintf(stderr, "%s\n", qPrintable(fr.LastError()));
            return;
        }
        const qint64 prepared = t.nsecsElapsed();
        prepareNs += prepared;
        prepareMin = i == 0 ? prepared : qMin(prepareMin, prepared);
        pages = fr.Prepared().pageCount();
        fr.SetProperty("PDFExport", "ShowDialog", false);
        fr.SetProperty("PDFExport", "FileName", out);
        t.restart();
        if (!fr.DoExport("PDFExport")) {
            std::fprintf(stderr, "%s\n", qPrintable(fr.LastError()));
            return;
        }
        const qint64 exported = t.nsecsElapsed();
        exportNs += exported;
        exportMin = i == 0 ? exported : qMin(exportMin, exported);
    }
    std::printf(
        "%-28s %4d pages  layout %8.2f ms  pdf %8.2f ms  (mean of %d; fastest: layout %8.2f ms  pdf %8.2f ms)\n", label,
        pages, prepareNs / 1e6 / repetitions, exportNs / 1e6 / repetitions, repetitions, prepareMin / 1e6,
        exportMin / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repetitions = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    QTemporaryDir temporary;
    const QDir out(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());
    QImage qr(200, 200, QImage::Format_RGB32);
    qr.fill(Qt::black);
    const QString qrPath = temporary.filePath("qr.png");
    qr.save(qrPath);
    Run("invoice, 20 lines", "Factura.fr3", 20, repetitions, qrPath, out.filePath("factura.pdf"));
    Run("document list, 1000 rows", "ListaDocumentos.fr3", 1000, repetitions, qrPath, out.filePath("lista-1000.pdf"));
    Run("document list, 10000 rows", "ListaDocumentos.fr3", 10000, qMax(1, repetitions / 2), qrPath,
        out.filePath("lista-10000.pdf"));
    return 0;
}
