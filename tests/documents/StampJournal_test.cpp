// The journal of stamped documents: entries come back with the types their columns were built
// with, a file that is no entry is reported and kept, a typed series never leaves the folder, and
// a stamped XML on disk is told from other files.
#include "documents/StampJournal.h"

#include "platform/kit/Decimal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the series and folio vary. The XML path and the additional key stay those of A-1 in every
// entry, so they do not identify other documents.
JournalEntry Entry(const QString& series, qint64 folio)
{
    JournalEntry e;
    e.kindName = QStringLiteral("Facturas");
    e.origin = QStringLiteral("CD");
    e.series = series;
    e.folio = folio;
    e.uuid = QStringLiteral("6F1C2A6B-0D6E-4E5B-9A59-1D2B3C4D5E6F");
    e.xmlPath = QStringLiteral("/tmp/XML/A1_CD.xml");
    e.xmlText = QStringLiteral("<cfdi:Comprobante Total=\"116.00\"><tfd:TimbreFiscalDigital/></cfdi:Comprobante>");
    e.additionalKey = QStringLiteral("CDA1");
    e.additional = {{QStringLiteral("Pedido"), QStringLiteral("PO-1")}, {QStringLiteral("Observaciones"), QString()}};
    e.stamp = {{QStringLiteral("UUID"), e.uuid}, {QStringLiteral("Timbres"), QStringLiteral("7")}};
    return e;
}

TEST(StampJournal, ColumnsComeBackWithTheirTypes)
{
    struct Case {
        const char* column;
        QVariant value;
    };
    // Each row is a type or value that JSON has no exact form for or that is easily changed on the
    // way: a 64-bit integer, a date, a Decimal, a null, an empty text, a boolean and a double.
    const QList<Case> cases{
        {"CLIENTE_NOMBRE", QStringLiteral("ÑANDÚ \"B&C\" <SA>")},
        {"ORICONSEC", QVariant::fromValue<qint64>(999999999)},
        {"ORIFECHA", QDate(2026, 2, 28)},
        {"IMPORTE", QVariant::fromValue(Decimal::fromString(QStringLiteral("-1234.567891")))},
        {"TIPO_CAMBIO", QVariant::fromValue(Decimal(1))},
        {"CANFECHA", QVariant()},
        {"VACIO", QString(QLatin1String(""))},
        // Every character a text may hold: escapes, control characters, NUL, a character beyond
        // the first plane and a lone surrogate unit come back as they were.
        {"NOTAS", QStringLiteral("a\\b \"c\" \t\r\n\x01 €") + QChar(0) + QStringLiteral("😀") + QChar(0xD800) +
                      QStringLiteral("z") + QChar(0xDC00)},
        {"ACTIVO", true},
        {"FACTOR", 0.160000001},
    };
    JournalEntry e = Entry(QStringLiteral("A"), 1);
    // Puts a quote, a backslash and a line break after the first tag, so the XML text too needs
    // escaping to come back whole.
    e.xmlText.insert(e.xmlText.indexOf(u'>') + 1, QStringLiteral("<cfdi:Concepto Descripcion=\"Ñu\\\"/>\r\n"));
    for (const Case& c : cases)
        e.columns.append({QString::fromLatin1(c.column), c.value});
    e.stored = true;

    JournalEntry back;
    ASSERT_TRUE(JournalEntryFromJson(JournalEntryToJson(e), &back));
    // Stops here on a wrong count, since the loop below reads both lists by the same index.
    ASSERT_EQ(back.columns.size(), cases.size());
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QVariant& want = cases.at(i).value;
        const QVariant& got = back.columns.at(i).second;
        EXPECT_EQ(back.columns.at(i).first, QString::fromLatin1(cases.at(i).column));
        // The type is checked on its own because QVariant can find numbers of different types
        // equal: a folio read back as a double would pass by value.
        EXPECT_EQ(got.metaType(), want.metaType()) << cases.at(i).column;
        if (want.metaType() == QMetaType::fromType<Decimal>())
            EXPECT_EQ(got.value<Decimal>(), want.value<Decimal>()) << cases.at(i).column;
        else
            EXPECT_EQ(got, want) << cases.at(i).column;
    }
    EXPECT_EQ(back.xmlText, e.xmlText);
    EXPECT_EQ(back.additional, e.additional);
    EXPECT_EQ(back.stamp, e.stamp);
    EXPECT_TRUE(back.stored);
    EXPECT_EQ(back.Name(), QStringLiteral("A1_CD"));

    // An empty text, a cut object, an array and a folio that is not a number are all refused.
    for (const char* broken : {"", "{", "[]", "{\"origin\":\"CD\",\"folio\":\"x\"}"})
        EXPECT_FALSE(JournalEntryFromJson(QByteArray(broken), &back)) << broken;
}

