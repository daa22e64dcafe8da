// The bought-stamps count as stored and as typed.
#include "issuer/StampCount.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions of the stamps count from a database value and from typed text, and the
// subtraction behind the available count. A stored value that is no number reads as 0, whereas
// typed text that is no whole number in range is refused with an empty optional.
TEST(StampCount, StoredAndTypedCountsReadAsWholeNumbers)
{
    struct Stored {
        QVariant value;
        qint64 bought;
    };
    const Stored stored[] = {
        {QVariant(), 0},
        {QVariant(qint64(100)), 100},
        {QVariant(12.0), 12},
        {QVariant(QString()), 0},
        {QVariant(QStringLiteral(" 42 ")), 42},
        {QVariant(QStringLiteral("cien")), 0},
        {QVariant(qint64(9999999999)), 9999999999},
    };
    for (const Stored& s : stored)
        EXPECT_EQ(StampsBought(s.value), s.bought) << s.value.toString().toStdString();

    struct Typed {
        const char* text;
        std::optional<qint64> value;
    };
    // The typed limit lies at ten digits: 9999999999 passes and 10000000000 is refused. Both
    // exceed 32 bits, hence qint64.
    const Typed typed[] = {
        {"", 0},
        {"0", 0},
        {"0250", 250},
        {"9999999999", 9999999999},
        {"10000000000", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
    };
    for (const Typed& t : typed)
        EXPECT_EQ(BoughtFromText(QString::fromLatin1(t.text)), t.value) << t.text;

    // Using more than was bought gives a negative count, not zero: 100 - 130 = -30.
    EXPECT_EQ((StampCount{100, 130}).available(), -30);
}

}  // namespace
