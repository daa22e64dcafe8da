#include <gtest/gtest.h>

#include "platform/kit/TextCodec.h"
#include "support/QtPrinters.h"

namespace {

TEST(TextCodec, DatabaseTextIsUtf8WhenValidElseWindows1252)
{
    const QString spanish = QStringLiteral("Información Añadida €");
    EXPECT_EQ(DecodeDatabaseText(spanish.toUtf8()), spanish);
    // The same text as a Windows installation wrote it: 0xF3 ó, 0xD1 Ñ, 0x80 €.
    const QByteArray legacy("Informaci\xF3n A\xF1"
                            "adida \x80",
                            21);
    EXPECT_FALSE(IsValidUtf8(legacy));
    EXPECT_EQ(DecodeDatabaseText(legacy), spanish);
    EXPECT_EQ(DecodeDatabaseText(QByteArray()), QString());
}

TEST(TextCodec, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString text = DecodeWindows1252(all);
    EXPECT_EQ(text.size(), all.size());
    EXPECT_EQ(EncodeWindows1252(text), all);
    EXPECT_EQ(text.at(0x80 - 1), QChar(0x20AC));  // € at 0x80
    EXPECT_EQ(text.at(0x9F - 1), QChar(0x0178));  // Ÿ at 0x9F
    EXPECT_EQ(text.at(0xF1 - 1), QChar(0x00F1));  // ñ, as Latin-1
}

TEST(TextCodec, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

}  // namespace
