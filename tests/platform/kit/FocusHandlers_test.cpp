// Enter moving the focus, default buttons, leave handlers that refuse and enter handlers.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/kit/FocusHandlers.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/TForm.h"

namespace {

// A window with three edits, a hidden and a disabled edit between them, a memo and a button.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetEnterMovesFocus(true);
        form = std::make_unique<TForm>(nullptr, FormKind::Plain);
        auto* layout = new QVBoxLayout(form.get());
        first = add<QLineEdit>(layout);
        hidden = add<QLineEdit>(layout);
        second = add<QLineEdit>(layout);
        disabled = add<QLineEdit>(layout);
        memo = add<QPlainTextEdit>(layout);
        button = add<QPushButton>(layout);
        hidden->hide();
        disabled->setEnabled(false);
        connect(button, &QPushButton::clicked, [this] { ++clicks; });
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
    }
    void TearDown() override { SetEnterMovesFocus(false); }

    template <class W> W* add(QVBoxLayout* layout)
    {
        auto* w = new W(form.get());
        layout->addWidget(w);
        return w;
    }
    static void connect(QPushButton* b, void (QPushButton::*signal)(bool), std::function<void()> f)
    {
        QObject::connect(b, signal, [f](bool) { f(); });
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

    std::unique_ptr<TForm> form;
    QLineEdit *first = nullptr, *hidden = nullptr, *second = nullptr, *disabled = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
};

TEST_F(FocusWindow, EnterMovesToTheNextControlThatCanTakeTheFocus)
{
    enter(first);
    EXPECT_TRUE(second->hasFocus()) << "hidden and disabled controls are skipped";
    enter(second);
    EXPECT_TRUE(memo->hasFocus());
    enter(memo);
    EXPECT_TRUE(memo->hasFocus()) << "a memo takes Enter as a new line";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
}

TEST_F(FocusWindow, EnterWrapsRoundAndPressesAFocusedButton)
{
    button->setFocus();
    enter(button);
    EXPECT_EQ(clicks, 1);
    second->setFocus();
    memo->setEnabled(false);
    enter(second);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(FocusWindow, WithADefaultButtonEnterPressesItInsteadOfMoving)
{
    form->SetDefaultButton(button);
    enter(first);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(first->hasFocus());

    button->setEnabled(false);    // a disabled default button does not count
    enter(first);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(FocusWindow, SwitchOffLeavesEnterToTheControl)
{
    SetEnterMovesFocus(false);
    int returns = 0;
    QObject::connect(first, &QLineEdit::returnPressed, [&] { ++returns; });
    enter(first);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(returns, 1);
}

TEST_F(FocusWindow, RefusingLeaveHandlerSendsTheFocusBack)
{
    int leaves = 0, entersOfSecond = 0;
    form->SetLeaveHandler(first, [&] { ++leaves; return first->text() == QStringLiteral("ok"); });
    form->SetEnterHandler(second, [&] { ++entersOfSecond; });

    enter(first);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(entersOfSecond, 0) << "the focus never really reached the next control";

    second->setFocus(Qt::MouseFocusReason);    // a click elsewhere is validated the same way
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(leaves, 2);

    first->setText(QStringLiteral("ok"));
    enter(first);
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(entersOfSecond, 1);
}

TEST_F(FocusWindow, EnterHandlerRunsOnlyWhenTheFocusComesFromAnotherControl)
{
    int enters = 0;
    SetEnterHandler(second, [&] { ++enters; });
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(enters, 1);

    // The window loses and regains activation: not an arrival from another control.
    TForm other(nullptr, FormKind::Plain);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(enters, 1);

    first->setFocus();
    second->setFocus();
    EXPECT_EQ(enters, 2);

    SetEnterHandler(second, {});    // removed
    first->setFocus();
    second->setFocus();
    EXPECT_EQ(enters, 2);
}

TEST(FocusCompoundControls, EnterPassesThroughListsDatesAndMaskedEditsOnce)
{
    SetEnterMovesFocus(true);
    TForm form(nullptr, FormKind::Plain);
    auto* layout = new QVBoxLayout(&form);
    auto* start = new QLineEdit(&form);
    auto* list = new TComboBox(&form, true);
    auto* date = new TDateEdit(&form);
    auto* amount = new TMaskEdit(&form, QStringLiteral("9,999,999.99"));
    auto* end = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(start), static_cast<QWidget*>(list), static_cast<QWidget*>(date),
                       static_cast<QWidget*>(amount), static_cast<QWidget*>(end)})
        layout->addWidget(w);
    list->SetItems({QStringLiteral("A"), QStringLiteral("B")});
    int dateLeaves = 0;
    SetLeaveHandler(date, [&] { ++dateLeaves; return true; });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    start->setFocus();

    auto owner = [](QWidget* focus, QWidget* control) {
        return focus && (focus == control || control->isAncestorOf(focus));
    };
    const QList<QWidget*> expected = {list, date, amount, end};
    for (QWidget* control : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(owner(QApplication::focusWidget(), control)) << control->metaObject()->className();
    }
    EXPECT_EQ(dateLeaves, 1) << "moving inside the date edit is not leaving it";
    EXPECT_EQ(list->Text(), QStringLiteral("A"));
    SetEnterMovesFocus(false);
}

} // namespace
