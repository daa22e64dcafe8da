// A journal entry read back from disk is trusted for nothing: it writes only the stamped XML of
// its own UUID, under the name the road gives the document in the company's folder; only the
// stored table's own columns take its values; an entry that disagrees with itself or its XML is
// set aside, stores nothing and still holds its folio; and on a full disk nothing is reported as
// written that is not whole, and the entry stays until its XML is read back whole.
#include "documents/DocumentCodes.h"
#include "documents/StampJournal.h"
#include "documents/StampedStore.h"

#include "platform/kit/DataSource.h"
#include "support/FreshCompanyDb.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// An entry carries this value three times, in its own field, in its UUID column and in its XML,
// and the three must agree.
const QString kUuid = QStringLiteral("6F1C2A6B-0D6E-4E5B-9A59-1D2B3C4D5E6F");

// The smallest XML that serves these tests: the root's series and folio and the UUID of the stamp.
// The defaults match Entry(), so a test passes only the part it wants to differ.
QString StampedXml(const QString& uuid, const QString& serie = QStringLiteral("A"),
                   const QString& folio = QStringLiteral("1"))
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" Serie=\"%1\" Folio=\"%2\" "
               "Total=\"116.00\">"
               "<cfdi:Complemento><tfd:TimbreFiscalDigital xmlns:tfd=\"http://www.sat.gob.mx/TimbreFiscalDigital\" "
               "UUID=\"%3\"/></cfdi:Complemento></cfdi:Comprobante>")
        .arg(serie, folio, uuid);
}

// The tests start from an entry in which everything agrees, change one thing, and look at the row,
// the XML file and the journal afterwards.
class JournalTrustTest : public FreshCompanyDb {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it opens the database used below. Failures are
        // provoked on purpose here, and the tests read them from the returned error text.
        FreshCompanyDb::SetUp();
        xmlFolder = dir.filePath(QStringLiteral("XML"));
        journal = StampJournal(dir.filePath(QStringLiteral("EMPRESA.db.timbrados")));
        db->SetShowErrors(false);
    }

    JournalEntry Entry() const
    {
        // The order of the columns matters: the tests change them by index, with 0 for the kind, 2
        // for the series, 3 for the folio, 4 for the UUID and 5 for the XML path. A new column
        // belongs at the end.
        JournalEntry e;
        e.kindName = QStringLiteral("Facturas");
        e.origin = QStringLiteral("CD");
        e.series = QStringLiteral("A");
        e.folio = 1;
        e.uuid = kUuid;
        e.xmlPath = DocumentCodes::FilesOf(xmlFolder, xmlFolder, e.series, e.folio).xml;
        e.xmlText = StampedXml(kUuid);
        e.columns = {{QStringLiteral("TIPODOCUMENTO"), QStringLiteral("FAC")},
                     {QStringLiteral("ORIGEN"), QStringLiteral("CD")},
                     {QStringLiteral("ORISERIE"), QStringLiteral("A")},
                     {QStringLiteral("ORICONSEC"), QVariant::fromValue<qint64>(1)},
                     {QStringLiteral("UUID"), kUuid},
                     {QStringLiteral("ARCHIVO_XML_FULL"), e.xmlPath}};
        // The key is origin, series and folio written together: CD, A and 1 give CDA1, and CDA71
        // would belong to folio 71.
        e.additionalKey = QStringLiteral("CDA1");
        e.additional = {{QStringLiteral("Observaciones"), QString()}};
        return e;
    }

    qint64 Stored() { return db->QueryValue(QStringLiteral("select count(*) from controlfacturas")).toLongLong(); }

    QTemporaryDir dir;
    QString xmlFolder;
    StampJournal journal;
};

