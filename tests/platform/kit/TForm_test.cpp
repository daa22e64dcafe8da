// Window kinds, the MDI frame, the one-instance option guard with the product label, and the
// caption flash.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/kit/FlashWindow.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/TErrorForm.h"
#include "platform/kit/TForm.h"
#include "platform/kit/TMdiFrame.h"

namespace {

// A child window that counts how it was built and guards its launcher.
class GuardedChild : public TForm {
public:
    // Only keeps the launcher. The guard is attached later, in OnInitialize, so a window that is
    // built but never shown leaves its option enabled.
    GuardedChild(QWidget* opener, OptionRef launcher, FormKind kind = FormKind::MdiChild)
        : TForm(opener, kind), m_launcher(launcher)
    {}
    int creates = 0;
    int initialises = 0;
    bool createdBeforeShown = false;

protected:
    // Notes whether the window is still hidden at this point, which the test checks through
    // createdBeforeShown. The button made here also serves as an opener nested inside the child in
    // a later test.
    void CreateForm() override
    {
        ++creates;
        createdBeforeShown = !isVisible();
        setWindowTitle(QStringLiteral("Hija"));
        resize(300, 200);
        new QPushButton(QStringLiteral("&Salir"), this);
    }
    void OnInitialize() override
    {
        ++initialises;
        // Ties the launcher to this window: the option is disabled while the window is open and
        // enabled again when it closes, whichever way it is closed.
        OptionGuard::Attach(this, m_launcher);
    }

private:
    OptionRef m_launcher;
};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<TMdiFrame>();
        frame->resize(1000, 700);
        // The label is a child of the MDI viewport, so the frame's widget tree owns it and the
        // fixture keeps just a plain pointer.
        label = new QLabel(QStringLiteral("TALMIRA"), frame->MdiArea()->viewport());
        frame->SetProductLabel(label);
        frame->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // The window is created with new and nobody deletes it here, because it releases itself after
    // closing. A test that looks at it after a close must hold a QPointer.
    GuardedChild* open(OptionRef launcher, FormKind kind = FormKind::MdiChild)
    {
        auto* child = new GuardedChild(frame.get(), launcher, kind);
        child->Show();
        return child;
    }

    std::unique_ptr<TMdiFrame> frame;
    QLabel* label = nullptr;
};

constexpr OptionRef kParametros{5, 6};
constexpr OptionRef kSeguridad{5, 5};
constexpr OptionRef kPacs{5, 8};

TEST_F(FrameFixture, MdiChildOpensMaximisedInTheFrameWithoutCloseBox)
{
    GuardedChild* child = open(kParametros);
    QMdiSubWindow* sub = child->SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), frame->MdiArea());
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(sub->systemMenu(), nullptr);
    EXPECT_EQ(child->creates, 1);
    EXPECT_EQ(child->initialises, 1);
    EXPECT_TRUE(child->createdBeforeShown);
    EXPECT_EQ(frame->MdiChildCount(), 1);

    // The count drops as soon as the child closes, but the subwindow is deleted later by the event
    // loop. The QPointer turns null at that moment, and QTRY_VERIFY keeps the loop running until
    // then.
    QPointer<QMdiSubWindow> watched(sub);
    child->Close();
    EXPECT_EQ(frame->MdiChildCount(), 0);
    QTRY_VERIFY(watched.isNull());  // closed children are released
}

TEST_F(FrameFixture, MdiChildAtItsOwnSizeKeepsItsCloseBox)
{
    auto* child = new GuardedChild(frame.get(), {1, 4});
    // The style is set before Show, so the subwindow is already created with it.
    child->SetMdiStyle(false, true);
    child->Show();
    QMdiSubWindow* sub = child->SubWindow();
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    // Its close box closes it like its own button: the guard gives the launcher back.
    sub->close();
    EXPECT_TRUE(frame->IsOptionEnabled({1, 4}));
    EXPECT_TRUE(label->isVisible());
}

