// Generation of one invoice on a fresh company with the published test certificate: checks,
// folio reservation, CFDI build, sealing and local stamping, stored row with its additional
// data, and the PDF, for documents of 1, 20 and 200 lines. Prints the fastest and the median
// of several runs per size.
//
//   bench_generate [runs per size, default 5] [folder that receives the last PDF of each size]
#include "capture/InvoiceCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentPipeline.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString keepFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    InvoiceCompany company;
    if (!company.Failure().isEmpty() || !company.SkipReason().isEmpty()) {
        std::fprintf(stderr, "cannot run: %s\n",
                     qPrintable(company.Failure().isEmpty() ? company.SkipReason() : company.Failure()));
        return 1;
    }
    DocumentPipeline pipeline(company.Env());
    qint64 folio = 1;
    std::printf("%-8s %10s %10s\n", "lines", "min ms", "median ms");
    for (int lines : {1, 20, 200}) {
        CapturedDocument doc = company.Invoice();
        const CapturedLine model = doc.lines.first();
        doc.lines.clear();
        for (int i = 0; i < lines; ++i) {
            CapturedLine line = model;
            line.code = QStringLiteral("ART%1").arg(i + 1);
            line.quantityText = QString::number(1 + i % 7) + QStringLiteral(".5");
            line.price = Decimal::fromString(QString::number(10 + i) + QStringLiteral(".25"));
            if (i % 10 == 3)
                line.customsNumber = QStringLiteral("21  47  3807  8003832");
            doc.lines << line;
        }
        QList<qint64> times;
        for (int run = 0; run < runs; ++run) {
            doc.folioText = QString::number(folio++);
            InvoiceSteps steps(doc, company.Env());
            QElapsedTimer timer;
            timer.start();
            const GenerationResult r = pipeline.Generate(steps);
            times << timer.elapsed();
            if (!r.stored() || !r.pdf.written) {
                std::fprintf(stderr, "run failed: %s %s %s\n", qPrintable(r.engineStatus), qPrintable(r.engineError),
                             qPrintable(r.pdf.error));
                return 1;
            }
            if (!keepFolder.isEmpty() && run == runs - 1) {
                const QString copy = QDir(keepFolder).filePath(QStringLiteral("factura-%1-partidas.pdf").arg(lines));
                QFile::remove(copy);
                QFile::copy(r.files.pdf, copy);
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("%-8d %10lld %10lld\n", lines, static_cast<long long>(times.first()),
                    static_cast<long long>(times.at(times.size() / 2)));
    }
    return 0;
}
