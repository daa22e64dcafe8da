// Enter moving the focus, default buttons, leave handlers that refuse and enter handlers, Tab in
// reading order, the ways out that no check holds back, and the wheel that needs the focus.
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/kit/FocusHandlers.h"
#include "platform/kit/TArrayBrowse.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMaskEdit.h"

namespace {

// A window with three edits, a hidden and a disabled edit between them, a memo and a button.
class FocusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The switch applies to the whole program and not to one window, so TearDown turns it off
        // again for the tests that follow.
        SetEnterMovesFocus(true);
        form = std::make_unique<TForm>(nullptr, FormKind::Plain);
        auto* layout = new QVBoxLayout(form.get());
        first = add<QLineEdit>(layout);
        hidden = add<QLineEdit>(layout);
        second = add<QLineEdit>(layout);
        disabled = add<QLineEdit>(layout);
        memo = add<QPlainTextEdit>(layout);
        button = add<QPushButton>(layout);
        // The hidden and the disabled edit keep their places in the layout, so moving from first
        // to second has to step over one and from second to memo over the other.
        hidden->hide();
        disabled->setEnabled(false);
        connect(button, &QPushButton::clicked, [this] { ++clicks; });
        form->show();
        form->activateWindow();
        // A widget has the keyboard focus only in an active window; without this wait the focus
        // checks would depend on timing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        first->setFocus();
        ASSERT_TRUE(first->hasFocus());
    }
    // GoogleTest runs this after a failed test too, so the switch does not stay on.
    void TearDown() override { SetEnterMovesFocus(false); }

    // Controls are added from top to bottom, so the order of the calls in SetUp is also the
    // reading order. The form is their parent and deletes them.
    template <class W>
    W* add(QVBoxLayout* layout)
    {
        auto* w = new W(form.get());
        layout->addWidget(w);
        return w;
    }
    // Drops the `checked` argument of clicked(bool), so a test can pass a handler without
    // parameters.
    static void connect(QPushButton* b, void (QPushButton::*signal)(bool), std::function<void()> f)
    {
        QObject::connect(b, signal, [f](bool) { f(); });
    }
    static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }

    // Owns the window and with it the controls below, which are plain pointers to its children.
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
    // Enter on a focused button presses it instead of moving on.
    button->setFocus();
    enter(button);
    EXPECT_EQ(clicks, 1);
    second->setFocus();
    // With the memo disabled as well, Enter in second has two controls to step over before it
    // reaches the button.
    memo->setEnabled(false);
    enter(second);
    EXPECT_TRUE(button->hasFocus());
}

// An enabled default button takes precedence over moving the focus. When it is disabled, Enter
// goes back to moving.
TEST_F(FocusWindow, WithADefaultButtonEnterPressesItInsteadOfMoving)
{
    form->SetDefaultButton(button);
    enter(first);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(first->hasFocus());

    button->setEnabled(false);  // a disabled default button does not count
    enter(first);
    // The count stays at 1 from the first Enter, so the second one moved the focus without
    // pressing anything.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(second->hasFocus());
}

TEST_F(FocusWindow, SwitchOffLeavesEnterToTheControl)
{
    // Undoes what SetUp switched on. The line edit then gets the key itself and reports it with
    // returnPressed.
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
    // The handler runs when the focus leaves for another control, and its result decides: true
    // lets the focus go, false brings it back.
    form->SetLeaveHandler(first, [&] {
        ++leaves;
        return first->text() == QStringLiteral("ok");
    });
    form->SetEnterHandler(second, [&] { ++entersOfSecond; });

    enter(first);
    EXPECT_TRUE(first->hasFocus());
    // One attempt gives one call: bringing the focus back must not run the check a second time.
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(entersOfSecond, 0) << "the focus never really reached the next control";

    second->setFocus(Qt::MouseFocusReason);  // a click elsewhere is validated the same way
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
    // The free function sets the handler on the control directly; the test above sets its handlers
    // through the form.
    SetEnterHandler(second, [&] { ++enters; });
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(enters, 1);

    // The window loses and regains activation: not an arrival from another control.
    TForm other(nullptr, FormKind::Plain);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The window gives the focus back to second when it becomes active again. The count must stay
    // at 1, or an enter handler would run each time the user returns from another window.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(enters, 1);

    first->setFocus();
    second->setFocus();
    EXPECT_EQ(enters, 2);

    // An empty handler removes the one set before, so the next arrival is not counted.
    SetEnterHandler(second, {});  // removed
    first->setFocus();
    second->setFocus();
    EXPECT_EQ(enters, 2);
}

