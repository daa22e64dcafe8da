// Rows of further tables stored with a stamped document: they survive the journal with their
// types, go in the document's own transaction (a failing one stores nothing of the document),
// and a journal entry naming anything but a plain table and columns stores nothing.
#include "documents/StampJournal.h"
#include "documents/StampedStore.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "support/FreshCompanyDb.h"

#include <gtest/gtest.h>

namespace {

// A payment entry with one further row. The tests change single fields of it by index, so the
// order of its columns and rows matters to them.
JournalEntry Entry()
{
    JournalEntry e;
    e.kindName = QStringLiteral("Pago");
    e.origin = QStringLiteral("CD");
    e.series = QStringLiteral("P");
    e.folio = 3;
    e.uuid = QStringLiteral("6F1C2A6B-0D6E-4E5B-9A59-1D2B3C4D5E6F");
    e.xmlPath = QStringLiteral("/tmp/Pagos/P3_CD.xml");
    e.xmlText = QStringLiteral("<cfdi:Comprobante Total=\"0\"/>");
    e.columns = {{QStringLiteral("TIPODOCUMENTO"), QStringLiteral("PAG")}, {QStringLiteral("UUID"), e.uuid}};
    // The four values cover text, a 64-bit integer, a Decimal and an invalid QVariant that stands
    // for a database null.
    e.rows = {{QStringLiteral("pagosdocumentos"),
               {{QStringLiteral("UUID"), e.uuid},
                {QStringLiteral("PDRCONSEC"), QVariant::fromValue<qint64>(7)},
                {QStringLiteral("IMPPAGADO"), QVariant::fromValue(Decimal::fromString(u"123.45"))},
                {QStringLiteral("TIPOCAMBIODR"), QVariant()}}}};
    return e;
}

// JSON has no decimal type and no typed integers, so the journal has to keep the type beside the
// value.
TEST(JournalRows, ComeBackFromTheJournalWithTheirTypes)
{
    JournalEntry back;
    ASSERT_TRUE(JournalEntryFromJson(JournalEntryToJson(Entry()), &back));
    ASSERT_EQ(back.rows.size(), 1);
    EXPECT_EQ(back.rows[0].table, "pagosdocumentos");
    ASSERT_EQ(back.rows[0].columns.size(), 4);
    EXPECT_EQ(back.rows[0].columns[1].second.toLongLong(), 7);
    // The amount has to return as a Decimal; passing through a binary double could change its last
    // digits.
    EXPECT_EQ(back.rows[0].columns[2].second.value<Decimal>(), Decimal::fromString(u"123.45"));
    // A null must not come back as zero or empty text, which would be stored as a real value.
    EXPECT_FALSE(back.rows[0].columns[3].second.isValid());
    // Blanks the table name in the written JSON; one nameless table makes the whole entry
    // unreadable.
    const QByteArray noTable = JournalEntryToJson(Entry()).replace("\"pagosdocumentos\"", "\"\"");
    EXPECT_FALSE(JournalEntryFromJson(noTable, &back));
}

using JournalRowsStoreTest = FreshCompanyDb;

// Table and column names cannot be bound as SQL parameters and become part of the statement text,
// so only plain names may pass.
TEST_F(JournalRowsStoreTest, GoInTheDocumentsTransactionOrNotAtAll)
{
    struct Case {
        const char* name;
        const char* table;
        const char* column;
        bool stored;
    };
    const Case cases[] = {
        {"a plain table", "pagosdocumentos", "UUID", true},
        {"a table that does not exist", "noexiste", "UUID", false},
        {"a name that is no name", "pagosdocumentos; drop table clientes", "UUID", false},
        {"a column that is no name", "pagosdocumentos", "UUID) values (1); --", false},
    };
    // Counts the documents stored so far and also supplies the last UUID digit. The first case
    // uses 0; the three refused ones all use 1, which stays free because nothing of them is
    // stored.
    int documents = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalEntry e = Entry();
        e.uuid = QStringLiteral("6F1C2A6B-0D6E-4E5B-9A59-00000000000") + QString::number(documents);
        e.columns[1].second = e.uuid;
        e.rows[0].table = QString::fromLatin1(c.table);
        e.rows[0].columns[0] = {QString::fromLatin1(c.column), e.uuid};
        // Failures are expected here, so the data source must not show them as messages.
        db->SetShowErrors(false);
        QString error;
        EXPECT_EQ(StoreStampedRow(*db, e, &error), c.stored) << error.toStdString();
        documents += c.stored ? 1 : 0;
        // Both tables must agree after each case: a refused further row takes the document's own
        // row back with it.
        EXPECT_EQ(db->QueryValue("select count(*) from controlfacturas").toLongLong(), documents);
        EXPECT_EQ(db->QueryValue("select count(*) from pagosdocumentos").toLongLong(), documents);
        // The query still works only if the drop hidden in the table name was never run.
        EXPECT_EQ(db->QueryValue("select count(*) from clientes").isValid(), true);
    }
}

}  // namespace
