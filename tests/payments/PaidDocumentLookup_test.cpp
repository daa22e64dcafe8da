// The look-up of a paid document and its earlier payments from the stored rows: which document
// is found, and the balance and part number its payments leave, single-document receipts and
// rows of several-document receipts alike, a cancelled receipt counting for nothing.
#include "payments/PaidDocumentLookup.h"

#include "support/FreshCompanyDb.h"

#include <gtest/gtest.h>

namespace {

// Fixture that writes documents and receipts straight into the tables, without stamping anything.
// The tests then check what Find works out from them: the total less the payments in force, and
// the part after the highest one in force.
class PaidDocumentLookupTest : public FreshCompanyDb {
protected:
    // Customer, currency and exchange rate are the same for each document, which is why the first
    // test can check them with constants. `status` tells a document in force from a cancelled one;
    // STATUS is 'P' either way.
    void Document(const char* type, const char* series, qint64 folio, const char* uuid, const char* status, int total,
                  const char* method = "PPD Pago en parcialidades o diferido")
    {
        ASSERT_TRUE(
            db->Execute("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, "
                        "STATUS_DOCUMENTO, UUID, METPAG, CLIENTE_NOMBRE, CLIENTE_RFC, MONEDA, TIPO_CAMBIO, IMPORTE) "
                        "values (?, 'CD', ?, ?, 'P', ?, ?, ?, 'COMERCIAL DOS', 'CDO010101AB1', 'USD', 19.5, ?)",
                        {type, series, folio, status, uuid, method, total}));
    }
    // A receipt of one document: `amount` against series-folio, part `part`.
    void Receipt(const char* uuid, const char* paidSeries, qint64 paidFolio, int part, const char* amount,
                 const char* status = "VIGENTE")
    {
        // The receipt's own row names the document it pays, in PDRSERIE and PDRCONSEC. `part`
        // serves as the receipt's folio as well as its part number.
        ASSERT_TRUE(db->Execute("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, "
                                "STATUS_DOCUMENTO, UUID, IMPORTE, NUMPAG, PDRSERIE, PDRCONSEC) values "
                                "('PAG', 'CD', 'P', ?, 'P', ?, ?, ?, ?, ?, ?)",
                                {part, status, uuid, amount, part, paidSeries, paidFolio}));
    }
};

TEST_F(PaidDocumentLookupTest, BalanceAndPartFollowTheEarlierPayments)
{
    // Needed before the rows of the several-document receipts can be inserted below.
    ASSERT_TRUE(PaidDocumentLookup::EnsurePaidDocumentsTable(*db));
    ASSERT_TRUE(PaidDocumentLookup::EnsurePaidDocumentsTable(*db)) << "a second time changes nothing";
    Document("FAC", "A", 1, "AAAAAAAA-0000-0000-0000-000000000001", "VIGENTE", 500);
    Document("FAC", "A", 2, "AAAAAAAA-0000-0000-0000-000000000002", "VIGENTE", 500);
    Document("FAC", "A", 3, "AAAAAAAA-0000-0000-0000-000000000003", "VIGENTE", 500);
    // Nine digits, so that a look-up of the first eight can show that folios are compared whole.
    Document("RHO", "H", 123456789, "AAAAAAAA-0000-0000-0000-000000000004", "VIGENTE", 800);
    Document("FAC", "A", 4, "AAAAAAAA-0000-0000-0000-000000000005", "CANCELADO", 500);
    // two payments of 100.00. A-2: parts 1 and 3, part 2 cancelled. H-123456789: one part
    // in a receipt of several documents, another such receipt cancelled.
    Receipt("BBBBBBBB-0000-0000-0000-000000000001", "A", 1, 1, "100");
    Receipt("BBBBBBBB-0000-0000-0000-000000000002", "A", 1, 2, "100");
    Receipt("BBBBBBBB-0000-0000-0000-000000000003", "A", 2, 1, "50");
    Receipt("BBBBBBBB-0000-0000-0000-000000000004", "A", 2, 2, "70", "CANCELADO");
    Receipt("BBBBBBBB-0000-0000-0000-000000000005", "A", 2, 3, "30.25");
    // Two receipts with the same series and folio, told apart by their UUID. The one ending in 1
    // is in force, the other cancelled. Neither names a paid document in its own row; the rows in
    // pagosdocumentos do that.
    for (const char* uuid : {"CCCCCCCC-0000-0000-0000-000000000001", "CCCCCCCC-0000-0000-0000-000000000002"})
        ASSERT_TRUE(db->Execute("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, "
                                "STATUS_DOCUMENTO, UUID, IMPORTE) values ('PAG', 'CD', 'M', 1, 'P', ?, ?, 900)",
                                {QString::fromLatin1(uuid).endsWith('1') ? "VIGENTE" : "CANCELADO", uuid}));
    // Each row belongs to the receipt with its UUID, so the 200 falls away with the cancelled
    // receipt. That leaves 800 - 300 = 500 and part 2 as the next one.
    ASSERT_TRUE(db->Execute("insert into pagosdocumentos (UUID, PDRSERIE, PDRCONSEC, NUMPAG, IMPPAGADO) values "
                            "('CCCCCCCC-0000-0000-0000-000000000001', 'H', 123456789, 1, 300), "
                            "('CCCCCCCC-0000-0000-0000-000000000002', 'H', 123456789, 2, 200)"));

    // For a document that is not found, `uuid`, `balance` and `part` are not looked at.
    struct Case {
        const char* name;
        const char* kind;
        const char* series;
        const char* folio;
        bool found;
        const char* uuid;
        const char* balance;
        int part;
    };
    // A-1: 500 - 100 - 100 = 300, parts 1 and 2 are taken, so 3 is next. A-2: 500 - 50 - 30.25 =
    // 419.75, and the next part is 4, after the highest part in force, where counting the two
    // payments in force would give 3. Blanks around series and folio are ignored, and an empty
    // kind matches a fee receipt too.
    const Case cases[] = {
        {"two earlier payments", "Facturas", "A", "1", true, "AAAAAAAA-0000-0000-0000-000000000001", "300", 3},
        {"a cancelled payment counts for nothing", "Facturas", "A", "2", true, "AAAAAAAA-0000-0000-0000-000000000002",
         "419.75", 4},
        {"no payment yet", "Facturas", " A ", " 3 ", true, "AAAAAAAA-0000-0000-0000-000000000003", "500", 1},
        {"a part in a receipt of several", "Honorarios", "H", "123456789", true, "AAAAAAAA-0000-0000-0000-000000000004",
         "500", 2},
        {"any paid kind", "", "H", "123456789", true, "AAAAAAAA-0000-0000-0000-000000000004", "500", 2},
        {"a folio of nine digits is not cut", "Honorarios", "H", "12345678", false, "", "0", 0},
        {"cancelled document", "Facturas", "A", "4", false, "", "0", 0},
        {"another kind", "Arrendamiento", "A", "1", false, "", "0", 0},
        {"a kind no payment pays", "Pago", "P", "1", false, "", "0", 0},
        {"no folio", "Facturas", "A", "X", false, "", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaidDocumentLookup::Result r = PaidDocumentLookup(*db).Find(
            QString::fromUtf8(c.kind), QString::fromUtf8(c.series), QString::fromUtf8(c.folio));
        // Finding nothing is an answer and not a failure, even for a folio that is no number;
        // `failed` is kept for stored data that cannot be read.
        EXPECT_FALSE(r.failed);
        ASSERT_EQ(r.state.has_value(), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(r.state->document.uuid, QString::fromLatin1(c.uuid));
        // Compared as decimals, so cents such as those in 419.75 must match exactly.
        EXPECT_EQ(r.state->Balance(), Decimal::fromString(QString::fromLatin1(c.balance)));
        EXPECT_EQ(r.state->NextPart(), c.part);
        EXPECT_EQ(r.state->document.currency, "USD");
        EXPECT_EQ(r.state->document.exchangeRate, Decimal::fromString(u"19.5"));
        EXPECT_EQ(r.state->document.customerRfc, "CDO010101AB1");
    }
}

// A stored part number is read whole: one beyond the range refuses the look-up with a message
// instead of wrapping (2147483647 + 1) or being cut (4294967297 read as 1); a receipt whose status
// is "CANCELADO " with a blank, or in small letters, is cancelled as everywhere else.
TEST_F(PaidDocumentLookupTest, StoredPartsAreReadWholeAndCancelledIsOneRule)
{
    // `part` is a QVariant because the cases store 64-bit numbers, a real and a text in the same
    // column. `nextPart` counts only where the look-up succeeds.
    struct Case {
        const char* name;
        QVariant part;
        const char* status;
        bool failed;
        int nextPart;
    };
    // 999 gives 1000. 2147483647 is the largest 32-bit int, so it has no next part. 4294967297 is
    // 2^32 + 1, whose low 32 bits are 1. 7.0 is a whole number and reads as 7, so 8 follows. In
    // the last two cases the only receipt is cancelled, so the next part is 1 again and not 6.
    const Case cases[] = {
        {"the last part there can be", 999, "VIGENTE", false, 1000},
        {"a part that overflows an int", QVariant::fromValue<qint64>(2147483647), "VIGENTE", true, 0},
        {"a part that an int would cut to 1", QVariant::fromValue<qint64>(4294967297LL), "VIGENTE", true, 0},
        {"a negative part", -1, "VIGENTE", true, 0},
        {"a part that is no number", QStringLiteral("dos"), "VIGENTE", true, 0},
        {"a whole real", 7.0, "VIGENTE", false, 8},
        {"a cancelled receipt with a trailing blank", 5, "CANCELADO ", false, 1},
        {"a cancelled receipt in small letters", 5, " cancelado", false, 1},
    };
    qint64 folio = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a document of its own, so the receipts of earlier cases do not enter its
        // part number.
        ++folio;
        // The folio is padded to twelve digits: folio 3 ends in 000000000003.
        const QString uuid = QStringLiteral("AAAAAAAA-0000-0000-0001-%1").arg(folio, 12, 10, QLatin1Char('0'));
        Document("FAC", "N", folio, uuid.toLatin1().constData(), "VIGENTE", 500);
        // The receipt's UUID is the document's with a P added, so the two rows never share one.
        ASSERT_TRUE(db->Execute("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, ORICONSEC, STATUS, "
                                "STATUS_DOCUMENTO, UUID, IMPORTE, NUMPAG, PDRSERIE, PDRCONSEC) values "
                                "('PAG', 'CD', 'P', ?, 'P', ?, ?, 10, ?, 'N', ?)",
                                {folio, c.status, uuid + QStringLiteral("P"), c.part, folio}));
        const PaidDocumentLookup::Result found =
            PaidDocumentLookup(*db).Find(QString(), QStringLiteral("N"), QString::number(folio));
        EXPECT_EQ(found.failed, c.failed);
        if (c.failed) {
            // The message must name the part number as the trouble, not just report that something
            // failed.
            EXPECT_TRUE(found.problem.contains(QLatin1String("parcialidad"))) << found.problem.toStdString();
            continue;
        }
        // Stops here when no document was found, as the next line reads through the optional.
        ASSERT_TRUE(found.state);
        EXPECT_EQ(found.state->NextPart(), c.nextPart);
    }
}

TEST_F(PaidDocumentLookupTest, AnOlderDatabaseWithoutTheTableStillAnswers)
{
    Document("FAC", "A", 1, "AAAAAAAA-0000-0000-0000-000000000001", "VIGENTE", 500);
    Receipt("BBBBBBBB-0000-0000-0000-000000000001", "A", 1, 1, "100");
    // Payments of single-document receipts stand in controlfacturas, so they can still be counted:
    // 500 - 100 = 400. The missing table must not raise a message either.
    ASSERT_TRUE(db->Execute("drop table if exists pagosdocumentos"));
    const PaidDocumentLookup::Result r = PaidDocumentLookup(*db).Find(QStringLiteral("Facturas"), "A", "1");
    ASSERT_TRUE(r.state);
    EXPECT_EQ(r.state->Balance(), Decimal(400));
    EXPECT_TRUE(answers.records.isEmpty()) << answers.texts().join("|").toStdString();
    // A read that cannot run tells nothing: the payment is not computed on a guess.
    ASSERT_TRUE(db->Execute("alter table controlfacturas rename to otra"));
    // The next read is meant to fail, so the database's own error message is turned off for it.
    db->SetShowErrors(false);
    const PaidDocumentLookup::Result broken = PaidDocumentLookup(*db).Find(QStringLiteral("Facturas"), "A", "1");
    // This is what sets a broken read apart from a document that is not there: both leave `state`
    // empty, but only this one sets `failed`.
    EXPECT_TRUE(broken.failed);
    EXPECT_FALSE(broken.state);
}

TEST_F(PaidDocumentLookupTest, TheCustomersBankAndTheStoredDocumentOfAUuid)
{
    ASSERT_TRUE(
        db->Execute("insert into clientes (EQUIVALENCIA, NOMBRE, RFC, BANCO, CTABANCO, RFCBANCO) values "
                    "('C2', 'COMERCIAL DOS', 'CDO010101AB1', 'BANCO UNO', '012180001234567891', 'BBA830831LJ2')"));
    // Stored in small letters and cancelled, while the look-up below asks in capitals with blanks
    // around it. SeriesFolioOf must match all the same, and unlike Find it also returns a
    // cancelled document.
    Document("FAC", "A", 7, "aaaaaaaa-0000-0000-0000-000000000007", "CANCELADO", 500);
    const PaidDocumentLookup lookup(*db);
    // The bank is looked up by the customer's name, not by the key 'C2'; an unknown name gives an
    // empty optional.
    const std::optional<CustomerBank> bank = lookup.BankOf(QStringLiteral("COMERCIAL DOS"));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->bank, "BANCO UNO");
    EXPECT_EQ(bank->account, "012180001234567891");
    EXPECT_EQ(bank->rfc, "BBA830831LJ2");
    EXPECT_FALSE(lookup.BankOf(QStringLiteral("NADIE")));
    const auto found = lookup.SeriesFolioOf(QStringLiteral(" AAAAAAAA-0000-0000-0000-000000000007 "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->first, "A");
    EXPECT_EQ(found->second, 7);
    EXPECT_FALSE(lookup.SeriesFolioOf(QStringLiteral("AAAAAAAA-0000-0000-0000-000000000008")));
}

}  // namespace
