// The counter protocol: series offered per kind, folio proposed, reservation of a folio.
#include "catalogs/FolioCounter.h"

#include "platform/kit/MessageService.h"
#include "support/SmallCompanyDb.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

namespace {

// Exercises the folio counter against a small seriesfolios table: listing series, proposing the
// next folio, advancing the counter and reserving a folio under a transaction. The rows cover the
// awkward counters: null, zero, a number stored as text, a text that is no number, one past the
// nine-digit range, and a series stored with blanks around it. Series A has two rows of different
// kinds, which shows whether an operation touches one row or the whole series. UsedFolios stands
// in for the documents already issued, and CounterOf reads the counters back.
const char* kSeries = R"sql(
insert into seriesfolios values ('A', 100, 'Facturas', 'S');
insert into seriesfolios values ('A', 5, 'Honorarios', 'N');
insert into seriesfolios values ('B', null, 'Facturas', 'N');
insert into seriesfolios values ('C', 0, 'Notas de Crédito', null);
insert into seriesfolios values (' D ', 8, 'Facturas', null);
insert into seriesfolios values ('E', '17', 'Pago', null);
insert into seriesfolios values ('F', 'x', 'Pago', null);
insert into seriesfolios values ('G', 1000000000, 'Pago', null);
)sql";

// Matches the stored series exactly, so D must be asked for as " D ". A null counter reads as 0,
// which is how the tests see that B was left untouched.
qint64 CounterOf(DataSource& db, const char* series, const char* kind)
{
    return db
        .QueryValue("select foliosiguiente from seriesfolios where serie = ? and documento = ?",
                    {QString::fromUtf8(series), QString::fromUtf8(kind)})
        .toLongLong();
}

// A guard over a fixed set of used folios, which also notes whether it ran inside a transaction.
struct UsedFolios {
    std::set<qint64> used;
    bool failing = false;
    bool ranInTransaction = false;
    DataSource* db = nullptr;

    // The returned function keeps a pointer to this object, so changes to used or failing also
    // affect guards already handed out, and the object must outlive them.
    FirstFreeFolio guard()
    {
        return [this](qint64 from) -> std::optional<qint64> {
            // SQLite turns autocommit off while a transaction is open, so 0 means the guard was
            // called inside one.
            ranInTransaction = sqlite3_get_autocommit(db->Handle()) == 0;
            // An empty result means the check could not be made, which is different from finding a
            // free folio.
            if (failing)
                return std::nullopt;
            // With 100, 101 and 103 used, a start at 100 gives 102; a free start is returned
            // unchanged.
            while (used.count(from))
                ++from;
            return from;
        };
    }
};

class FolioCounterTest : public ::testing::Test {
protected:
    void SetUp() override { folios.db = &company.db(); }
    ScriptedAnswerer answers;
    SmallCompanyDb company{kSeries};
    UsedFolios folios;
};

TEST_F(FolioCounterTest, OffersTheSeriesOfAKindInTableOrder)
{
    // D is stored as " D " and offered without its blanks.
    EXPECT_EQ(FolioCounter::SeriesOfKind(company.db(), "Facturas"), QStringList({"A", "B", "D"}));
    EXPECT_EQ(FolioCounter::SeriesOfKind(company.db(), "Honorarios"), QStringList({"A"}));
    EXPECT_EQ(FolioCounter::SeriesOfKind(company.db(), "Notas de Crédito"), QStringList({"C"}));
    EXPECT_TRUE(FolioCounter::SeriesOfKind(company.db(), "Arrendamiento").isEmpty());
    EXPECT_TRUE(FolioCounter::SeriesOfKind(company.db(), "facturas").isEmpty());
    // The documents a multi-document payment pays: no payments, no notes.
    EXPECT_EQ(FolioCounter::SeriesOfPaidDocuments(company.db()), QStringList({"D", "A", "A", "B"}));
}

TEST_F(FolioCounterTest, ProposesTheStoredNextFolioOfTheFirstRow)
{
    struct Case {
        const char* series;
        qint64 expected;
    };
    // A gives 100 from its first row, not 5 from the Honorarios row, and E reads its text '17' as
    // 17. A null, zero or non-numeric counter, an unknown series and an empty one all start at 1.
    const Case cases[] = {
        {"A", 100}, {" A ", 100}, {"B", 1}, {"C", 1}, {"D", 8}, {"E", 17}, {"F", 1}, {"X", 1}, {"", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolioCounter::StoredNext(company.db(), c.series), c.expected) << c.series;
        EXPECT_EQ(FolioCounter::Propose(company.db(), c.series), c.expected) << c.series;
    }
    // A counter past the last nine-digit folio proposes none.
    EXPECT_EQ(FolioCounter::Propose(company.db(), "G"), 0);
    EXPECT_EQ(FolioCounter::Propose(company.db(), "G", folios.guard()), 0);
    folios.used = {100, 101, 103};
    EXPECT_EQ(FolioCounter::Propose(company.db(), "A", folios.guard()), 102) << "skips used folios";
    folios.failing = true;
    EXPECT_EQ(FolioCounter::Propose(company.db(), "A", folios.guard()), 0);
}

