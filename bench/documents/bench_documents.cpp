// The document register over a company with 100,000 stored documents (as many invoices as the
// other kinds together): the window opened on the invoices page with its first page of rows
// shown, beside a bare sqlite3 query of the same first page; then switching pages, typing a folio
// filter, clearing it and typing a customer-name filter (a LIKE over the names). Prints
// milliseconds (medians of five rounds) and the resident memory after opening, for two company
// sizes, so that the growth with the number of rows shows.
//
//   bench_documents [documents, default 100000]
#include "documents/TFGestionDocumentos.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/TMdiFrame.h"
#include "shell/AppData.h"
#include "support/TestCompany.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

bool Fill(const QString& path, int count)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, "
        "CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, STATUS_DOCUMENTO, UUID, IMPORTE, MONEDA, XML_TIMBRADO_CFDI) "
        "values (?, 'CD', 'A', ?, 46000 + ? % 300, '10:00:00', 'CLIENTE ' || (? % 2000) || ' SA DE CV', "
        "'XAXX010101000', 'P', 'VIGENTE', lower(hex(randomblob(16))), ? * 1.16, 'MXN', ?)",
        -1, &st, nullptr);
    static const char* types[] = {"FAC", "FAC", "FAC", "FAC", "FAC", "NCD", "NCG", "RHO", "RAR", "PAG"};
    const QByteArray xml = QByteArray(3000, 'x');
    for (int i = 1; i <= count; ++i) {
        sqlite3_bind_text(st, 1, types[i % 10], -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, i);
        sqlite3_bind_int(st, 3, i);
        sqlite3_bind_int(st, 4, i);
        sqlite3_bind_int(st, 5, i);
        sqlite3_bind_blob(st, 6, xml.constData(), xml.size(), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "update parametrosconfiguracion set VER_EJERCICIO = 'Todos'; commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

double Median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double BareFirstPage(const QString& path)
{
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        db,
        "select ORIGEN, ORISERIE, ORICONSEC, ORIFECHA, ORIHORA, CLIENTE_NOMBRE, CLIENTE_RFC, STATUS, UUID, "
        "STATUS_DOCUMENTO, MONEDA, TIPO_CAMBIO, IMPORTE from controlfacturas where TIPODOCUMENTO = 'FAC' "
        "order by ORIGEN, ORISERIE, ORICONSEC limit 40",
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return t.nsecsElapsed() / 1e6;
}

int Run(int count)
{
    TestCompany company;
    if (!company.IsValid() || !Fill(company.DatabasePath(), count)) {
        std::fprintf(stderr, "cannot make the company: %s\n", qPrintable(company.Error()));
        return 1;
    }
    company.EnterWorkDir();
    AppData::Reset();
    AppData& app = AppData::Get();
    app.oDataSourceDatos = DataSource::Open(company.DatabasePath());
    app.oDataSetParametros = std::make_unique<TSQLQuery>(app.oDataSourceDatos.get(),
                                                         QStringLiteral("select * from parametrosconfiguracion"));
    app.oDataSetDatosFiscales =
        std::make_unique<TSQLQuery>(app.oDataSourceDatos.get(), QStringLiteral("select * from datosfiscales"));
    app.oDataSetParametros->Open();
    app.oDataSetDatosFiscales->Open();
    // Each figure is the median of five rounds, each on a window of its own (a page is read on its
    // first visit only); the memory is the first round's.
    constexpr int kRounds = 5;
    QList<double> bare, open, page, filter, cleared, name;
    long memory = 0;
    int named = 0;
    TMdiFrame frame;
    frame.Show();
    for (int round = 0; round < kRounds; ++round) {
        bare << BareFirstPage(company.DatabasePath());
        const long before = ResidentKb();
        QElapsedTimer t;
        auto step = [&](QList<double>& into, const std::function<void()>& action) {
            t.restart();
            action();
            QApplication::processEvents();
            into << t.nsecsElapsed() / 1e6;
        };
        TFGestionDocumentos* w = nullptr;
        step(open, [&] {
            w = new TFGestionDocumentos(&frame);
            w->Show();
            QApplication::processEvents();
            w->Grid(1)->model()->index(0, 0).data();
        });
        if (round == 0)
            memory = ResidentKb() - before;
        step(page, [&] { w->Folder()->setCurrentIndex(5); });
        w->Folder()->setCurrentIndex(0);
        QApplication::processEvents();
        step(filter, [&] { w->Grid(1)->SetFilterText(2, QStringLiteral("12345")); });
        step(cleared, [&] { w->Grid(1)->SetFilterText(2, QString()); });
        step(name, [&] { w->Grid(1)->SetFilterText(4, QStringLiteral("CLIENTE 1234 ")); });
        named = w->Grid(1)->RowCount();
        w->Salir();
        QApplication::processEvents();
    }
    std::printf("%8d documents: window %7.1f ms, bare first page %6.2f ms, page switch %6.1f ms, "
                "filter %6.1f ms, filter cleared %6.1f ms, name filter %6.1f ms (%d rows), "
                "memory of the window %6ld kB\n",
                count, Median(open), Median(bare), Median(page), Median(filter), Median(cleared), Median(name), named,
                memory);
    AppData::Reset();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    // The first run pays for what any first window costs (fonts, styles); the next two compare sizes.
    return Run(1000) || Run(count / 10) || Run(count);
}
