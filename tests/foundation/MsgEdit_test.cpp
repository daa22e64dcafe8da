/*
 * Drives MSGEDIT, a modal prompt that edits the QVariant it is given, by typing, clicking and
 * closing as a person would. The call blocks until its dialog closes, so a test that expects a
 * dialog first hands WhenModal a callback and then calls MSGEDIT; the callback finds the controls
 * by name and has to end the dialog. What it sees goes mostly into locals captured by reference,
 * checked after the return along with the result and the value. Messages raised on the way reach a
 * ScriptedAnswerer, whose records show what was said.
 */
#include "foundation/MsgEdit.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Selecting everything first makes the typed keys replace the present text instead of adding to
// it.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST(MsgEdit, PasswordModeStartsEmptyMasksAndGivesTheTypedText)
{
    // In password mode (fifth argument true) an invalid value is a valid start; without that mode
    // the same value is refused, as OtherTypesAreRefusedWithTheirLetter expects.
    QVariant value;
    // Starts as a text the dialog would not show, so the check for an empty field fails if the
    // callback never ran.
    QString shownAtStart = QStringLiteral("not read");
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    WhenModal([&](QWidget* w) {
        auto* edit = Child<QLineEdit>(w, "value");
        ASSERT_TRUE(edit);
        shownAtStart = edit->text();
        echo = edit->echoMode();
        typeInto(edit, QStringLiteral("s3cr3t x"));
        QTest::keyClick(edit, Qt::Key_Return);  // Enter presses the default button
    });
    EXPECT_TRUE(MSGEDIT(QStringLiteral("Clave de autorización"), QStringLiteral("Autorización"), value, {}, true));
    EXPECT_EQ(shownAtStart, QString());
    EXPECT_EQ(echo, QLineEdit::Password);
    EXPECT_EQ(value, QVariant(QStringLiteral("s3cr3t x")));
}

TEST(MsgEdit, CancelAndCloseBoxLeaveTheValue)
{
    for (const char* button : {"cancel", "close box"}) {
        QVariant value;
        WhenModal([&](QWidget* w) {
            typeInto(Child<QLineEdit>(w, "value"), QStringLiteral("abc"));
            // No button goes by the name "close box", so Child gives null on that pass and the
            // window itself is closed.
            if (QPushButton* cancel = Child<QPushButton>(w, button))
                cancel->click();
            else
                w->close();
        });
        EXPECT_FALSE(MSGEDIT(QStringLiteral("Clave"), QStringLiteral("T"), value, {}, true)) << button;
        EXPECT_FALSE(value.isValid()) << button;
    }
}