// A child opened maximised without system menu that is restored to a size of its own (tiled,
// cascaded) gets its close box, which closes it as its own button does; maximised again, the box
// goes.
TEST_F(FrameFixture, MaximisedChildRestoredGetsItsCloseBox)
{
    GuardedChild* child = open(kParametros);
    QPointer<QMdiSubWindow> sub = child->SubWindow();
    ASSERT_TRUE(sub);
    sub->showNormal();
    // The window flags are checked after pending events have run, since the close box need not
    // change inside showNormal itself.
    QApplication::processEvents();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    // Restored once more because the maximised child has no close box; closing the subwindow must
    // then free the option just as the child's own Close does.
    sub->showNormal();
    QApplication::processEvents();
    sub->close();
    EXPECT_EQ(frame->MdiChildCount(), 0);
    EXPECT_TRUE(frame->IsOptionEnabled(kParametros));
}

TEST_F(FrameFixture, GuardDisablesLauncherAndLabelFollowsTheLastChild)
{
    bool seguridadItem = true;
    // The callback stands for a menu item. It starts as true, so the false seen later can only
    // come from the guard. The other option has no callback, yet the frame still tracks its state.
    frame->RegisterOption(kSeguridad, [&](bool on) { seguridadItem = on; });

    GuardedChild* parametros = open(kParametros);
    EXPECT_FALSE(frame->IsOptionEnabled(kParametros));
    EXPECT_FALSE(label->isVisible());

    GuardedChild* seguridad = open(kSeguridad);
    EXPECT_FALSE(seguridadItem);

    parametros->Close();
    EXPECT_TRUE(frame->IsOptionEnabled(kParametros));
    EXPECT_FALSE(frame->IsOptionEnabled(kSeguridad));
    EXPECT_FALSE(label->isVisible()) << "another child is still open";

    seguridad->Close();
    EXPECT_TRUE(seguridadItem);
    EXPECT_TRUE(label->isVisible());
}

TEST_F(FrameFixture, GuardedPlainWindowHidesLabelAndCountsNoMdiChild)
{
    // A plain window hides the label through its guard but is not an MDI child, so the count stays
    // at 0.
    GuardedChild* pacs = open(kPacs, FormKind::Plain);
    EXPECT_TRUE(pacs->isWindow());
    EXPECT_FALSE(frame->IsOptionEnabled(kPacs));
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(frame->MdiChildCount(), 0);

    // Opening and closing one MDI child brings the label back although the plain window is still
    // open.
    GuardedChild* parametros = open(kParametros);
    parametros->Close();
    EXPECT_TRUE(label->isVisible()) << "the label follows the MDI children only";

    pacs->Close();
    EXPECT_TRUE(frame->IsOptionEnabled(kPacs));
}

TEST_F(FrameFixture, ProductLabelStaysInTheMiddleOfTheClientArea)
{
    frame->resize(1200, 800);
    QWidget* area = frame->MdiArea()->viewport();
    // The new size reaches the viewport through the event loop, so the test waits until it is
    // wider than the 1000 of the fixture before measuring. A few pixels are allowed for halving
    // odd sizes.
    QTRY_COMPARE(area->width() > 1000, true);
    EXPECT_LE((label->geometry().center() - area->rect().center()).manhattanLength(), 4);
}

TEST_F(FrameFixture, ClosingTheFrameClosesItsChildren)
{
    // Closing the frame may already delete the children or only close them, so the checks accept a
    // null pointer or a closed window.
    QPointer<GuardedChild> a = open(kParametros);
    QPointer<GuardedChild> b = open(kSeguridad);
    frame->close();
    EXPECT_TRUE(a.isNull() || a->IsClosed());
    EXPECT_TRUE(b.isNull() || b->IsClosed());
    EXPECT_EQ(frame->MdiChildCount(), 0);
}

TEST_F(FrameFixture, WindowsOpenedFromAChildBelongToTheSameFrame)
{
    GuardedChild* child = open(kParametros);
    // The opener is a button inside the child, not the child itself, so the frame has to be found
    // from a nested widget.
    TForm dialog(child->findChild<QPushButton*>());
    EXPECT_EQ(dialog.Frame(), frame.get());
}

