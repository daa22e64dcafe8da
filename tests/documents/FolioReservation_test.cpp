// A folio reserved as the capture windows reserve it, on a fresh company from the template:
// marker files and stored documents refuse a folio, the counter moves only on a reservation.
#include "documents/SerieFolioRegistrado.h"

#include "catalogs/FolioCounter.h"
#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Outcome = FolioCounter::Reservation::Outcome;

class FolioReservationTest : public ::testing::Test {
protected:
    // Enters the company's folder before any reservation, because the guard is given the relative
    // path .\TMP, and creates that folder so a test can put markers in it.
    void SetUp() override
    {
        ASSERT_TRUE(company.IsValid()) << company.Error().toStdString();
        ASSERT_TRUE(company.FillDemoIssuer()) << company.LastSqlError().toStdString();
        company.EnterWorkDir();
        db = DataSource::Open(company.DatabasePath());
        ASSERT_TRUE(db);
        ASSERT_TRUE(QDir().mkpath(company.Path("TMP")));
    }
    // A document stored as the capture windows store it: the folio as digit text.
    void Store(const char* type, const char* series, const char* folio, const char* status = "P")
    {
        // The folio is bound as text while the counter is a number, so the guard has to match "2"
        // with 2.
        ASSERT_TRUE(company.Exec("insert into controlfacturas (tipodocumento, origen, oriserie, oriconsec, status)"
                                 " values (?, 'CD', ?, ?, ?)",
                                 {type, series, QString::fromLatin1(folio), status}));
    }
    // Reads a single value, which suits a series with one row; the test with two rows for series A
    // counts them instead.
    qint64 Counter(const char* series)
    {
        return company.Value("select foliosiguiente from seriesfolios where serie = ?", {series}).toLongLong();
    }
    FolioCounter::Reservation Reserve(const char* series, qint64 folio)
    {
        // The guard is built anew for each call over the same database and marker folder.
        return FolioCounter::Reserve(*db, series, folio, CaptureFolioGuard(*db, series, ".\\TMP"));
    }

    // Members are destroyed in reverse order, so the database closes before the company that owns
    // its file goes away.
    ScriptedAnswerer answers;
    TestCompany company;
    std::unique_ptr<DataSource> db;
};

TEST_F(FolioReservationTest, StoredDocumentsAndMarkersRefuseAFolio)
{
    ASSERT_EQ(FolioCounter::SeriesOfKind(*db, "Facturas"), QStringList({"A"}));
    // Proposing does not use up the folio: the reservation of 1 on the next line still succeeds.
    EXPECT_EQ(FolioCounter::Propose(*db, "A", CaptureFolioGuard(*db, "A", ".\\TMP")), 1);
    EXPECT_EQ(Reserve("A", 1).outcome, Outcome::Reserved);
    EXPECT_EQ(Counter("A"), 2);

    Store("FAC", "A", "2", "C");  // any status counts for the capture windows
    // The marker is an empty file, so its name alone is enough to refuse folio 3.
    QFile marker(company.Path("TMP/A3_CD.tmp"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    const auto taken = Reserve("A", 2);
    EXPECT_EQ(taken.outcome, Outcome::Taken);
    EXPECT_EQ(taken.proposal, 4) << "past the stored folio and the marker";
    EXPECT_EQ(Counter("A"), 2) << "a refused folio leaves the counter";
    EXPECT_EQ(Reserve("A", 3).outcome, Outcome::Taken);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "A", "2", "DIRECTO"), 1);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "A", "2"), 0) << "the re-seal action counts only stamped rows";

    // A folio may jump ahead of the counter: 41 is free though the counter stands at 2, and the
    // counter becomes 42.
    EXPECT_EQ(Reserve("A", 41).outcome, Outcome::Reserved);
    EXPECT_EQ(Counter("A"), 42) << "set to the folio used plus one";
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(FolioReservationTest, KindsThatShareASeriesShareItsFolios)
{
    // Series A now has two rows with different counters. Reserving 126 must bring both to 127, or
    // the other kind would go on from an older number.
    ASSERT_TRUE(
        company.Exec("insert into seriesfolios (serie, foliosiguiente, documento) values ('A', 7, 'Honorarios')"));
    // The stored document has a different type from the one in the other test, yet it refuses
    // folio 125, as the series decides and not the type.
    Store("RHO", "A", "125");
    EXPECT_EQ(Reserve("A", 125).outcome, Outcome::Taken);
    EXPECT_EQ(Reserve("A", 126).outcome, Outcome::Reserved);
    EXPECT_EQ(
        company.Value("select count(*) from seriesfolios where serie = 'A' and foliosiguiente = 127").toLongLong(), 2);
}

}  // namespace
