// A stamped document is never lost and no folio is stamped twice: a process killed between the
// stamp and the store, a store that fails twice, the database locked, read-only, truncated or
// full while the document is stored and another folio issued meanwhile, and a company database
// that cannot be read at all.
#include "ProbeSteps.h"
#include "documents/StampingCompanyTest.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "shell/AppData.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Outcome = GenerationResult::Outcome;

const char kChildVariable[] = "TALMIRA_STAMP_CHILD";

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StampedDocumentTest : public StampingCompanyTest<> {
protected:
    QStringList StoredUuids()
    {
        QStringList uuids;
        for (const QVariantList& row : company.Company().Rows("select UUID from controlfacturas order by ORICONSEC"))
            uuids << row.value(0).toString();
        return uuids;
    }
    const StampJournal& Journal() { return company.Env().journal; }
    // Every store fails at its additional data (as a full disk would) until allowed again.
    void RefuseStores()
    {
        ASSERT_TRUE(company.Company().Exec("create trigger refuse_data before insert on datosadicionales begin "
                                           "select raise(abort, 'disco lleno'); end"));
    }
    void AllowStores() { ASSERT_TRUE(company.Company().Exec("drop trigger refuse_data")); }
};

// Run by KilledBetweenStampAndStore in a child process of this same program: opens the company
// the parent made, stamps A-1 and is killed once the stamp is journaled, before its row is stored.
TEST(StampedDocumentChild, StampsAndIsKilledBeforeTheStore)
{
    const QString workDir = qEnvironmentVariable(kChildVariable);
    if (workDir.isEmpty())
        GTEST_SKIP() << "only run as the child of KilledBetweenStampAndStore";
    ASSERT_TRUE(QDir::setCurrent(workDir));
    ScriptedAnswerer answers;
    AppData& app = AppData::Get();
    QString error;
    app.oDataSourceDatos = DataSource::Open(QDir(workDir).filePath(QStringLiteral("BASE/EMPRESA.db")), &error);
    ASSERT_TRUE(app.oDataSourceDatos) << error.toStdString();
    CreateSharedMembers(app);
    PipelineEnvironment env = PipelineEnvironment::FromAppData();
    env.refresh = {};
    env.views = PipelineViews::Silent();
    env.onJournaled = [](const JournalEntry&) { std::raise(SIGKILL); };
    DocumentPipeline pipeline(env);
    ProbeSteps steps(QStringLiteral("A"), 1);
    const GenerationResult r = pipeline.Generate(steps);
    FAIL() << "not stopped; outcome " << int(r.outcome) << " " << r.engineError.toStdString() << " "
           << answers.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(StampedDocumentTest, KilledBetweenStampAndStoreIsStoredAtTheNextLook)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), company.Company().WorkDir());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=StampedDocumentChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.toStdString();

    // Stamped, journaled, never stored: the XML is on disk and the folio is spent.
    const QList<JournalEntry> waiting = Journal().Entries();
    ASSERT_EQ(waiting.size(), 1) << output.toStdString();
    const JournalEntry& killed = waiting.first();
    EXPECT_EQ(killed.SerieFolio(), QStringLiteral("A-1"));
    EXPECT_FALSE(killed.uuid.isEmpty());
    EXPECT_EQ(ReadBytes(killed.xmlPath), killed.xmlText.toUtf8());
    EXPECT_EQ(StoredUuids(), QStringList{});
    EXPECT_EQ(NextFolio("A"), 2);

    // A window opened meanwhile cannot stamp that folio again.
    DocumentPipeline window(company.Env());
    ProbeSteps again(QStringLiteral("A"), 1);
    EXPECT_EQ(window.Generate(again).outcome, Outcome::FolioTaken);
    EXPECT_EQ(ReadBytes(killed.xmlPath), killed.xmlText.toUtf8());

    // The next look (a capture window opening, the program starting) stores it and says so.
    company.Answers().clear();
    const WaitingDocuments found = window.StoreWaiting();
    ASSERT_EQ(found.stored.size(), 1);
    EXPECT_TRUE(found.waiting.isEmpty());
    EXPECT_EQ(StoredUuids(), QStringList{killed.uuid});
    EXPECT_EQ(company.Company().Value("select XML_TIMBRADO_CFDI from controlfacturas").toString(), killed.xmlText);
    EXPECT_EQ(AdditionalCount(), 2);
    EXPECT_TRUE(Journal().Entries().isEmpty());
    ASSERT_EQ(company.Answers().records.size(), 1);
    EXPECT_TRUE(company.Answers().records.first().text.contains(killed.uuid));

    EXPECT_TRUE(window.StoreWaiting().nothingFound());  // stored once
    EXPECT_EQ(StoredUuids().size(), 1);
}

