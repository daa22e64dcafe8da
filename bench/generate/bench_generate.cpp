// Generation of one invoice on a fresh company with the published test certificate: checks,
// folio reservation, CFDI build, sealing and local stamping, stored row with its additional
// data, and the PDF, for documents of 1, 20 and 200 lines. Prints the fastest and the median
// of several runs per size, in wall-clock time and in the processor time of the thread (steadier
// where other work shares the machine), then the fastest PDF (RenderPdf, while the row is stored
// on another thread) and the fastest rest of the road (the whole run less its PDF), in wall-clock
// and processor time. With a number of
// documents, the company first holds that many stored invoices of the same series (folios 1 to N,
// each row with a stamped XML of 3 KB), so that what grows with the stored documents shows.
//
// With a number of files, the XML and PDF folders first hold that many documents' files of another
// series (XML, QR image and PDF, empty), so that what grows with the files in those folders shows.
//
//   bench_generate [runs per size, default 5] [folder that receives the last PDF of each size, or ""]
//                  [stored documents, default 0] [files of other documents per folder, default 0]
#include "support/RoadCompany.h"

#include "capture/InvoiceSteps.h"
#include "documents/DocumentCodes.h"
#include "documents/DocumentPipeline.h"
#include "platform/kit/DataSource.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The invoice's steps, timing their PDF apart from the rest of the road.
class TimedInvoiceSteps : public InvoiceSteps {
public:
    using InvoiceSteps::InvoiceSteps;

    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override
    {
        QElapsedTimer timer;
        const double cpuStart = threadSeconds();
        timer.start();
        const PdfOutcome outcome = InvoiceSteps::RenderPdf(row, context, env);
        pdfMs = timer.nsecsElapsed() / 1e6;
        pdfCpuMs = (threadSeconds() - cpuStart) * 1e3;
        return outcome;
    }

    double pdfMs = 0;
    double pdfCpuMs = 0;
};

// `count` stamped invoices of series A, folios 1 to `count`, as the register stores them.
bool StoreEarlierInvoices(DataSource& db, qint64 count)
{
    return db.Execute(
        QStringLiteral("begin; with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                       "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, "
                       "CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, IMPORTE, MONEDA, "
                       "XML_TIMBRADO_CFDI) select 'FAC', 'CD', 'A', i, 46000 + i % 300, '10:00:00', "
                       "'CLIENTE ' || (i % 2000) || ' SA DE CV', 'XAXX010101000', 'P', 'VIGENTE', "
                       "lower(hex(randomblob(16))), i * 1.16, 'MXN', zeroblob(3000) from n; commit"),
        {QVariant::fromValue<qint64>(count)});
}

// The files of `count` documents of series B (XML, QR image, PDF), empty, in the company's folders
// (named here: resolving each name would list the growing folder).
bool WriteOtherDocumentsFiles(const PipelineEnvironment& env, qint64 count)
{
    const DocumentCodes::DocumentFiles first = DocumentCodes::FilesOf(env.parameters.text(QStringLiteral("RUTA_XML")),
                                                                      env.parameters.text(QStringLiteral("RUTA_PDF")),
                                                                      QStringLiteral("B"), 1, QStringLiteral("CD"));
    const QString xmlFolder = QFileInfo(first.xml).absolutePath(), pdfFolder = QFileInfo(first.pdf).absolutePath();
    for (qint64 folio = 1; folio <= count; ++folio) {
        const QString name = DocumentCodes::DocumentBaseName(QStringLiteral("B"), folio, QStringLiteral("CD"));
        for (const QString& path :
             {xmlFolder + u'/' + name + QStringLiteral(".xml"), xmlFolder + u'/' + name + QStringLiteral(".xml.png"),
              pdfFolder + u'/' + name + QStringLiteral(".pdf")}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

double Fastest(QList<double> values)
{
    return *std::min_element(values.begin(), values.end());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString keepFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const qint64 stored = argc > 3 ? std::max(0LL, std::atoll(argv[3])) : 0;
    const qint64 otherFiles = argc > 4 ? std::max(0LL, std::atoll(argv[4])) : 0;

    RoadCompany company;
    if (!company.Failure().isEmpty() || !company.SkipReason().isEmpty()) {
        std::fprintf(stderr, "cannot run: %s\n",
                     qPrintable(company.Failure().isEmpty() ? company.SkipReason() : company.Failure()));
        return 1;
    }
    if (stored > 0 && !StoreEarlierInvoices(*company.Env().db, stored)) {
        std::fprintf(stderr, "cannot store %lld earlier invoices\n", stored);
        return 1;
    }
    if (otherFiles > 0 && !WriteOtherDocumentsFiles(company.Env(), otherFiles)) {
        std::fprintf(stderr, "cannot write the files of %lld other documents\n", otherFiles);
        return 1;
    }
    DocumentPipeline pipeline(company.Env());
    qint64 folio = stored + 1;
    if (stored > 0)
        std::printf("after %lld stored invoices of the same series\n", stored);
    if (otherFiles > 0)
        std::printf("beside the files of %lld other documents in the XML and PDF folders\n", otherFiles);
    std::printf("%-8s %10s %10s %12s %14s %10s %11s %15s\n", "lines", "min ms", "median ms", "cpu min ms",
                "cpu median ms", "pdf min ms", "rest min ms", "rest cpu min ms");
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
        QList<double> times, cpu, pdf, rest, restCpu;
        for (int run = 0; run < runs; ++run) {
            doc.folioText = QString::number(folio++);
            TimedInvoiceSteps steps(doc, company.Env());
            QElapsedTimer timer;
            const double cpuStart = threadSeconds();
            timer.start();
            const GenerationResult r = pipeline.Generate(steps);
            times << timer.nsecsElapsed() / 1e6;
            cpu << (threadSeconds() - cpuStart) * 1e3;
            pdf << steps.pdfMs;
            rest << times.last() - steps.pdfMs;
            restCpu << cpu.last() - steps.pdfCpuMs;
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
        std::sort(cpu.begin(), cpu.end());
        std::printf("%-8d %10.2f %10.2f %12.2f %14.2f %10.2f %11.2f %15.2f\n", lines, times.first(),
                    times.at(times.size() / 2), cpu.first(), cpu.at(cpu.size() / 2), Fastest(pdf), Fastest(rest),
                    Fastest(restCpu));
    }
    return 0;
}