// Closes itself during initialisation, before it is on screen; ShowModal must notice this and not
// start waiting.
class ClosingOnInitialise : public TForm {
public:
    using TForm::TForm;

protected:
    void OnInitialize() override { Close(); }
};

TEST(TFormKinds, ModalDialogIsCentredWithoutMinMaxAndReturnsItsResult)
{
    QWidget opener;
    opener.setGeometry(100, 100, 800, 600);
    opener.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));

    TForm dialog(&opener);
    dialog.resize(200, 100);
    bool sawModal = false;
    // Queued before ShowModal blocks, so it runs inside the dialog's own loop, the only time its
    // modal state and position can be seen. CloseWith then ends the loop and 7 becomes the return
    // value.
    QTimer::singleShot(0, &dialog, [&] {
        sawModal = dialog.isModal() && dialog.isVisible();
        const Qt::WindowFlags f = dialog.windowFlags();
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        const QPoint centre = dialog.frameGeometry().center();
        EXPECT_LE((centre - opener.frameGeometry().center()).manhattanLength(), 20);
        dialog.CloseWith(7);
    });
    EXPECT_EQ(dialog.ShowModal(), 7);
    EXPECT_TRUE(sawModal);
    EXPECT_TRUE(dialog.IsClosed());
}

// A dialog takes the size its layout asks for before it is centred, and it stays whole on the
// screen wherever its opener is and whatever size it was given.
TEST(TFormKinds, DialogIsSizedByItsLayoutCentredAndKeptOnTheScreen)
{
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The second opener is 240 wide and ends about 10 pixels from the right edge, so a dialog wide
    // enough for the label cannot be centred on it and must move left. The third asks for twice
    // the screen and must be cut down. Neither is expected to be centred.
    struct Case {
        const char* what;
        QRect opener;
        QSize given;   // empty: none, the layout decides
        bool centred;  // its centre is the opener's centre
    } cases[] = {
        {"laid out, over a window in the middle", QRect(100, 100, 600, 400), QSize(), true},
        {"laid out, over a window at the right edge", QRect(screen.right() - 250, 60, 240, 200), QSize(), false},
        {"given more than the screen", QRect(100, 100, 600, 400), screen.size() * 2, false},
    };
    for (const Case& c : cases) {
        QWidget opener;
        opener.setGeometry(c.opener);
        opener.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opener));
        TForm dialog(&opener);
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QString(60, QLatin1Char('M')), &dialog);
        layout->addWidget(label);
        layout->addWidget(new QPushButton(QStringLiteral("&Aceptar"), &dialog));
        // A default QSize is -1 by -1 and so not valid, which leaves the size to the layout.
        if (c.given.isValid())
            dialog.resize(c.given);
        QRect shown;
        QTimer::singleShot(0, &dialog, [&] {
            // The geometry is copied while the dialog is open and compared after it has closed;
            // the frame is used, so the title bar must fit on the screen too.
            shown = dialog.frameGeometry();
            EXPECT_GE(dialog.width(), label->sizeHint().width()) << c.what;
            dialog.Close();
        });
        dialog.ShowModal();
        EXPECT_TRUE(screen.contains(shown)) << c.what;
        if (c.centred) {
            EXPECT_LE((shown.center() - opener.frameGeometry().center()).manhattanLength(), 20) << c.what;
        }
    }
}

TEST(TFormKinds, BorderlessModalWindowKeepsNoTitleBar)
{
    TForm login;
    // Set before the window is shown; the flags are then read from inside the modal loop.
    login.SetBorderless(true);
    bool frameless = false, modal = false;
    QTimer::singleShot(0, &login, [&] {
        frameless = login.windowFlags() & Qt::FramelessWindowHint;
        modal = login.isModal();
        login.Close();
    });
    login.ShowModal();
    EXPECT_TRUE(frameless);
    EXPECT_TRUE(modal);
}

