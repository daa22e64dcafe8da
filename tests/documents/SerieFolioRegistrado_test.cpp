// The duplicate series-and-folio check and the guard that the folio counter runs with it.
#include "documents/SerieFolioRegistrado.h"

#include "platform/kit/MessageService.h"
#include "support/SmallCompanyDb.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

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

class SerieFolioRegistradoTest : public ::testing::Test {
protected:
    ScriptedAnswerer answers;
    SmallCompanyDb company{kStored};
};

TEST_F(SerieFolioRegistradoTest, CountsByOriginSeriesAndFolio)
{
    struct Case {
        const char *origin, *series, *folio, *mode;
        qint64 expected;
    };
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
    EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "B", "3"), 0) << "mode absent";
    EXPECT_TRUE(answers.records.isEmpty());
}

TEST_F(SerieFolioRegistradoTest, ACheckThatCannotRunCountsAsRegistered)
{
    for (const char* folio : {"", "abc", "0", "-3", "1234567890", "7.5"})
        EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "Z", folio, "DIRECTO"), 1) << folio;

    ASSERT_TRUE(company.db().Execute("drop table controlfacturas"));
    EXPECT_EQ(SERIEFOLIOREGISTRADO(company.db(), "CD", "Z", "1", "DIRECTO"), 1);
    EXPECT_FALSE(answers.records.isEmpty()) << "the data source reports the failed query";
}

TEST(SerieFolioRegistradoEmpty, EmptyTableYieldsZeroInBothModes)
{
    SmallCompanyDb empty;
    EXPECT_EQ(SERIEFOLIOREGISTRADO(empty.db(), "CD", "A", "1", "DIRECTO"), 0);
    EXPECT_EQ(SERIEFOLIOREGISTRADO(empty.db(), "CD", "A", "1"), 0);
    EXPECT_EQ(FirstUnregisteredFolio(empty.db(), "CD", "A", 5, true), 5);
}

TEST_F(SerieFolioRegistradoTest, FirstUnregisteredFolioSkipsUsedOnes)
{
    struct Case {
        const char* series;
        qint64 from;
        bool direct;
        qint64 expected;
    };
    const Case cases[] = {
        {"A", 1, true, 1}, {"A", 7, true, 9},  {"A", 8, true, 9}, {"A", 9, true, 9}, {"A", 12, true, 13},
        {"B", 3, true, 4}, {"B", 3, false, 3}, {"C", 4, true, 5}, {"N", 1, true, 1},  // a row without folio blocks
                                                                                      // nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstUnregisteredFolio(company.db(), "CD", c.series, c.from, c.direct), c.expected)
            << c.series << " from " << c.from;
}

TEST_F(SerieFolioRegistradoTest, CaptureGuardAlsoHonoursMarkerFiles)
{
    const QString tmp = company.folder() + "/TMP";
    ASSERT_TRUE(QDir().mkpath(tmp));
    for (const char* name : {"A9_CD.tmp", "A10_CD.tmp", "B1_CD.tmp"}) {
        QFile marker(tmp + "/" + name);
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(SerieFolioMarkerName(" A ", 125, "CD"), "A125_CD.tmp");
    EXPECT_EQ(SerieFolioTakenMessage(" A ", 125),
              "Documento A-125 ya registrado,\r\nRevise Series y Folios por asignar");
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(7), 11);
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(1), 1);
    EXPECT_EQ(CaptureFolioGuard(company.db(), "B", tmp)(1), 2);
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", QString())(7), 9) << "no marker folder";

    ASSERT_TRUE(company.db().Execute("drop table controlfacturas"));
    EXPECT_EQ(CaptureFolioGuard(company.db(), "A", tmp)(1), std::nullopt);
}

}  // namespace
