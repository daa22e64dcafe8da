// The duplicate series-and-folio check and the guard that the folio counter runs with it.
#include "documents/SerieFolioRegistrado.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "support/SmallCompanyDb.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Values are document type, origin, series, folio and status. Series A of CD holds 7, 8 and 12,
// leaving a gap from 9 to 11, and its 9 belongs to origin EX. Status P counts as stamped; the C of
// series B counts in direct mode only.
const char* kStored = R"sql(
insert into controlfacturas values ('FAC', 'CD', 'A', 7, 'P');
insert into controlfacturas values ('FAC', 'CD', 'A', 8, 'P');
insert into controlfacturas values ('FAC', 'CD', 'A', '12', 'P');
insert into controlfacturas values ('RHO', 'CD', 'B', 3, 'C');
insert into controlfacturas values ('FAC', 'CD', 'O''Brien', 5, 'P');
insert into controlfacturas values ('FAC', 'EX', 'A', 9, 'P');
insert into controlfacturas values ('FAC', 'CD', ' C ', 4, 'P');
insert into controlfacturas values ('FAC', 'CD', 'N', null, 'P');
)sql";

// The first free folio of a series from a folio on, in direct mode or counting stamped rows only.
struct FreeFolioCase {
    const char* series;
    // The search starts here and includes this folio, so a free one is returned as it is.
    qint64 from;
    // True counts rows of any status, false only stamped ones.
    bool direct;
    qint64 expected;
};

// The origin is fixed at CD, so rows of other origins must not block a folio. The failure text
// puts the series in brackets to make blanks visible.
void ExpectFreeFolios(DataSource& db, std::initializer_list<FreeFolioCase> cases)
{
    for (const FreeFolioCase& c : cases)
        EXPECT_EQ(FirstUnregisteredFolio(db, "CD", c.series, c.from, c.direct), c.expected)
            << "[" << c.series << "] from " << c.from << (c.direct ? " direct" : "");
}

class SerieFolioRegistradoTest : public ::testing::Test {
protected:
    // Declared before the database, so it is built first and destroyed last, and can record what
    // the data source reports in between.
    ScriptedAnswerer answers;
    SmallCompanyDb company{kStored};
};

TEST_F(SerieFolioRegistradoTest, CountsByOriginSeriesAndFolio)
{
    struct Case {
        const char *origin, *series, *folio, *mode;
        qint64 expected;
    };
    // Folios arrive as text and are compared as numbers, so " 7 " and "007" both find 7. The
    // series keeps its case: "a" does not find the rows of "A".
    const Case cases[] = {
        {"CD", "A", "7", "DIRECTO", 1},   {"CD", "A", "7", "", 1},  // stamped rows count in both modes
        {"CD", "A", "12", "DIRECTO", 1},                            // stored as digit text, compared as a number
        {"CD", "A", " 7 ", "DIRECTO", 1}, {"CD", "A", "007", "DIRECTO", 1},
        {"CD", "B", "3", "DIRECTO", 1},  // direct mode ignores the status
        {"CD", "B", "3", "", 0},         // otherwise only stamped rows count
        {"CD", "B", "3", "directo", 0},  // only the exact word selects direct mode
        {"CD", "B", "3", "DIRECTO ", 0},  {"CD", "O'Brien", "5", "DIRECTO", 1},
        {"CD", "A", "9", "DIRECTO", 0},                                    // another origin
        {"EX", "A", "9", "", 1},          {"CD", "C", "4", "DIRECTO", 1},  // series compared trimmed on both sides
        {"CD", " C", "4", "DIRECTO", 1},  {"CD", "a", "7", "DIRECTO", 0},
        {"CD", "Z", "1", "DIRECTO", 0},   {"CD", "Z", "1", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), c.origin, c.series, c.folio, c.mode), c.expected)
            << c.origin << " [" << c.series << "] [" << c.folio << "] [" << c.mode << "]";
    // Leaving the mode out works like an empty one: B-3 has status C, so it is not counted.
    EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "B", "3"), 0) << "mode absent";
    // A normal lookup reports nothing, not even for the series with a quote in it.
    EXPECT_TRUE(answers.records.isEmpty());
}

// When the answer cannot be known the result is 1, so a caller treats the folio as used instead of
// issuing it twice. Series Z has no rows, so a 1 here cannot come from a match.
TEST_F(SerieFolioRegistradoTest, ACheckThatCannotRunCountsAsRegistered)
{
    // Refused are an empty text, letters, zero, a negative, a number of ten digits and a fraction.
    for (const char* folio : {"", "abc", "0", "-3", "1234567890", "7.5"})
        EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "Z", folio, "DIRECTO"), 1) << folio;

    // Z-1 gave 0 while the table existed; without it the query fails and the same call gives 1.
    ASSERT_TRUE(company.db().Execute("drop table controlfacturas"));
    EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "Z", "1", "DIRECTO"), 1);
    EXPECT_FALSE(answers.records.isEmpty()) << "the data source reports the failed query";
}

TEST(SerieFolioRegistradoEmpty, EmptyTableYieldsZeroInBothModes)
{
    // A table without rows is a valid answer of 0, unlike a table that is not there.
    SmallCompanyDb empty;
    EXPECT_EQ(SERIEFOLIOREGISTRADO(empty.db(), "CD", "A", "1", "DIRECTO"), 0);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(empty.db(), "CD", "A", "1"), 0);
    EXPECT_EQ(FirstUnregisteredFolio(empty.db(), "CD", "A", 5, true), 5);
}