// Lists and date edits are built from several widgets, and the focus may sit in an inner one.
// Enter and the leave handler must still treat each of them as one control.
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
    // The casts give the braced list a single element type, which the range loop needs.
    for (QWidget* w : {static_cast<QWidget*>(start), static_cast<QWidget*>(list), static_cast<QWidget*>(date),
                       static_cast<QWidget*>(amount), static_cast<QWidget*>(end)})
        layout->addWidget(w);
    list->SetItems({QStringLiteral("A"), QStringLiteral("B")});
    int dateLeaves = 0;
    // Always agrees, and so only counts how often the date edit is really left.
    SetLeaveHandler(date, [&] {
        ++dateLeaves;
        return true;
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    start->setFocus();

    // True when the focus is on the control itself or on a widget inside it.
    auto owner = [](QWidget* focus, QWidget* control) {
        return focus && (focus == control || control->isAncestorOf(focus));
    };
    const QList<QWidget*> expected = {list, date, amount, end};
    // One Enter is sent for each control. If an inner part used up an Enter, the focus would fall
    // behind the expected control and the check would fail there.
    for (QWidget* control : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(owner(QApplication::focusWidget(), control)) << control->metaObject()->className();
    }
    EXPECT_EQ(dateLeaves, 1) << "moving inside the date edit is not leaving it";
    // Passing through the editable list with Enter must leave its selection as it was.
    EXPECT_EQ(list->Text(), QStringLiteral("A"));
    // This test has no fixture, so it resets the program-wide switch itself.
    SetEnterMovesFocus(false);
}

// Whose part the focus is in: the control itself or one of its parts.
bool FocusIn(QWidget* control)
{
    // focusWidget() is null when no widget of the program has the focus, and that counts as being
    // outside.
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// Gives the name of the first listed control that holds the focus. For a focus elsewhere it gives
// the class name in angle brackets, so that a failed comparison shows where the focus went.
QString NameOfFocus(const QList<QWidget*>& controls)
{
    for (QWidget* c : controls)
        if (FocusIn(c))
            return c->objectName();
    QWidget* focus = QApplication::focusWidget();
    return focus ? QStringLiteral("<") + QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char('>')
                 : QStringLiteral("<none>");
}

// Two groups side by side (a grid layout and a form layout with a drop-down and a date), a grid,
// a memo and a button row; the controls are created in an order unlike the one they are read
// in, and the window sets a tab order of its own that loops inside the first group, as windows
// built control by control do.
class ReadingOrderWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr, FormKind::Plain);
        auto* outer = new QVBoxLayout(form.get());
        // Created first although it is read last: Qt's default tab order follows creation, so only
        // an order taken from the layout can pass these tests.
        salir = named(new QPushButton(QStringLiteral("&Salir"), form.get()), "salir");
        memo = named(new QPlainTextEdit(form.get()), "memo");
        auto* groupB = new QGroupBox(QStringLiteral("B"), form.get());
        auto* groupA = new QGroupBox(QStringLiteral("A"), form.get());
        b2 = named(new TDateEdit(groupB), "b2");
        b1 = named(new TComboBox(groupB, true), "b1");
        // The edits are created from a4 to a1 and each is put at the front, so a[0] is a1 and a[3]
        // is a4.
        for (const char* n : {"a4", "a3", "a2", "a1"})
            a.prepend(named(new QLineEdit(groupA), n));
        auto* hidden = new QLineEdit(groupA);
        auto* disabled = new QLineEdit(groupA);
        grid = named(new TArrayBrowse(form.get()), "grid");
        ok = named(new QPushButton(QStringLiteral("&Aceptar"), form.get()), "ok");

        auto* gridA = new QGridLayout(groupA);
        // The first row reads a1, hidden, a2 and the second a3, disabled, a4, so one control has
        // to be skipped in each row.
        gridA->addWidget(a[0], 0, 0);
        gridA->addWidget(hidden, 0, 1);
        gridA->addWidget(a[1], 0, 2);
        gridA->addWidget(a[2], 1, 0);
        gridA->addWidget(disabled, 1, 1);
        gridA->addWidget(a[3], 1, 2);
        hidden->hide();
        disabled->setEnabled(false);
        auto* formB = new QFormLayout(groupB);
        formB->addRow(QStringLiteral("Lista"), b1);
        formB->addRow(QStringLiteral("Fecha"), b2);
        auto* top = new QHBoxLayout;
        top->addWidget(groupA);
        top->addWidget(groupB);
        outer->addLayout(top);
        outer->addWidget(grid);
        outer->addWidget(memo);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(salir);
        outer->addLayout(buttons);

        grid->SetColumns({column("Uno"), column("Dos")});
        grid->SetArray({{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z"), QStringLiteral("w")}});
        QWidget::setTabOrder(a[3], a[0]);  // a loop of the window's own making
        // The groups stand side by side, yet the first is read to its end before the second
        // begins. Reading straight across the window would put b1 between a2 and a3.
        order = {a[0], a[1], a[2], a[3], b1, b2, grid, memo, ok, salir};

        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <class W>
    static W* named(W* w, const char* name)
    {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    // Both columns can be edited as text, so the grid has cells of its own that Tab could move
    // between.
    static ArrayColumn column(const char* header)
    {
        ArrayColumn c;
        c.header = QString::fromLatin1(header);
        c.width = 60;
        c.editor = CellEditor::Text;
        return c;
    }
    // Keys go to whatever holds the focus, which for the list, the date and the grid may be an
    // inner widget.
    static void press(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }

    std::unique_ptr<TForm> form;
    QList<QWidget*> a;
    TComboBox* b1 = nullptr;
    TDateEdit* b2 = nullptr;
    TArrayBrowse* grid = nullptr;
    QPlainTextEdit* memo = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* salir = nullptr;
    QList<QWidget*> order;
};

TEST_F(ReadingOrderWindow, TabAndShiftTabVisitEveryControlInReadingOrder)
{
    // value(0) gives null for an empty list, so an empty order fails this check instead of reading
    // past its end.
    ASSERT_EQ(ReadingOrder(form.get()).value(0), a[0]);
    a[0]->setFocus();
    QStringList forward;
    // The name is noted before each Tab, so ten presses give ten names and the last press leads
    // from salir back to a1.
    for (int i = 0; i < order.size(); ++i) {
        forward << NameOfFocus(order);
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(forward.join(u' '), QStringLiteral("a1 a2 a3 a4 b1 b2 grid memo ok salir"));
    EXPECT_TRUE(FocusIn(a[0])) << "Tab after the last control comes back to the first";
    EXPECT_TRUE(memo->toPlainText().isEmpty()) << "the memo passes Tab on";

    QStringList backward;
    // Here the key comes before the name: the first Shift+Tab leaves a1 and wraps round to salir,
    // and the tenth arrives at a1 again.
    for (int i = 0; i < order.size(); ++i) {
        press(Qt::Key_Backtab);
        backward << NameOfFocus(order);
    }
    EXPECT_EQ(backward.join(u' '), QStringLiteral("salir ok memo grid b2 b1 a4 a3 a2 a1"));
}

TEST_F(ReadingOrderWindow, EnterFollowsTheSameOrder)
{
    SetEnterMovesFocus(true);
    // From a4 the tab order set by the window would lead back to a1; Enter must go on to b1 in the
    // next group.
    a[3]->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(FocusIn(b1)) << NameOfFocus(order).toStdString();
    SetEnterMovesFocus(false);
}

// A field whose check refuses everything; the ways out of the window never meet it.
TEST_F(ReadingOrderWindow, NoCheckHoldsTheUserBackOnTheWayOut)
{
    int checks = 0, exits = 0;
    // The check never agrees, so the focus can leave a1 for good only on a way that does not ask
    // it.
    SetLeaveHandler(a[0], [&] {
        ++checks;
        return false;
    });
    QObject::connect(salir, &QPushButton::clicked, [&] { ++exits; });
    // Each case does one thing from a1 and states what must follow. Moving to another field is
    // checked and refused; a click on Salir or its shortcut is not checked and presses the button.
    struct Case {
        const char* way;
        std::function<void()> act;
        int checks;      // the check ran this many times
        bool focusBack;  // the focus came back to the field
        int exits;       // "&Salir" was pressed
    } cases[] = {
        {"Tab to the next field", [] { press(Qt::Key_Tab); }, 1, true, 0},
        {"a click on another field", [&] { QTest::mouseClick(a[1], Qt::LeftButton); }, 1, true, 0},
        {"a click on Salir", [&] { QTest::mouseClick(salir, Qt::LeftButton); }, 0, false, 1},
        // What a button's shortcut does (the offscreen platform delivers no shortcuts).
        {"the shortcut of Salir",
         [&] {
             // The focus reason stands in for the key press: the move comes first, as with a real
             // shortcut, and then the click.
             salir->setFocus(Qt::ShortcutFocusReason);
             salir->click();
         },
         0, false, 1},
    };
    for (const Case& c : cases) {
        a[0]->setFocus();
        // The counters are cleared after the focus is back in a1, so returning from the case
        // before is not counted.
        checks = exits = 0;
        c.act();
        // Lets queued events finish before the counts and the focus are compared.
        QApplication::processEvents();
        EXPECT_EQ(checks, c.checks) << c.way;
        EXPECT_EQ(FocusIn(a[0]), c.focusBack) << c.way;
        EXPECT_EQ(exits, c.exits) << c.way;
    }
}

// Escape gives up the dialog, so a field that refuses to be left must not keep it open or even be
// asked.
TEST(FocusWaysOut, EscapeClosesADialogWithoutItsFieldsCheck)
{
    TForm dialog(nullptr, FormKind::Modal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* field = new QLineEdit(&dialog);
    auto* other = new QLineEdit(&dialog);
    layout->addWidget(field);
    layout->addWidget(other);
    int checks = 0;
    SetLeaveHandler(field, [&] {
        ++checks;
        return false;
    });
    bool escaped = false;
    // ShowModal() does not return until the dialog closes, so the key press is queued beforehand
    // and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Escape);
        escaped = true;
    });
    QTimer::singleShot(2000, &dialog, [&] { dialog.Close(); });  // never waits for ever
    dialog.ShowModal();
    // Shows that the queued step really ran; without it a count of zero checks would say nothing.
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(dialog.IsClosed());
    EXPECT_EQ(checks, 0);
}

// A drop-down, a spin box and a date-free edit on a page that scrolls.
TEST(FocusWheel, DropDownsAndNumbersChangeByTheWheelOnlyWithTheFocus)
{
    TForm form(nullptr, FormKind::Plain);
    auto* outer = new QVBoxLayout(&form);
    auto* scroll = new QScrollArea(&form);
    // Created without a parent because setWidget() hands it over to the scroll area.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* edit = new QLineEdit(page);
    auto* combo = new TComboBox(page);
    // A plain Qt list next to the TComboBox shows that the rule is not tied to one class.
    auto* plain = new QComboBox(page);
    auto* spin = new QSpinBox(page);
    layout->addWidget(edit);
    layout->addWidget(combo);
    layout->addWidget(plain);
    layout->addWidget(spin);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    combo->SetItems({QStringLiteral("G01"), QStringLiteral("G03"), QStringLiteral("D03")});
    plain->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
    // A value in the middle of the range can change in either direction.
    spin->setValue(5);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Sends one wheel step downwards (120 units) to the middle of the widget. It goes straight to
    // the widget, so the position of the real pointer does not matter.
    auto wheel = [](QWidget* w) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &event);
    };
    // Puts the three values into one text, which is "0 0 5" at the start: both lists on their
    // first item and the spin box at 5.
    auto state = [&] {
        return QStringLiteral("%1 %2 %3").arg(combo->currentIndex()).arg(plain->currentIndex()).arg(spin->value());
    };
    const QString before = state();
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(plain), static_cast<QWidget*>(spin)}) {
        // The focus goes back to the edit before each step, so none of the three has it when the
        // wheel turns.
        edit->setFocus();
        wheel(w);
        EXPECT_EQ(state(), before) << w->metaObject()->className() << " changed without the focus";
        EXPECT_NE(w->focusPolicy(), Qt::WheelFocus) << "the wheel alone never takes the focus";
    }
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(plain), static_cast<QWidget*>(spin)}) {
        // Same widgets and same wheel step as before; the focus is the only difference.
        w->setFocus();
        wheel(w);
    }
    EXPECT_NE(state(), before) << "with the focus the wheel changes the value";
}

}  // namespace
