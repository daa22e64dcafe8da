// The active signing pair, as the start-up and the certificate register read it.
#include "foundation/ActiveCertificate.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/MessageService.h"
#include "support/SmallCompanyDb.h"

#include <gtest/gtest.h>

namespace {

TEST(ActiveCertificate, IsTheFirstToExpireAndAFailedReadIsNoAnswer)
{
    ScriptedAnswerer answers;
    // The blank-flag row expires soonest, at 45500, so sorting by expiry alone would wrongly give
    // off.cer. The row for 47000 goes in before the one for 46000, so taking the first active row
    // would fail as well.
    SmallCompanyDb company(R"sql(
        insert into certificados values ('/c/late.cer', '/c/late.key', 45000, 47000, 'S', '1');
        insert into certificados values ('/c/early.cer', '/c/early.key', 45000, 46000, 'S', '2');
        insert into certificados values ('/c/off.cer', '/c/off.key', 45000, 45500, '', '3');
    )sql");
    auto pair = ReadActiveCertificate(company.db());
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->certificate, "/c/early.cer");
    EXPECT_EQ(pair->key, "/c/early.key");
    EXPECT_EQ(pair->validTo, QDate(2025, 12, 9)) << "day 46000";
    EXPECT_EQ(CountActiveCertificates(company.db()), 2);

    // With no row flagged the read still succeeds and gives a pair whose IsNone() is true, which
    // callers must tell apart from a failed read.
    ASSERT_TRUE(company.db().Execute("update certificados set activo = null"));
    pair = ReadActiveCertificate(company.db());
    ASSERT_TRUE(pair);
    EXPECT_TRUE(pair->IsNone());

    // Without the table the query itself fails, and the result tests false instead of holding an
    // empty pair.
    ASSERT_TRUE(company.db().Execute("drop table certificados"));
    EXPECT_FALSE(ReadActiveCertificate(company.db()));
    EXPECT_FALSE(CountActiveCertificates(company.db()));
}

}  // namespace