// From A-7 the search passes 7 and 8 and stops at 9, which only origin EX uses. From A-12 it gives
// 13, as the folio stored as text blocks too. B-3 is passed in direct mode and free otherwise.
TEST_F(SerieFolioRegistradoTest, FirstUnregisteredFolioSkipsUsedOnes)
{
    // A row without folio (series N) blocks nothing.
    ExpectFreeFolios(company.db(), {{"A", 1, true, 1},
                                    {"A", 7, true, 9},
                                    {"A", 8, true, 9},
                                    {"A", 9, true, 9},
                                    {"A", 12, true, 13},
                                    {"B", 3, true, 4},
                                    {"B", 3, false, 3},
                                    {"C", 4, true, 5},
                                    {"N", 1, true, 1}});
}

TEST_F(SerieFolioRegistradoTest, CaptureGuardAlsoHonoursMarkerFiles)
{
    const QString tmp = company.folder() + "/TMP";
    ASSERT_TRUE(QDir().mkpath(tmp));
    // The markers are empty files: their name alone reserves a folio for a series and origin.
    for (const char* name : {"A9_CD.tmp", "A10_CD.tmp", "B1_CD.tmp"}) {
        QFile marker(tmp + "/" + name);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    // Both the marker name and the message trim the series, so " A " and "A" share one marker.
    EXPECT_EQ(SerieFolioMarkerName(" A ", 125, "CD"), "A125_CD.tmp");
    EXPECT_EQ(SerieFolioTakenMessage(" A ", 125),
              "Documento A-125 ya registrado,\r\nRevise Series y Folios por asignar");
    // Rows hold 7 and 8 and markers hold 9 and 10, so the first folio free in both is 11.
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(7), 11);
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(1), 1);
    // Series B has no row with folio 1; its marker alone moves the result to 2.
    EXPECT_EQ(CaptureFolioGuard(company.db(), "B", tmp)(1), 2);
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", QString())(7), 9) << "no marker folder";

    // A failed read gives no folio at all, so a caller can tell it from a free one.
    ASSERT_TRUE(company.db().Execute("drop table controlfacturas"));
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(1), std::nullopt);
}

// On the company template, whose index holds the series trimmed and the folio as a number, a
// series stored with blanks around it (spaces, tabs, line breaks) and a folio stored as text are
// found as on a table without that index.
TEST(SerieFolioRegistradoTemplate, SeriesStoredWithBlanksAreFoundThroughTheIndex)
{
    ScriptedAnswerer answers;
    TestCompany company;
    ASSERT_TRUE(company.IsValid()) << qPrintable(company.Error());
    // Series, folio and status. Folios are bound as text, and a null pointer becomes an SQL NULL.
    // AA-5 is there to show that it does not block A-5.
    const char* rows[][3] = {{"A", "1", "P"},      {" A", "2", "P"}, {"A\t", "3", "C"},
                             {"\r\nA ", "4", "P"}, {"A", "6", "P"},  {" B ", "007", "P"},
                             {"B", "8", "P"},      {"AA", "5", "P"}, {"A", nullptr, "P"}};
    for (const auto& row : rows)
        ASSERT_TRUE(
            company.Exec(QStringLiteral("insert into controlfacturas (TIPODOCUMENTO, ORIGEN, ORISERIE, "
                                        "ORICONSEC, STATUS) values ('FAC', 'CD', ?, ?, ?)"),
                         {QString::fromLatin1(row[0]), row[1] ? QVariant(QString::fromLatin1(row[1])) : QVariant(),
                          QString::fromLatin1(row[2])}))
            << qPrintable(company.LastSqlError());
    // The checks take a DataSource, so the same file is opened again once the rows are in.
    std::unique_ptr<DataSource> db = DataSource::Open(company.DatabasePath());
    ASSERT_TRUE(db);
    // Without this index the test would only repeat what the small table already shows.
    ASSERT_FALSE(db->QueryValue(QStringLiteral("select sql from sqlite_master where name = 'controlfacturas_folio'"))
                     .toString()
                     .isEmpty());
    // Series A uses 1 to 4 in direct mode, whatever blanks surround it, so the answer is 5.
    // Counting stamped rows only, A-3 is free because its status is C. For B, "007" and 8 are
    // used, which leads from 7 to 9.
    ExpectFreeFolios(*db, {{"A", 1, true, 5},
                           {" A ", 1, true, 5},
                           {"A", 3, false, 3},
                           {"A", 5, true, 5},
                           {"A", 6, true, 7},
                           {"B", 7, true, 9},
                           {"B", 1, true, 1},
                           {"AA", 5, true, 6},
                           {"C", 4, true, 4}});
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "A", "4", "DIRECTO"), 1);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "A", "3", "DIRECTO"), 1);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "A", "3"), 0) << "not stamped";
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "CD", "B", "7"), 1) << "folio stored as text";
    EXPECT_EQ(SERIEFOLIOREGISTRADO(*db, "EX", "A", "1", "DIRECTO"), 0) << "another origin";
    EXPECT_TRUE(answers.records.isEmpty());
}

}  // namespace