TEST_F(JournalTrustTest, AnEntryThatDisagreesIsSetAsideAndStoresNothing)
{
    // Lies outside the XML folder; the loop checks after every case that nothing was created
    // there.
    const QString outside = dir.filePath(QStringLiteral("autostart/talmira.desktop"));
    struct Case {
        const char* name;
        std::function<void(JournalEntry&)> change;
        const char* reason;  // a part of what the user is told
    };
    // Each change breaks one agreement and leaves the rest alone. Cutting 30 characters, for
    // example, stops inside the closing tag of Complemento: the stamp and its right UUID are still
    // in the text, but the XML is no longer whole. The UUID column is tried both with another
    // value and absent.
    const Case cases[] = {
        {"its XML path leaves the company's folders", [&](JournalEntry& e) { e.xmlPath = outside; },
         "no es el archivo"},
        {"its XML path is another document's name",
         [&](JournalEntry& e) { e.xmlPath = QDir(xmlFolder).filePath(QStringLiteral("A2_CD.xml")); },
         "no es el archivo"},
        {"its text is no stamped XML", [](JournalEntry& e) { e.xmlText = QStringLiteral("[Desktop Entry]\nExec=x"); },
         "no es el XML timbrado"},
        {"its text is cut", [](JournalEntry& e) { e.xmlText.chop(30); }, "no es el XML timbrado"},
        {"its XML is stamped with another UUID",
         [](JournalEntry& e) { e.xmlText = StampedXml(QStringLiteral("11111111-2222-3333-4444-555555555555")); },
         "no es el XML timbrado"},
        {"its UUID column is another", [](JournalEntry& e) { e.columns[4].second = QStringLiteral("X"); }, "UUID"},
        {"its folio column is another", [](JournalEntry& e) { e.columns[3].second = QVariant::fromValue<qint64>(71); },
         "ORICONSEC"},
        {"its series column is another", [](JournalEntry& e) { e.columns[2].second = QStringLiteral("B"); },
         "ORISERIE"},
        {"its kind column is another kind", [](JournalEntry& e) { e.columns[0].second = QStringLiteral("NCD"); },
         "TIPODOCUMENTO"},
        {"its XML is another folio",
         [](JournalEntry& e) { e.xmlText = StampedXml(kUuid, QStringLiteral("A"), QStringLiteral("71")); }, "A-71"},
        {"it has no UUID column", [](JournalEntry& e) { e.columns.removeAt(4); }, "UUID"},
        {"its additional data belongs to another", [](JournalEntry& e) { e.additionalKey = QStringLiteral("CDA71"); },
         "datos adicionales"},
        {"its kind is unknown", [](JournalEntry& e) { e.kindName = QStringLiteral("Autoarranque"); }, "no se conoce"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalEntry e = Entry();
        c.change(e);
        QString error;
        // Writing accepts the altered entry; the disagreement is found when StoreWaitingDocuments
        // reads it back.
        ASSERT_TRUE(journal.Write(e, &error)) << error.toStdString();
        const WaitingDocuments found = StoreWaitingDocuments(*db, journal, xmlFolder);
        ASSERT_EQ(found.setAside.size(), 1);
        EXPECT_TRUE(found.stored.isEmpty());
        EXPECT_EQ(found.setAside[0].path, journal.PathOf(e.Name()));
        EXPECT_TRUE(found.setAside[0].reason.contains(QLatin1String(c.reason)))
            << found.setAside[0].reason.toStdString();
        EXPECT_TRUE(QFile::exists(found.setAside[0].movedTo));
        EXPECT_FALSE(QFile::exists(journal.PathOf(e.Name())));
        // The entry's file has been moved by now, so the folio must be found from the set-aside
        // copy. Otherwise it could be given to a second document although a stamp exists for it.
        EXPECT_TRUE(journal.Holds(e.origin, e.series, e.folio)) << "a set-aside stamp still holds its folio";
        EXPECT_EQ(Stored(), 0);
        EXPECT_FALSE(QFile::exists(outside));
        EXPECT_FALSE(QFile::exists(e.xmlPath));
        // Removes the set-aside copy so that it cannot answer for the folio in the next case.
        QFile::remove(found.setAside[0].movedTo);
    }

    // The entry as made is stored and its XML written where the road names it.
    QString error;
    // The unchanged entry must pass, which shows that the refusals above come from the changes and
    // not from something in Entry() itself.
    ASSERT_TRUE(journal.Write(Entry(), &error));
    const WaitingDocuments found = StoreWaitingDocuments(*db, journal, xmlFolder);
    EXPECT_EQ(found.stored.size(), 1);
    EXPECT_TRUE(found.setAside.isEmpty());
    EXPECT_EQ(Stored(), 1);
    QFile xml(Entry().xmlPath);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), Entry().xmlText.toUtf8());
    // With the row stored and the XML whole on disk, nothing is left waiting and the entry is
    // gone.
    EXPECT_TRUE(journal.Entries().isEmpty());
}