TEST(TFormKinds, PlainWindowIsNonModalWithCloseBoxAndReleasedOnClose)
{
    QPointer<TForm> plain = new TForm(nullptr, FormKind::Plain);
    plain->resize(200, 100);
    plain->Show();
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(plain->isModal());
    EXPECT_TRUE(plain->windowFlags() & Qt::WindowCloseButtonHint);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // With no opener to centre on, the window goes to the middle of the screen's available area.
    EXPECT_LE((plain->frameGeometry().center() - screen.center()).manhattanLength(), 20);
    plain->Close();
    // The window deletes itself some time after Close, so the test lets events run until the
    // pointer is null.
    QTRY_VERIFY(plain.isNull());
}

TEST(TFormKinds, WindowClosedByItsInitialisationIsNeverShown)
{
    ClosingOnInitialise modal(nullptr);
    EXPECT_EQ(modal.ShowModal(), 0);  // returns at once instead of waiting
    EXPECT_FALSE(modal.isVisible());
}

// Closes from its own show event, later than ClosingOnInitialise: the window is already being
// shown, but the modal loop has not started yet.
class ClosingWhenShown : public TForm {
public:
    using TForm::TForm;

protected:
    void showEvent(QShowEvent* event) override
    {
        TForm::showEvent(event);
        CloseWith(7);
    }
};

TEST(TFormKinds, ModalWindowClosedWhileBeingShownReturnsItsResult)
{
    ClosingWhenShown modal(nullptr);
    // Without the guard the modal loop would start after the close and never end; the watchdog
    // ends it so that the failure shows as a wrong result, not a hung test.
    bool watchdogFired = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        watchdogFired = true;
        QCoreApplication::exit(1);  // ends every running event loop of this thread
    });
    watchdog.start(3000);
    // The result must be the 7 given to CloseWith, kept from before the loop would have begun.
    EXPECT_EQ(modal.ShowModal(), 7);
    EXPECT_FALSE(watchdogFired);
}

TEST(TFormFlash, FlashesTenTimesByDefaultAndAsOftenAsAsked)
{
    QList<QPair<int, int>> flashes;
    // The handler records the request and nothing flashes. The previous one is put back before the
    // checks, because this one refers to the local list.
    FlashHandler previous = SetFlashHandler([&](QWidget*, int count, int interval) {
        flashes.append({count, interval});
    });
    TForm form;
    form.FlashForm();
    form.FlashForm(300);
    SetFlashHandler(previous);
    // Only the count differs between the two calls; the interval is 200 in both.
    EXPECT_EQ(flashes, (QList<QPair<int, int>>{{10, 200}, {300, 200}}));
}

TEST(TErrorForm, ShowsTheErrorTextAndInTestsGoesToTheAnswerer)
{
    TErrorForm window(nullptr, QStringLiteral("Error BASE/1003 Variable does not exist: X"));
    bool closedByEnter = false;
    QTimer::singleShot(0, &window, [&] {
        ASSERT_NE(window.Text(), nullptr);
        EXPECT_EQ(window.Text()->toPlainText(), window.cTexto);
        EXPECT_TRUE(window.Text()->isReadOnly());
        // Key presses need an active window and a focused widget, so both are arranged first. The
        // focus is on the read-only text, which shows that Enter reaches the button from there.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.Text()->setFocus();
        QTest::keyClick(window.Text(), Qt::Key_Return);  // Enter presses its button
        // Read before the Close below, which would otherwise make the window look closed in any
        // case.
        closedByEnter = window.IsClosed();
        window.Close();  // never left waiting
    });
    window.ShowModal();
    EXPECT_TRUE(closedByEnter);

    // Created only after the real window has been tested. With it in place, ShowError leaves a
    // Stop record with the text and does not wait for a user.
    ScriptedAnswerer answerer;
    TErrorForm::ShowError(QStringLiteral("fallo"));
    ASSERT_EQ(answerer.records.size(), 1);
    EXPECT_EQ(answerer.records[0].kind, MsgKind::Stop);
    EXPECT_EQ(answerer.records[0].text, QStringLiteral("fallo"));
}

}  // namespace
