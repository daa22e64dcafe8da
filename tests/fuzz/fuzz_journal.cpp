// The journal of stamped documents read back from disk: any file is an entry or is not; an entry
// comes back as it was written; and storing what waits never writes outside the company's XML
// folder, writes there only the stamped XML of the entry's UUID under the document's own name,
// stores a row only for an entry that agrees with itself and its XML, and leaves the customers'
// table as it was.
#include "FuzzSupport.h"

#include "documents/DocumentCodes.h"
#include "documents/StampJournal.h"
#include "documents/StampedStore.h"
#include "platform/kit/DataSource.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

namespace {

QString Company()
{
    return QDir(fuzz::ScratchFolder()).filePath(QStringLiteral("empresa"));
}
QString XmlFolder()
{
    return QDir(Company()).filePath(QStringLiteral("XML"));
}
QString PaymentsFolder()
{
    return QDir(Company()).filePath(QStringLiteral("Pagos"));
}
qint64 customers = 0;

DataSource& Database()
{
    static std::unique_ptr<DataSource> db = [] {
        std::unique_ptr<DataSource> opened = fuzz::CompanyDatabase(Company());
        CHECK(opened->Execute(
            QStringLiteral("insert into clientes (EQUIVALENCIA, NOMBRE, RFC) values ('1', 'UNO', 'XAXX010101000')")));
        opened->SetShowErrors(false);
        customers = opened->QueryValue(QStringLiteral("select count(*) from clientes")).toLongLong();
        return opened;
    }();
    return *db;
}

// Every file under the scratch folder but the database and the journal's own files.
QSet<QString> FilesOutsideTheJournal(const StampJournal& journal)
{
    QSet<QString> files;
    QDirIterator it(fuzz::ScratchFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(journal.Folder() + QLatin1Char('/')) && !path.contains(QLatin1String("EMPRESA.db")))
            files.insert(path);
    }
    return files;
}

void Clear(const QString& folder)
{
    QDir(folder).removeRecursively();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    QDir::setCurrent(Company());
    Database();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    JournalEntry entry;
    if (!JournalEntryFromJson(json, &entry))
        return 0;
    JournalEntry again;
    CHECK(JournalEntryFromJson(JournalEntryToJson(entry), &again));
    CHECK(again.Name() == entry.Name() && again.uuid == entry.uuid && again.xmlText == entry.xmlText &&
          again.xmlPath == entry.xmlPath && again.columns.size() == entry.columns.size() &&
          again.rows.size() == entry.rows.size() && again.stored == entry.stored);

    DataSource& db = Database();
    const StampJournal journal(QDir(Company()).filePath(QStringLiteral("EMPRESA.db.timbrados")));
    Clear(journal.Folder());
    Clear(XmlFolder());
    Clear(PaymentsFolder());
    QDir().mkpath(journal.Folder());
    QFile file(journal.PathOf(entry.Name()));
    if (!file.open(QIODevice::WriteOnly))
        return 0;  // a name longer than the system allows: the journal could not have written it either
    CHECK(file.write(json) == json.size());
    file.close();

    const QSet<QString> before = FilesOutsideTheJournal(journal);
    const WaitingDocuments found = StoreWaitingDocuments(db, journal, XmlFolder());
    const QSet<QString> written = FilesOutsideTheJournal(journal) - before;
    const bool agrees = EntryDisagreement(entry, XmlFolder()).isEmpty();
    CHECK(agrees || (found.stored.isEmpty() && found.filesWritten.isEmpty()));
    CHECK(agrees || written.isEmpty());
    for (const QString& path : written) {
        CHECK(path == DocumentCodes::FilesOf(XmlFolder(), XmlFolder(), entry.series, entry.folio, entry.origin).xml ||
              path ==
                  DocumentCodes::FilesOf(PaymentsFolder(), PaymentsFolder(), entry.series, entry.folio, entry.origin)
                      .xml);
        QFile xml(path);
        CHECK(xml.open(QIODevice::ReadOnly));
        const QByteArray text = xml.readAll();
        CHECK(text == entry.xmlText.toUtf8());
        CHECK(StampedXmlUuid(text).compare(entry.uuid, Qt::CaseInsensitive) == 0);
    }
    CHECK(db.QueryValue(QStringLiteral("select count(*) from clientes")).toLongLong() == customers);
    db.Execute(QStringLiteral("delete from controlfacturas"));
    db.Execute(QStringLiteral("delete from datosadicionales"));
    db.Execute(QStringLiteral("delete from pagosdocumentos"));
    return 0;
}