TEST_F(FolioCounterTest, AdvanceSetsFolioPlusOneInEveryRowOfTheSeries)
{
    // The counter goes from 100 down to 42, so Advance does not protect against moving backwards;
    // the Honorarios row goes from 5 to the same value.
    ASSERT_TRUE(FolioCounter::Advance(company.db(), "A", 41));
    EXPECT_EQ(CounterOf(company.db(), "A", "Facturas"), 42) << "set, not incremented";
    EXPECT_EQ(CounterOf(company.db(), "A", "Honorarios"), 42);
    EXPECT_EQ(CounterOf(company.db(), "B", "Facturas"), 0);
    // The argument and the stored name carry different blanks and still match.
    ASSERT_TRUE(FolioCounter::Advance(company.db(), "D ", 8));
    EXPECT_EQ(CounterOf(company.db(), " D ", "Facturas"), 9) << "stored blanks do not hide a series";
    // The column accepts text as well, as rows E and F show, so the stored type is checked too.
    EXPECT_EQ(company.db().QueryValue("select typeof(foliosiguiente) from seriesfolios where serie = 'A'").toString(),
              "integer");
}

TEST_F(FolioCounterTest, ReserveAdvancesAFreeFolioInsideOneTransaction)
{
    // Folio 41 is below the counter's 100 but unused, and that is enough to reserve it.
    const auto r = FolioCounter::Reserve(company.db(), "A", 41, folios.guard());
    EXPECT_EQ(r.outcome, FolioCounter::Reservation::Outcome::Reserved);
    EXPECT_TRUE(folios.ranInTransaction);
    EXPECT_EQ(CounterOf(company.db(), "A", "Honorarios"), 42);
    EXPECT_EQ(sqlite3_get_autocommit(company.db().Handle()), 1) << "committed";

    // Retrying the same folio sets the same value again.
    EXPECT_EQ(FolioCounter::Reserve(company.db(), "A", 41, folios.guard()).outcome,
              FolioCounter::Reservation::Outcome::Reserved);
    // Still 42 and not 43, so a repeated reservation skips no folio.
    EXPECT_EQ(CounterOf(company.db(), "A", "Facturas"), 42);
}

TEST_F(FolioCounterTest, ATakenFolioLeavesTheCounterAndProposesAFreeOne)
{
    folios.used = {41, 100, 101};
    // The guard moves 41 on to 42, so 41 is taken. The proposal does not continue from there: it
    // starts at the stored counter, 100, and passes 100 and 101 to reach 102.
    auto r = FolioCounter::Reserve(company.db(), "A", 41, folios.guard());
    EXPECT_EQ(r.outcome, FolioCounter::Reservation::Outcome::Taken);
    EXPECT_EQ(r.proposal, 102);
    EXPECT_EQ(CounterOf(company.db(), "A", "Facturas"), 100);

    // The counter itself points at the taken folio: the proposal is never that folio again.
    folios.used = {100};
    r = FolioCounter::Reserve(company.db(), "A", 100, folios.guard());
    EXPECT_EQ(r.outcome, FolioCounter::Reservation::Outcome::Taken);
    EXPECT_EQ(r.proposal, 101);

    folios.failing = true;
    // Folio 7 is not in the used set; it is refused only because the guard gave no answer, and for
    // the same reason there is no proposal.
    r = FolioCounter::Reserve(company.db(), "A", 7, folios.guard());
    EXPECT_EQ(r.outcome, FolioCounter::Reservation::Outcome::Taken) << "a guard that cannot run refuses";
    EXPECT_EQ(r.proposal, 0);
    EXPECT_EQ(CounterOf(company.db(), "A", "Facturas"), 100);
    EXPECT_EQ(sqlite3_get_autocommit(company.db().Handle()), 1) << "rolled back";
}

TEST_F(FolioCounterTest, NoReservationWithoutTheWriteLockOrForANonFolio)
{
    // Values outside 1 to kMaxFolio end as Failed rather than Taken; the upper limit itself can
    // still be reserved, as checked next.
    for (qint64 folio : {qint64(0), qint64(-1), kMaxFolio + 1})
        EXPECT_EQ(FolioCounter::Reserve(company.db(), "A", folio, folios.guard()).outcome,
                  FolioCounter::Reservation::Outcome::Failed)
            << folio;
    EXPECT_EQ(FolioCounter::Reserve(company.db(), "A", kMaxFolio, folios.guard()).outcome,
              FolioCounter::Reservation::Outcome::Reserved);

    // Another workstation holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(company.path().toUtf8().constData(), &other), SQLITE_OK);
    // "begin immediate" takes SQLite's write lock at once, without waiting for a first write, so
    // the reservation meets a locked database.
    ASSERT_EQ(sqlite3_exec(other, "begin immediate", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto r = FolioCounter::Reserve(company.db(), "B", 5, folios.guard());
    // The lock is released before the checks, so a failing one cannot leave the second connection
    // open.
    sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.outcome, FolioCounter::Reservation::Outcome::Failed);
    // B's counter is still null and reads as 0; a reservation of 5 would have left 6.
    EXPECT_EQ(CounterOf(company.db(), "B", "Facturas"), 0);
}

TEST(FolioText, OnlyOneToNineDigitsAreAFolio)
{
    struct Case {
        const char* text;
        std::optional<qint64> expected;
    };
    // Surrounding blanks and leading zeros are accepted, so "007" is 7. Signs, separators and
    // decimals are not, and the twenty-digit text, too large for a qint64, must be refused rather
    // than wrap around.
    const Case cases[] = {
        {"1", 1},
        {" 125 ", 125},
        {"007", 7},
        {"999999999", 999999999},
        {"0", std::nullopt},
        {"1000000000", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"-5", std::nullopt},
        {"1,000", std::nullopt},
        {"4.0", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FolioFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(FolioText(125), "125");
}

}  // namespace
