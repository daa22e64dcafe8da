/*
 * Checks how report values become text: a value and a picture go into Format, and the result is
 * compared character by character. The type of the value decides the path: numbers and exact
 * decimals are rounded by the picture, dates follow a "date:" picture or the default one, and
 * plain text passes through number pictures untouched. The rounding on decimal digits and the test
 * for blank values are also checked on their own.
 */
#include "platform/report/ReportFormat.h"

#include "platform/kit/Decimal.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ReportFormat, NumbersRoundHalfAwayFromZeroFromTheirDigits)
{
    struct Case {
        QVariant value;
        const char* format;
        const char* expected;
    };
    // Ties are decided on the decimal digits: 2.675 is cut after "2.67", the 5 that follows rounds
    // it up to 2.68, and -2.675 gives -2.68.
    const Case cases[] = {
        {QVariant(1234.5), "#,##0.00", "1,234.50"},
        {QVariant(2.675), "0.00", "2.68"},    // binary 2.67499... still rounds up
        {QVariant(-2.675), "0.00", "-2.68"},  // away from zero
        {QVariant(0.125), "#,##0.00", "0.13"},
        {QVariant(999999.995), "$#,##0.00", "$1,000,000.00"},
        {QVariant(qlonglong(1234567)), "#,##0", "1,234,567"},
        {QVariant(16), "0.00 %", "16.00 %"},
        {QVariant(0.16), "0.000000", "0.160000"},
        {QVariant(-0.004), "0.00", "0.00"},         // no "-0.00"
        {QVariant(19.875), "###,###.##", "19.88"},  // the application's pictures work too
        {QVariant(1.5), "#,##0.00####", "1.50"},    // optional decimals
        {QVariant(12.345678), "#,##0.00####", "12.345678"},
        {QVariant(100.5), "", "100.5"},  // no format: its own digits
        {QVariant(3), "", "3"},
        {Decimal::fromString(u"2.675").toVariant(), "#,##0.00", "2.68"},  // the kit's exact decimals
        {Decimal::fromString(u"-1234567.125").toVariant(), "#,##0.00", "-1,234,567.13"},
        {Decimal::fromString(u"1234.5").toVariant(), "", "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportFormat::Format(c.value, c.format), QString(c.expected))
            << c.format << " " << c.value.toString().toStdString();
}

TEST(ReportFormat, TextIsNeverReadAsANumberAndDatesFormat)
{
    EXPECT_EQ(ReportFormat::Format(QString("00123"), "#,##0.00"), "00123");
    EXPECT_EQ(ReportFormat::Format(QDate(2018, 11, 30), ""), "30/11/2018");
    EXPECT_EQ(ReportFormat::Format(QDate(2027, 1, 4), ""), "04/01/2027");
    EXPECT_EQ(ReportFormat::Format(QDate(987, 3, 9), ""), "09/03/0987");
    // For a year before 1 the expected text is whatever Qt writes, not a fixed one.
    EXPECT_EQ(ReportFormat::Format(QDate(-44, 3, 15), ""), QDate(-44, 3, 15).toString("dd/MM/yyyy"));
    EXPECT_EQ(ReportFormat::Format(QDate(2018, 11, 30), "date:yyyy-MM-dd"), "2018-11-30");
    EXPECT_EQ(ReportFormat::Format(QString("2018-11-30T10:20:30"), "date:dd/MM/yyyy"), "30/11/2018");
    EXPECT_EQ(ReportFormat::Format(QVariant(), "#,##0.00"), "");
}

TEST(ReportFormat, RoundDecimalTextCarries)
{
    // The carry runs through both nines and adds a digit in front: 9.995 becomes 10.00.
    EXPECT_EQ(ReportFormat::RoundDecimalText("9.995", 2), "10.00");
    EXPECT_EQ(ReportFormat::RoundDecimalText("-0.5", 0), "-1");
    EXPECT_EQ(ReportFormat::RoundDecimalText("12", 2), "12.00");
    EXPECT_EQ(ReportFormat::RoundDecimalText("0.994", 2), "0.99");
}

TEST(ReportFormat, EmptyOrZero)
{
    EXPECT_TRUE(ReportFormat::IsEmptyOrZero(QVariant()));
    EXPECT_TRUE(ReportFormat::IsEmptyOrZero(QString("  ")));
    EXPECT_TRUE(ReportFormat::IsEmptyOrZero(0.0));
    EXPECT_FALSE(ReportFormat::IsEmptyOrZero(0.01));
    EXPECT_FALSE(ReportFormat::IsEmptyOrZero(QString("0")));  // a text "0" is something to print
}
