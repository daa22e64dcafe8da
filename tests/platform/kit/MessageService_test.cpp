#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "support/QtPrinters.h"
#include "support/UnexpectedMessages.h"

namespace {

TEST(MessageService, ScriptedAnswererRecordsMessagesAndAnswersInOrder)
{
    // One answer is supplied for two questions. The Info, Alert and Stop messages do not use it
    // up, so it is still there for the first MsgYesNo.
    ScriptedAnswerer script({true});
    MsgInfo(QStringLiteral("Listo"));
    MsgAlert(QStringLiteral("Ojo"));
    MsgStop(QStringLiteral("Mal"), QStringLiteral("Dato Obligado..."));
    EXPECT_TRUE(MsgYesNo(QStringLiteral("¿Borrar?"), QStringLiteral("Cuidado...")));
    // The third argument makes Yes the default button, yet the result is No: an exhausted script
    // does not fall back on the default.
    EXPECT_FALSE(MsgYesNo(QStringLiteral("¿Otra vez?"), QStringLiteral("Cuidado..."), true))
        << "an answerer that runs out of answers says No";
    ASSERT_EQ(script.records.size(), 5);
    // MsgInfo and MsgAlert were called without a title, so the first two records show the titles
    // those functions supply themselves.
    EXPECT_EQ(script.records[0].title, QStringLiteral("Información..."));
    EXPECT_EQ(script.records[1].title, QStringLiteral("Cuidado..."));
    EXPECT_EQ(script.records[2].title, QStringLiteral("Dato Obligado..."));
    EXPECT_EQ(script.records[2].kind, MsgKind::Stop);
    EXPECT_FALSE(script.records[3].defaultYes);
    EXPECT_TRUE(script.records[4].defaultYes);
}

// Messages of another thread are held while it works and told afterwards, in their order; a
// question asked meanwhile is answered No and not kept. The thread that holds nothing shows its
// own at once.
TEST(MessageService, HeldMessagesOfAnotherThreadAreToldInTheirOrderAfterwards)
{
    ScriptedAnswerer script({true});
    QList<MsgRecord> held;
    bool answered = true;
    std::thread worker([&] {
        HeldMessages messages;
        MsgAlert(QStringLiteral("Error al insertar"));
        answered = MsgYesNo(QStringLiteral("¿Seguir?"), QStringLiteral("Cuidado..."), true);
        MsgStop(QStringLiteral("No se guardó"), QStringLiteral("Error..."));
        held = messages.Take();
    });
    worker.join();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(script.records.isEmpty());
    MsgInfo(QStringLiteral("Aquí"));
    TellMessages(held);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Aquí"), QStringLiteral("Error al insertar"),
                                           QStringLiteral("No se guardó")}));
    EXPECT_EQ(script.records[2].kind, MsgKind::Stop);
}

// The boxes are as wide as their titles need, whatever the length of the text.
TEST(MessageService, BoxIsWideEnoughForItsTitleAndSpeaksSpanish)
{
    const struct {
        MsgRecord message;
        QStringList buttons;
    } cases[] = {
        {{MsgKind::Info, QStringLiteral("Listo"), QStringLiteral("Información...")}, {QStringLiteral("&Aceptar")}},
        {{MsgKind::Stop, QStringLiteral("No"), QStringLiteral("Revise su R.F.C...")}, {QStringLiteral("&Aceptar")}},
        {{MsgKind::Question, QStringLiteral("¿Seguro?"), QStringLiteral("Seguro que desea afectar todos los artículos"),
          true},
         {QStringLiteral("&Sí"), QStringLiteral("&No")}},
    };
    for (const auto& c : cases) {
        QMessageBox box;
        SetUpMessageBox(box, c.message);
        box.adjustSize();
        EXPECT_EQ(box.windowTitle(), c.message.title);
        EXPECT_GE(box.sizeHint().width(), TitleWidth(c.message.title)) << c.message.title.toStdString();
        EXPECT_GT(TitleWidth(c.message.title), QFontMetrics(box.font()).horizontalAdvance(c.message.title));
        QStringList captions;
        for (QAbstractButton* b : box.buttons())
            captions << b->text();
        captions.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(captions, expected);
        if (c.message.kind == MsgKind::Question) {
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
        }
    }
}

// A box shown during long work comes above the wait window, which stays on top of the program;
// its title bar carries the close box alone, no minimise or maximise button.
TEST(MessageService, BoxStaysAboveTheWindowsThatStayOnTopWithOnlyItsCloseBox)
{
    for (MsgKind kind : {MsgKind::Info, MsgKind::Alert, MsgKind::Stop, MsgKind::Question}) {
        QMessageBox box;
        SetUpMessageBox(box, {kind, QStringLiteral("Se a creador el directorio .\\DATA2"), QStringLiteral("TALMIRA")});
        const Qt::WindowFlags flags = box.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint)) << int(kind);
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window manager's own buttons are not added";
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint)) << int(kind);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << int(kind);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint)) << int(kind);
        EXPECT_EQ(box.windowType(), Qt::Dialog) << int(kind);
    }
}

TEST(MessageService, AmountsInMessagesCarryThousandsSeparators)
{
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"20000", "20,000.00"},          {"0", "0.00"},    {"0.5", "0.50"}, {"-1234.5", "-1,234.50"},
                 {"1234567.895", "1,234,567.90"}, {"999", "999.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(MessageAmount(Decimal::fromString(QString::fromLatin1(c.value))), QString::fromLatin1(c.shown))
            << c.value;
}

TEST(MessageService, NestedAnswerersRestoreTheOuterOne)
{
    ScriptedAnswerer outer;
    {
        ScriptedAnswerer inner;
        // With two answerers alive, the message reaches the inner one. The check on the outer one
        // further down expects only "fuera", which also shows that "dentro" was not recorded
        // twice.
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
    // The macro passes only if the statement causes exactly one non-fatal failure whose text
    // contains the given string. That keeps the provoked failure from failing this test, while the
    // assignment still captures the answer.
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

}  // namespace
