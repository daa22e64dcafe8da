// The series list of the capture windows.
#include "catalogs/CargaSeries.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/TComboBox.h"
#include "support/SmallCompanyDb.h"

#include <gtest/gtest.h>

// Checks that CargaSeries fills and enables a combo box with the series of one document kind, and
// that for a kind without series it returns false, shows a message and leaves the box alone.
TEST(CargaSeries, OffersTheSeriesOfTheKindOrSaysThereAreNone)
{
    ScriptedAnswerer answers;
    SmallCompanyDb company(R"sql(
        insert into seriesfolios values ('A', 1, 'Facturas', null);
        insert into seriesfolios values ('B', 1, 'Facturas', null);
        insert into seriesfolios values ('H', 1, 'Honorarios', null);
    )sql");
    TComboBox list;
    // Disabled first, so that the later checks can tell whether the call enabled it.
    list.setEnabled(false);
    EXPECT_FALSE(CargaSeries(company.db(), "Arrendamiento", &list));
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "Capture Previamente sus Series");
    EXPECT_EQ(answers.records[0].title, "Cuidado...");
    EXPECT_FALSE(list.isEnabled());

    EXPECT_TRUE(CargaSeries(company.db(), "Facturas", &list));
    // H belongs to Honorarios and is left out; the first series becomes the selected text.
    EXPECT_EQ(list.Items(), QStringList({"A", "B"}));
    EXPECT_EQ(list.Text(), "A");
    EXPECT_TRUE(list.isEnabled());

    // A kind without series leaves the list as it was.
    EXPECT_FALSE(CargaSeries(company.db(), "Pago", &list));
    EXPECT_EQ(list.Items(), QStringList({"A", "B"}));
}