TEST_F(JournalTrustTest, ColumnNamesReadBackNeverBecomeSql)
{
    const qint64 customers = db->QueryValue(QStringLiteral("select count(*) from clientes")).toLongLong();
    ASSERT_GT(customers, -1);
    // The first name would close the column list and add a statement of its own if it were pasted
    // into the SQL. The second is a real column in quotes, the third does not exist, and the
    // fourth repeats UUID in another case.
    const QString crafted[] = {
        QStringLiteral("UUID) select 1,2 from clientes; delete from clientes; --"), QStringLiteral("\"UUID\""),
        QStringLiteral("NO_SUCH_COLUMN"),
        QStringLiteral("uuid"),  // a second UUID column
    };
    for (const QString& name : crafted) {
        SCOPED_TRACE(name.toStdString());
        JournalEntry e = Entry();
        // The name is added to an otherwise valid entry, so it is the sole reason for the refusal.
        e.columns.append({name, QStringLiteral("x")});
        QString error;
        EXPECT_FALSE(StoreStampedRow(*db, e, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Stored(), 0);
    }
    JournalEntry e = Entry();
    // The table and its column name are handled separately: first a real table that does not hold
    // a document's rows, then an accepted table with a crafted column name.
    e.rows = {{QStringLiteral("clientes"), {{QStringLiteral("UUID"), kUuid}}}};
    QString error;
    EXPECT_FALSE(StoreStampedRow(*db, e, &error)) << "a further row goes only to the tables of a document's rows";
    e.rows = {
        {QStringLiteral("pagosdocumentos"), {{QStringLiteral("UUID) values (1); delete from clientes; --"), kUuid}}}};
    EXPECT_FALSE(StoreStampedRow(*db, e, &error));
    // The same count as at the start shows that none of the delete statements ran.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from clientes")).toLongLong(), customers);
    // Names match the table's own columns as SQL matches them, without case.
    e = Entry();
    // Here the column is renamed, not added, so the entry still has one UUID column and is
    // accepted. The same lower-case name was refused above because it made a second one.
    e.columns[4].first = QStringLiteral("uuid");
    EXPECT_TRUE(StoreStampedRow(*db, e, &error)) << error.toStdString();
    EXPECT_EQ(db->QueryValue(QStringLiteral("select UUID from controlfacturas")).toString(), kUuid);
}

TEST_F(JournalTrustTest, AnExistingFileIsKeptUnlessItIsACutCopyOfTheSameXml)
{
    const JournalEntry e = Entry();
    QDir().mkpath(xmlFolder);
    struct Case {
        const char* name;
        QByteArray there;
        bool written;      // WriteStampedXml succeeds
        QByteArray after;  // the file afterwards
    };
    const QByteArray whole = e.xmlText.toUtf8();
    const QByteArray other = StampedXml(QStringLiteral("11111111-2222-3333-4444-555555555555")).toUtf8();
    // The first 100 bytes of the same XML count as an unfinished write and are replaced by the
    // whole text. A file that holds the right UUID but is not the start of this XML is left as it
    // was, and the write is reported as failed.
    const Case cases[] = {
        {"the same XML", whole, true, whole},
        {"a cut copy of it", whole.left(100), true, whole},
        {"another document", other, false, other},
        {"a file that only names the UUID", "UUID " + kUuid.toUtf8(), false, "UUID " + kUuid.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(e.xmlPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.there);
        // Closed before the call, so that the function finds all the bytes on disk; the same
        // object is reopened below to read the result.
        file.close();
        QString error;
        EXPECT_EQ(WriteStampedXml(e, &error), c.written) << error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
        file.close();
    }
}

// On a full disk the journal entry is not reported as written, and the XML file of a stored entry
// is not: the entry stays, and the file is written once there is room again.
TEST_F(JournalTrustTest, AFullDiskWritesNothingCutAndKeepsTheEntry)
{
    QString whyNot;
    const auto disk = SmallDisk::Make(4096, &whyNot);
    if (!disk)
        GTEST_SKIP() << whyNot.toStdString();
    JournalEntry e = Entry();
    // Adds 9000 spaces inside a Conceptos element placed before the stamp, so the XML stays well
    // formed and keeps its UUID but needs far more room.
    e.xmlText.insert(e.xmlText.indexOf(QLatin1String("<cfdi:Complemento>")), QStringLiteral("<cfdi:Conceptos>") +
                                                                                 QString(9000, QLatin1Char(' ')) +
                                                                                 QStringLiteral("</cfdi:Conceptos>"));

    const StampJournal onDisk(disk->FilePath(QStringLiteral("EMPRESA.db.timbrados")));
    // The folder is made while there is room, so the failure below comes from writing the entry
    // and not from creating its folder.
    QDir().mkpath(onDisk.Folder());
    QString error;
    {
        // The disk stays full while this object lives and has room again at the end of the block.
        SmallDisk::Full full(*disk);
        EXPECT_FALSE(onDisk.Write(e, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(onDisk.Entries().isEmpty());
    // An entry that was not written must not hold a folio either.
    EXPECT_FALSE(onDisk.Holds(e.origin, e.series, e.folio));

    // Only the XML folder moves to the small disk. The journal used from here on is the fixture's,
    // in the ordinary temporary folder, so its entry can be written while the XML cannot.
    xmlFolder = disk->FilePath(QStringLiteral("XML"));
    QDir().mkpath(xmlFolder);
    e.xmlPath = DocumentCodes::FilesOf(xmlFolder, xmlFolder, e.series, e.folio).xml;
    // The path is kept in the entry and in its column; both change together, or the entry would
    // disagree with itself.
    e.columns[5].second = e.xmlPath;
    ASSERT_TRUE(StoreStampedRow(*db, e, &error)) << error.toStdString();  // the row holds the XML text
    // Records that the row is already in the database, so the file is all that remains to be done.
    e.stored = true;
    ASSERT_TRUE(journal.Write(e, &error)) << error.toStdString();
    {
        SmallDisk::Full full(*disk);
        EXPECT_FALSE(WriteStampedXml(e, &error));
        EXPECT_FALSE(QFile::exists(e.xmlPath));
        const WaitingDocuments found = StoreWaitingDocuments(*db, journal, xmlFolder);
        // A full disk leaves the entry waiting for another try; it is not set aside as one that
        // disagrees.
        ASSERT_EQ(found.waiting.size(), 1);
        EXPECT_TRUE(found.filesWritten.isEmpty());
        EXPECT_FALSE(QFile::exists(e.xmlPath));
    }
    ASSERT_EQ(journal.Entries().size(), 1);
    const WaitingDocuments found = StoreWaitingDocuments(*db, journal, xmlFolder);
    // The second pass reports a file written and not a document stored, since the row went in
    // earlier.
    EXPECT_EQ(found.filesWritten.size(), 1);
    QFile xml(e.xmlPath);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), e.xmlText.toUtf8());
    EXPECT_TRUE(journal.Entries().isEmpty());
}

}  // namespace