TEST_F(StampedDocumentTest, StoreThatFailsTwiceIsRetriedUntilStoredAndNeverStampedAgain)
{
    RefuseStores();
    DocumentPipeline pipeline(company.Env());
    ProbeSteps steps(QStringLiteral("A"), 1);
    steps.writesPdf = true;
    const GenerationResult first = pipeline.Generate(steps);
    ASSERT_EQ(first.outcome, Outcome::StoreFailed) << first.engineError.toStdString();
    const QByteArray xml = ReadBytes(first.files.xml);
    ASSERT_FALSE(xml.isEmpty());
    // No PDF of a document not stored (one is made while the row is stored), and the
    // database's own message comes before the road's.
    EXPECT_FALSE(QFileInfo::exists(first.files.pdf));
    const QStringList told = company.Answers().texts();
    ASSERT_EQ(told.size(), 2) << told.join(" | ").toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("disco lleno"))) << told[0].toStdString();
    EXPECT_EQ(company.Answers().records[1].title, QStringLiteral("Documento no guardado"));
    ASSERT_TRUE(first.refusal.has_value());
    EXPECT_TRUE(first.refusal->text.contains(first.stamp.value("UUID")));
    EXPECT_TRUE(first.refusal->text.contains(QDir::toNativeSeparators(Journal().PathOf(QStringLiteral("A1_CD")))));

    // Generating again, even for another folio, only retries the store of the one waiting.
    ProbeSteps other(QStringLiteral("A"), 2);
    const GenerationResult second = pipeline.Generate(other);
    ASSERT_EQ(second.outcome, Outcome::StoreFailed);
    EXPECT_EQ(second.stamp.value("UUID"), first.stamp.value("UUID"));
    EXPECT_EQ(pipeline.PendingStore()->uuid, first.stamp.value("UUID"));
    EXPECT_EQ(Journal().Entries().size(), 1);
    EXPECT_EQ(StoredUuids(), QStringList{});
    EXPECT_EQ(NextFolio("A"), 2);
    EXPECT_FALSE(QFileInfo::exists(company.Company().Path(QStringLiteral("XML/A2_CD.xml"))));
    EXPECT_TRUE(company.notices.isEmpty()) << "nothing is announced as stored before it is";

    AllowStores();
    other.writesPdf = true;
    const GenerationResult third = pipeline.Generate(other);
    ASSERT_EQ(third.outcome, Outcome::Stored);
    EXPECT_TRUE(third.pdf.written);
    EXPECT_TRUE(QFileInfo::exists(first.files.pdf));
    // The status bar names the document that was stored: its series, folio and UUID.
    ASSERT_EQ(company.notices.size(), 1);
    EXPECT_TRUE(company.notices[0].contains(QStringLiteral("A-1"))) << company.notices[0].toStdString();
    EXPECT_TRUE(company.notices[0].contains(first.stamp.value("UUID")));
    EXPECT_FALSE(pipeline.HasPendingStore());
    EXPECT_EQ(StoredUuids(), QStringList{first.stamp.value("UUID")});
    EXPECT_EQ(ReadBytes(first.files.xml), xml);
    EXPECT_TRUE(Journal().Entries().isEmpty());
    EXPECT_EQ(other.resets, 1);
}

