#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/kit/MessageService.h"
#include "support/QtPrinters.h"
#include "support/UnexpectedMessages.h"

namespace {

TEST(MessageService, ScriptedAnswererRecordsMessagesAndAnswersInOrder)
{
    ScriptedAnswerer script({true});
    MsgInfo(QStringLiteral("Listo"));
    MsgAlert(QStringLiteral("Ojo"));
    MsgStop(QStringLiteral("Mal"), QStringLiteral("Dato Obligado..."));
    EXPECT_TRUE(MsgYesNo(QStringLiteral("¿Borrar?"), QStringLiteral("Cuidado...")));
    EXPECT_FALSE(MsgYesNo(QStringLiteral("¿Otra vez?"), QStringLiteral("Cuidado..."), true))
        << "an answerer that runs out of answers says No";
    ASSERT_EQ(script.records.size(), 5);
    EXPECT_EQ(script.records[0].title, QStringLiteral("Información..."));
    EXPECT_EQ(script.records[1].title, QStringLiteral("Cuidado..."));
    EXPECT_EQ(script.records[2].title, QStringLiteral("Dato Obligado..."));
    EXPECT_EQ(script.records[2].kind, MsgKind::Stop);
    EXPECT_FALSE(script.records[3].defaultYes);
    EXPECT_TRUE(script.records[4].defaultYes);
}

TEST(MessageService, NestedAnswerersRestoreTheOuterOne)
{
    ScriptedAnswerer outer;
    {
        ScriptedAnswerer inner;
        MsgInfo(QStringLiteral("dentro"));
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("dentro")});
    }
    MsgInfo(QStringLiteral("fuera"));
    EXPECT_EQ(outer.texts(), QStringList{QStringLiteral("fuera")});
    EXPECT_EQ(CurrentMessageAnswerer(), &outer);
}

// Outside a ScriptedAnswerer a test runs under the answerer of the test main: each box fails the
// test, names itself, and gets its default button's answer instead of waiting for a person.
TEST(MessageService, UnexpectedBoxesFailTheTestWithTheirDefaultAnswer)
{
    ASSERT_EQ(CurrentMessageAnswerer(), &UnexpectedMessages::Instance());
    static bool answer = false;
    EXPECT_NONFATAL_FAILURE(answer = MsgYesNo(QStringLiteral("¿Borrar?"), QStringLiteral("Cuidado...")),
                            "unexpected question box [Cuidado...]: ¿Borrar?");
    EXPECT_FALSE(answer);
    EXPECT_NONFATAL_FAILURE(answer = MsgYesNo(QStringLiteral("¿Imprimir?"), QStringLiteral("Imprimir"), true),
                            "¿Imprimir?");
    EXPECT_TRUE(answer);
    EXPECT_NONFATAL_FAILURE(MsgStop(QStringLiteral("sin caja")), "unexpected error box [Error...]: sin caja");
    {
        ScriptedAnswerer expected;
        MsgInfo(QStringLiteral("esperado"));
        EXPECT_EQ(expected.texts(), QStringList{QStringLiteral("esperado")});
    }
    EXPECT_EQ(CurrentMessageAnswerer(), &UnexpectedMessages::Instance()) << "the scripted answerer gives way again";
}

} // namespace