TEST(MsgEdit, LimitsKeepTheDialogOpenUntilTheValueFits)
{
    const struct {
        const char* typed;
        QString message;
    } cases[] = {
        {"12", QStringLiteral("El límite superior es         10")},
        {"0", QStringLiteral("El límite inferior es          1")},
    };
    for (const auto& c : cases) {
        ScriptedAnswerer answerer;
        // Starting value, lower limit, upper limit: 5 within 1 to 10. Typing 12 breaks the upper
        // limit and 0 the lower one.
        QVariant value = QVariantList{5, 1, 10};
        bool stayedOpen = false;
        bool selected = false;
        WhenModal([&](QWidget* w) {
            auto* edit = Child<TMaskEdit>(w, "value");
            ASSERT_TRUE(edit);
            typeInto(edit, QString::fromLatin1(c.typed));
            Child<QPushButton>(w, "accept")->click();
            stayedOpen = w->isVisible();
            // Comparing the texts alone would let an empty field pass as selected, since both
            // would be empty.
            selected = edit->hasSelectedText() && edit->selectedText() == edit->text();
            typeInto(edit, QStringLiteral("7"));
            Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_TRUE(MSGEDIT(QStringLiteral("Cantidad"), QStringLiteral("T"), value));
        // A single record also proves that the second accept, with 7, raised no message.
        ASSERT_EQ(answerer.records.size(), 1) << c.typed;
        EXPECT_EQ(answerer.records[0].kind, MsgKind::Info);
        EXPECT_EQ(answerer.records[0].text, c.message);
        EXPECT_EQ(answerer.records[0].title, QStringLiteral("Valor incorrecto"));
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(selected);
        // Compared as Decimal, so the test does not depend on which numeric type MSGEDIT stores.
        EXPECT_EQ(Decimal::fromVariant(value), Decimal(7));
    }
}

// MSGEDIT puts the first element in place of the list whatever the answer, so after a cancel the
// caller holds "B" and no longer the list with its limits.
TEST(MsgEdit, AListValueIsTheValueAtOnceEvenWhenCancelled)
{
    QVariant value = QVariantList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    WhenModal([](QWidget* w) { Child<QPushButton>(w, "cancel")->click(); });
    EXPECT_FALSE(MSGEDIT(QStringLiteral("Letra"), QStringLiteral("T"), value));
    EXPECT_EQ(value, QVariant(QStringLiteral("B")));
}

TEST(MsgEdit, ControlFollowsTheTypeOfTheValue)
{
    // Text: limited to the given length, shown without trailing blanks.
    {
        // The two trailing blanks count towards the limit of 5 but are not shown. Typing DEFG
        // after ABC therefore has room for D and E, which gives ABCDE.
        QVariant value = QStringLiteral("ABC  ");
        int maxLength = 0;
        QString shown;
        WhenModal([&](QWidget* w) {
            auto* edit = Child<QLineEdit>(w, "value");
            maxLength = edit->maxLength();
            shown = edit->text();
            // Plain key clicks, because typeInto would replace ABC.
            QTest::keyClicks(edit, QStringLiteral("DEFG"));
            Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_TRUE(MSGEDIT(QStringLiteral("Texto"), QStringLiteral("T"), value));
        EXPECT_EQ(maxLength, 5);
        EXPECT_EQ(shown, QStringLiteral("ABC"));
        EXPECT_EQ(value, QVariant(QStringLiteral("ABCDE")));
    }
    // Date.
    {
        QVariant value = QDate(2026, 1, 31);
        WhenModal([&](QWidget* w) {
            auto* edit = Child<TDateEdit>(w, "value");
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->Date(), QDate(2026, 1, 31));
            // There is no month 15, so the result proves that the text is read day first.
            typeInto(edit->LineEdit(), QStringLiteral("15/02/2026"));
            Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_TRUE(MSGEDIT(QStringLiteral("Fecha"), QStringLiteral("T"), value));
        EXPECT_EQ(value, QVariant(QDate(2026, 2, 15)));
    }
    // Logical: a check box with the prompt beside it, accepted without limits.
    {
        QVariant value = QVariantList{false, true, true};
        QString text;
        WhenModal([&](QWidget* w) {
            auto* check = Child<QCheckBox>(w, "value");
            ASSERT_TRUE(check);
            text = check->text();
            check->setChecked(true);
            Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_TRUE(MSGEDIT(QStringLiteral("¿Activo?"), QStringLiteral("T"), value));
        EXPECT_EQ(text, QStringLiteral("¿Activo?"));
        EXPECT_EQ(value, QVariant(true));
    }
    // Accept only: no cancel button.
    {
        QVariant value = 3;
        // Starts true, so the last check fails unless the callback ran and found no button.
        bool hasCancel = true;
        WhenModal([&](QWidget* w) {
            hasCancel = Child<QPushButton>(w, "cancel") != nullptr;
            Child<QPushButton>(w, "accept")->click();
        });
        EXPECT_TRUE(MSGEDIT(QStringLiteral("N"), QStringLiteral("T"), value, {}, false, true));
        EXPECT_FALSE(hasCancel);
        EXPECT_EQ(Decimal::fromVariant(value), Decimal(3));
    }
}

TEST(MsgEdit, OtherTypesAreRefusedWithTheirLetter)
{
    const struct {
        QVariant value;
        QString message;
    } cases[] = {
        {QVariant(), QStringLiteral("No se puede editar un valor de tipo U")},
        {QVariant(QPoint(1, 2)), QStringLiteral("No se puede editar un valor de tipo O")},
    };
    for (const auto& c : cases) {
        ScriptedAnswerer answerer;
        QVariant value = c.value;
        // No callback is set: the refusal comes as a message, with no dialog to drive.
        EXPECT_FALSE(MSGEDIT(QStringLiteral("X"), QStringLiteral("T"), value));
        ASSERT_EQ(answerer.records.size(), 1);
        EXPECT_EQ(answerer.records[0].text, c.message);
    }
}

TEST(MsgEdit, LimitText)
{
    // The whole part with its sign fills ten columns and the decimals follow: eight blanks and
    // "10", or eight blanks, "-2" and ".5". The limit messages above carry the same padding; dates
    // and texts have none.
    EXPECT_EQ(MsgEditLimitText(10), QStringLiteral("        10"));
    EXPECT_EQ(MsgEditLimitText(QVariant::fromValue(Decimal::fromString(u"-2.50"))), QStringLiteral("        -2.5"));
    EXPECT_EQ(MsgEditLimitText(QDate(2026, 3, 4)), QStringLiteral("04/03/2026"));
    EXPECT_EQ(MsgEditLimitText(QStringLiteral("M")), QStringLiteral("M"));
}

}  // namespace
