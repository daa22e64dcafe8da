/*
 * Checks that FormatPicture lays a decimal number out under a mask of digits, commas and a point,
 * and that PictureDecimals counts the places after the mask's point. Each case runs text through
 * Decimal, then the mask, and compares the padded result character by character.
 */
#include <gtest/gtest.h>

#include "platform/kit/Picture.h"
#include "support/QtPrinters.h"

namespace {

struct PictureCase {
    const char* value;
    const char* picture;
    const char* expected;
};

class PictureFormat : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFormat, FormatsAsTheMaskSays)
{
    const PictureCase c = GetParam();
    // The value is built from text, so a tie such as 2.345, which a double can't hold exactly,
    // reaches the rounding unchanged.
    const Decimal value = Decimal::fromString(QString::fromLatin1(c.value));
    EXPECT_EQ(FormatPicture(value, QString::fromLatin1(c.picture)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.picture;
}

// The result is as wide as the mask, not counting the "@E " prefix, and padded on the left. Ties
// round away from zero: 2.345 gives 2.35 and -2.345 gives -2.35. A comma with no digit before it
// gives up its place, which the minus sign may take, as in "   -123.50". A number that doesn't fit
// fills the width with asterisks: 123456789.125 needs nine whole digits where "########.##" has
// eight.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureFormat,
    ::testing::Values(
        PictureCase{"1234.5", "###,###.##", "  1,234.50"}, PictureCase{"-1234.5", "###,###.##", " -1,234.50"},
        PictureCase{"-123.5", "###,###.##", "   -123.50"}, PictureCase{"0.5", "###,###.##", "      0.50"},
        PictureCase{"1234567.891", "##,###,###.##", " 1,234,567.89"},
        PictureCase{"1234567.895", "9,999,999.99", "1,234,567.90"}, PictureCase{"12.5", "9,999,999.99", "       12.50"},
        PictureCase{"1234.5", "@E 999,999.99", "  1,234.50"}, PictureCase{"2.345", "###########.##", "          2.35"},
        PictureCase{"-2.345", "###########.##", "         -2.35"},
        PictureCase{"123456789.125", "########.##", "***********"},
        PictureCase{"12345678.125", "########.##", "12345678.13"}, PictureCase{"0.16", "###.######", "  0.160000"},
        PictureCase{"0.0000005", "##.######", " 0.000001"}, PictureCase{"12.5", "########.######", "      12.500000"},
        PictureCase{"30", "#,###", "   30"}, PictureCase{"1461", "#,###", "1,461"},
        PictureCase{"125", "#########", "      125"}, PictureCase{"-5", "#", "*"},
        PictureCase{"99999999999999999999", "###,###.##", "**********"}));

TEST(Picture, DecimalsOfAPicture)
{
    EXPECT_EQ(PictureDecimals(QStringLiteral("###,###.##")), 2);
    EXPECT_EQ(PictureDecimals(QStringLiteral("@E 999,999.99")), 2);
    EXPECT_EQ(PictureDecimals(QStringLiteral("###.######")), 6);
    EXPECT_EQ(PictureDecimals(QStringLiteral("#######")), 0);
}

}  // namespace