TEST(StampJournal, EntriesAreWrittenListedAndRemovedInsideTheirFolder)
{
    QTemporaryDir dir;
    const StampJournal journal = StampJournal::ForDatabase(dir.filePath(QStringLiteral("EMPRESA.db")));
    // The folder lies beside the database and takes its full file name plus a suffix, so each
    // database has its own journal.
    EXPECT_EQ(journal.Folder(), dir.filePath(QStringLiteral("EMPRESA.db.timbrados")));
    EXPECT_TRUE(journal.Entries().isEmpty());

    QString error;
    const JournalEntry plain = Entry(QStringLiteral("A"), 1);
    // This series would climb two folders up if it were used in a path as typed.
    const JournalEntry escaping = Entry(QStringLiteral("../../x"), 2);
    ASSERT_TRUE(journal.Write(plain, &error)) << error.toStdString();
    ASSERT_TRUE(journal.Write(escaping, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(journal.PathOf(escaping.Name())));
    // The file's parent must be the journal folder itself, which shows that the separators in the
    // series were not followed.
    EXPECT_EQ(QFileInfo(journal.PathOf(escaping.Name())).absolutePath(),
              QFileInfo(journal.Folder()).absoluteFilePath());
    // Lookups trim the series but need the real one, not the form used in the file name. Folio 2
    // exists only under the other series, so A-2 is not held.
    EXPECT_TRUE(journal.Holds(QStringLiteral("CD"), QStringLiteral(" A "), 1));
    EXPECT_TRUE(journal.Holds(QStringLiteral("CD"), QStringLiteral("../../x"), 2));
    EXPECT_FALSE(journal.Holds(QStringLiteral("CD"), QStringLiteral("A"), 2));

    // The name looks like that of an entry, so only the content can tell that it is not one.
    QFile junk(QDir(journal.Folder()).filePath(QStringLiteral("B7_CD.json")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("{ cortado");
    junk.close();
    QStringList unreadable;
    const QList<JournalEntry> entries = journal.Entries(&unreadable);
    ASSERT_EQ(entries.size(), 2);
    // The cut file is named by its full path and does not stop the two good entries from being
    // read.
    EXPECT_EQ(unreadable, QStringList{junk.fileName()});

    JournalEntry rewritten = plain;
    rewritten.stored = true;
    // Same series, folio and origin give the same file, so this replaces the entry instead of
    // adding a third.
    ASSERT_TRUE(journal.Write(rewritten, &error));
    EXPECT_EQ(journal.Entries().size(), 2);  // one entry per document
    EXPECT_TRUE(journal.Remove(plain));
    EXPECT_TRUE(journal.Remove(plain));  // none left is what was asked
    EXPECT_FALSE(journal.Holds(QStringLiteral("CD"), QStringLiteral("A"), 1));
    EXPECT_TRUE(QFile::exists(junk.fileName()));

    // A journal built without a database has no folder: writing fails and gives a reason.
    EXPECT_FALSE(StampJournal().Write(plain, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(StampJournal, AStampedXmlOnDiskIsToldFromOtherFiles)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray content;  // null: no file
        bool stamped;
    };
    // The sealed file has the issuer's seal but no TimbreFiscalDigital element, so it does not
    // count as stamped.
    const QList<Case> cases{
        {"none.xml", QByteArray(), false},
        {"stamped.xml",
         "<cfdi:Comprobante><cfdi:Complemento><tfd:TimbreFiscalDigital UUID=\"X\"/></cfdi:Complemento>"
         "</cfdi:Comprobante>",
         true},
        {"sealed.xml", "<cfdi:Comprobante Sello=\"abc\"/>", false},
        {"empty.xml", "", false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // A null array writes no file, while "" is empty but not null and leaves a file of zero
        // bytes. That keeps the missing and the empty file as separate cases.
        if (!c.content.isNull()) {
            // Leaving this block closes the file, so its content is on disk before the check reads
            // it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EXPECT_EQ(StampedXmlExists(path), c.stamped) << c.name;
    }
    // Something at that path that cannot be read might hold a stamp.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xml")));
    // A folder cannot be read as a file whatever rights the test runs with, and the answer leans
    // to true so that a possible stamp is not overwritten.
    EXPECT_TRUE(StampedXmlExists(dir.filePath(QStringLiteral("folder.xml"))));
}

}  // namespace