TEST_F(StampedDocumentTest, StoreThatFailsWithNoJournalKeepsTheStampInTheWindowAndSaysSo)
{
    // A file where the journal's folder should be: no entry can be written beside the store.
    {
        QFile blocker(Journal().Folder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("no es una carpeta");
    }
    RefuseStores();
    DocumentPipeline pipeline(company.Env());
    ProbeSteps steps(QStringLiteral("A"), 1);
    const GenerationResult failed = pipeline.Generate(steps);
    ASSERT_EQ(failed.outcome, Outcome::StoreFailed) << failed.engineError.toStdString();
    ASSERT_TRUE(failed.refusal.has_value());
    EXPECT_TRUE(
        failed.refusal->text.contains(QStringLiteral("No se pudo registrar en el diario de documentos timbrados")))
        << failed.refusal->text.toStdString();
    EXPECT_TRUE(failed.refusal->text.contains(QStringLiteral("no cierre esta ventana sin guardarlo")));
    EXPECT_TRUE(pipeline.HasPendingStore());

    AllowStores();
    const GenerationResult stored = pipeline.Generate(steps);
    ASSERT_EQ(stored.outcome, Outcome::Stored) << company.Answers().texts().join(" | ").toStdString();
    EXPECT_EQ(StoredUuids(), QStringList{failed.stamp.value("UUID")});
}

// A fault of the company database that starts once the document is stamped and journaled and is
// mended after the store failed.
struct DatabaseFault {
    const char* name;
    std::function<void(DataSource& db, const QString& path)> start;
    std::function<void(DataSource& db, const QString& path)> mend;
    bool restarted = false;  // mended with the program closed: the next window opens the database anew
};

std::unique_ptr<DataSource> g_locker;

bool Run(const char* program, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

const QList<DatabaseFault>& Faults()
{
    static const QList<DatabaseFault> faults{
        {"locked by another workstation",
         [](DataSource&, const QString& path) {
             g_locker = DataSource::Open(path);
             ASSERT_TRUE(g_locker && g_locker->Execute(QStringLiteral("BEGIN EXCLUSIVE")));
         },
         [](DataSource&, const QString&) {
             g_locker->Rollback();
             g_locker.reset();
         }},
        {"read-only",
         [](DataSource& db, const QString&) { ASSERT_TRUE(db.Execute(QStringLiteral("pragma query_only = 1"))); },
         [](DataSource& db, const QString&) { ASSERT_TRUE(db.Execute(QStringLiteral("pragma query_only = 0"))); }},
        // Done by other processes, as a damaged disk or a restore would: a descriptor this process
        // opened and closed on the file would release the database's own locks.
        {"truncated",
         [](DataSource&, const QString& path) {
             ASSERT_TRUE(Run("cp", {path, path + ".copia"}));
             ASSERT_TRUE(Run("truncate", {"-s", "0", path}));
         },
         [](DataSource&, const QString& path) {
             ASSERT_TRUE(Run("cp", {path + ".copia", path}));
         },
         true},
        {"full",
         [](DataSource& db, const QString&) {
             ASSERT_TRUE(db.Execute(QStringLiteral("pragma max_page_count = ") +
                                    QString::number(db.QueryValue(QStringLiteral("pragma page_count")).toLongLong())));
         },
         [](DataSource& db, const QString&) {
             ASSERT_TRUE(db.Execute(QStringLiteral("pragma max_page_count = 1073741823")));
         }},
    };
    return faults;
}

TEST_F(StampedDocumentTest, DatabaseFaultsWhileStoringLoseNoStampAndSpendNoFolioTwice)
{
    const QString path = company.Company().DatabasePath();
    for (const DatabaseFault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        company.Answers().clear();
        const QString series = QStringLiteral("A");
        const qint64 first = NextFolio(series);
        DataSource& db = *AppData::Get().oDataSourceDatos;

        PipelineEnvironment faulty = company.Env();
        faulty.onJournaled = [&](const JournalEntry&) { fault.start(db, path); };
        DocumentPipeline window(faulty);
        ProbeSteps steps(series, first);
        const GenerationResult failed = window.Generate(steps);
        ASSERT_EQ(failed.outcome, Outcome::StoreFailed) << failed.engineError.toStdString();
        fault.mend(db, path);
        std::unique_ptr<DataSource> closed;
        if (fault.restarted) {
            closed = std::move(AppData::Get().oDataSourceDatos);
            AppData& app = AppData::Get();
            app.oDataSourceDatos = DataSource::Open(path);
            app.oDataSetParametros.reset();  // the shared rows are read again from the new connection
            app.oDataSetDatosFiscales.reset();
            company.Reload();
        }
        const QString uuid = failed.stamp.value("UUID");
        const QByteArray xml = ReadBytes(failed.files.xml);
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_FALSE(StoredUuids().contains(uuid));
        EXPECT_TRUE(Journal().Holds(QStringLiteral("CD"), series, first));

        // Another window: the waiting folio is refused, the next one is issued.
        DocumentPipeline other(company.Env());
        ProbeSteps same(series, first);
        EXPECT_EQ(other.Generate(same).outcome, Outcome::FolioTaken)
            << company.Answers().texts().join(" | ").toStdString();
        ProbeSteps next(series, first + 1);
        const GenerationResult issued = other.Generate(next);
        ASSERT_EQ(issued.outcome, Outcome::Stored)
            << issued.engineError.toStdString() << company.Answers().texts().join(" | ").toStdString();
        EXPECT_EQ(ReadBytes(failed.files.xml), xml);

        // The next look stores the one that waited; every stamp is stored once.
        const WaitingDocuments found = other.StoreWaiting();
        EXPECT_EQ(found.stored.size(), 1);
        EXPECT_TRUE(found.waiting.isEmpty());
        EXPECT_TRUE(Journal().Entries().isEmpty());
        const QStringList uuids = StoredUuids();
        EXPECT_EQ(uuids.count(uuid), 1);
        EXPECT_EQ(uuids.count(issued.stamp.value("UUID")), 1);
        EXPECT_EQ(QSet<QString>(uuids.begin(), uuids.end()).size(), uuids.size());
        EXPECT_EQ(NextFolio(series), first + 2);

        // The first window's own retry finds it stored and stores nothing more.
        if (!fault.restarted) {
            const GenerationResult retried = window.Generate(steps);
            EXPECT_EQ(retried.outcome, Outcome::Stored);
            EXPECT_EQ(StoredUuids().count(uuid), 1);
        }
    }
}

TEST_F(StampedDocumentTest, XmlFolderThatCannotBeWrittenKeepsTheStampAndWritesTheFileLater)
{
    // A file where the XML folder should be: nothing can be made below it, whoever runs the test.
    const QString blocker = company.Company().Path(QStringLiteral("XMLBLOQUEADO"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una carpeta");
    }
    ASSERT_TRUE(company.Company().Exec("update parametrosconfiguracion set RUTA_XML = ?", {".\\XMLBLOQUEADO\\XML"}));
    company.Reload();

    DocumentPipeline pipeline(company.Env());
    ProbeSteps steps(QStringLiteral("A"), 1);
    const GenerationResult r = pipeline.Generate(steps);
    ASSERT_EQ(r.outcome, Outcome::Stored) << r.engineStatus.toStdString() << " " << r.engineError.toStdString() << " "
                                          << company.Answers().texts().join(" | ").toStdString();
    EXPECT_FALSE(r.xmlFileWritten);
    const QString uuid = r.stamp.value("UUID");
    ASSERT_FALSE(uuid.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(r.files.xml));
    const QString storedXml = company.Company().Value("select XML_TIMBRADO_CFDI from controlfacturas").toString();
    EXPECT_TRUE(storedXml.contains(uuid));
    EXPECT_EQ(StoredUuids(), QStringList{uuid});
    ASSERT_FALSE(company.Answers().records.isEmpty());
    const MsgRecord& told = company.Answers().records.last();
    EXPECT_EQ(told.title, QStringLiteral("Archivo XML no escrito"));
    EXPECT_TRUE(told.text.contains(uuid));
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(r.files.xml)));
    EXPECT_TRUE(told.text.contains(QStringLiteral("se debe escribir de nuevo")));
    const QList<JournalEntry> waiting = Journal().Entries();
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_TRUE(waiting.first().stored);

    // While the file is missing its folio stays spent.
    DocumentPipeline other(company.Env());
    ProbeSteps same(QStringLiteral("A"), 1);
    EXPECT_EQ(other.Generate(same).outcome, Outcome::FolioTaken);

    // Still blocked: it keeps waiting, stored once. Mended: the file is written from the stamp.
    WaitingDocuments found = other.StoreWaiting();
    EXPECT_EQ(found.waiting.size(), 1);
    EXPECT_EQ(StoredUuids(), QStringList{uuid});
    ASSERT_TRUE(QFile::remove(blocker));
    found = other.StoreWaiting();
    EXPECT_EQ(found.filesWritten.size(), 1);
    EXPECT_TRUE(found.waiting.isEmpty());
    EXPECT_EQ(QString::fromUtf8(ReadBytes(r.files.xml)), storedXml);
    EXPECT_TRUE(Journal().Entries().isEmpty());
    EXPECT_EQ(StoredUuids(), QStringList{uuid});
}

TEST_F(StampedDocumentTest, ADatabaseThatCannotBeReadSaysSo)
{
    OnUnreadableDatabases([this](const PipelineEnvironment& env) {
        DocumentPipeline pipeline(env);
        ProbeSteps steps(QStringLiteral("A"), 1);
        const GenerationResult r = pipeline.Generate(steps);
        EXPECT_EQ(r.outcome, Outcome::CounterFailed);
        ASSERT_TRUE(r.refusal.has_value());
        EXPECT_TRUE(r.refusal->text.startsWith(QStringLiteral("No se puede leer la base de datos de la empresa")))
            << r.refusal->text.toStdString();
        EXPECT_FALSE(company.Answers().texts().join(QLatin1Char('\n')).contains(QStringLiteral("ya registrado")));
        EXPECT_FALSE(QFileInfo::exists(r.files.xml));
    });
}

}  // namespace
