/*
 * Exercises the option box, date range, notices, wait window and screen print, and checks both
 * their results and their layout. Blocking dialogs are answered by an action armed with WhenModal
 * before the call. Notices that return at once are looked up among the top-level windows by object
 * name. The wait window is shared state that lasts from one call to the next until WAITOFF, so the
 * order of those calls matters. Printing is caught by a handler that collects the jobs.
 */
#include "PrintPdf.h"
#include "foundation/HardCopy.h"
#include "foundation/MsgDate.h"
#include "foundation/MsgOptions.h"
#include "foundation/Notices.h"
#include "foundation/PrintPreview.h"
#include "foundation/WaitWindow.h"
#include "platform/kit/TDateEdit.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MsgOptions, ButtonsAreTrimmedAndThePressedOneIsTheResult)
{
    QString caption;
    bool focused = false;
    WhenModal([&](QWidget* w) {
        caption = Child<QPushButton>(w, "option1")->text();
        // Focus shows the default, option 2, and is read before the click on option 1 ends the
        // dialog; the result must follow the click, not the default.
        focused = Child<QPushButton>(w, "option2")->hasFocus();
        Child<QPushButton>(w, "option1")->click();
    });
    EXPECT_EQ(MSGOPTIONS(QStringLiteral("¿Qué hacer?"), QStringLiteral("T"), {},
                         {QStringLiteral("  Guardar  "), QStringLiteral("Descartar")}, 2),
              1);
    EXPECT_EQ(caption, QStringLiteral("Guardar"));
    EXPECT_TRUE(focused);

    // Closing without a choice gives 0, which cannot be mistaken for a button because options
    // count from 1.
    WhenModal([](QWidget* w) { w->close(); });
    EXPECT_EQ(MSGOPTIONS(QStringLiteral("X"), QStringLiteral("T"), {}, {QStringLiteral("A"), QStringLiteral("B")}), 0);
}

TEST(MsgOptions, TheTimerChoosesTheDefaultOption)
{
    // Nobody clicks: after a second the default option (2) is chosen.
    EXPECT_EQ(MSGOPTIONS(QStringLiteral("X"), QStringLiteral("T"), {},
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2, 1),
              2);
}

TEST(MsgOptions, RowOfEqualButtonsIsCentred)
{
    const OptionsGeometry g = MsgOptionsGeometry(QStringLiteral("P"), QStringLiteral("T"),
                                                 {QStringLiteral(" Sí "), QStringLiteral("Cancelar todo")}, false);
    EXPECT_EQ(g.rowWidth, 2 * (g.buttonWidth + 10));
    EXPECT_GE(g.dialogWidth, g.rowWidth + 15);
    // Each button takes its width plus 10, and half of that gap lies to its left. With buttons of
    // 80 the row is 180; in a dialog of 200 it starts at 10 + 5 = 15.
    EXPECT_EQ(g.rowStart, (g.dialogWidth - g.rowWidth) / 2 + 5);
    EXPECT_EQ(MsgOptionsGeometry(QStringLiteral("P"), QStringLiteral("T"), {QStringLiteral("A")}, true).dialogWidth,
              MsgOptionsGeometry(QStringLiteral("P"), QStringLiteral("T"), {QStringLiteral("A")}, false).dialogWidth +
                  45);
}

TEST(MsgDate, AcceptGivesBothDatesCancelLeavesThem)
{
    for (const bool accept : {true, false}) {
        QDate start(2026, 1, 1), end(2026, 1, 31);
        WhenModal([&](QWidget* w) {
            auto* to = Child<TDateEdit>(w, "end");
            to->LineEdit()->setFocus();
            // Selecting the old date makes the typed one replace it.
            to->LineEdit()->selectAll();
            QTest::keyClicks(to->LineEdit(), QStringLiteral("28/02/2026"));
            Child<QPushButton>(w, accept ? "accept" : "cancel")->click();
        });
        EXPECT_EQ(MSGDATE(start, end), accept);
        EXPECT_EQ(start, QDate(2026, 1, 1));
        // The same date is typed in both rounds, so on cancel the edit must be discarded and 31
        // January kept.
        EXPECT_EQ(end, accept ? QDate(2026, 2, 28) : QDate(2026, 1, 31));
    }
}

TEST(Notices, WaitAndLogoReturnOnceClosed)
{
    // No driver is armed here, so the call has to return by itself.
    MSGWAIT(QStringLiteral("Listo"), QStringLiteral("Aviso"), 0);
    EXPECT_FALSE(ApplicationBusy());

    QPixmap logo(40, 30);
    logo.fill(Qt::blue);
    QSize shown;
    WhenModal([&](QWidget* w) {
        // The size is taken before the click, which is what dismisses the logo.
        shown = w->size();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
    });
    MSGLOGO(logo, 60);
    EXPECT_EQ(shown, QSize(40, 30));
    // Red is the low byte and blue the high one: 65535 is 255 + 255 * 256, red and green full,
    // hence yellow; 8388608 is 128 * 65536, blue 128.
    EXPECT_EQ(ColorFromValue(65535), QColor(Qt::yellow));
    EXPECT_EQ(ColorFromValue(8388608), QColor(0, 0, 128));
}

TEST(Notices, WaitOnMeterAddsABarOnlyToANewWindow)
{
    WAITONMETER(QStringLiteral("Importando"), QStringLiteral("Espere"), 200);
    ASSERT_NE(WaitOnMeter(), nullptr);
    EXPECT_EQ(WaitOnMeter()->maximum(), 200);
    WaitOnMeterStep();
    // With a maximum of 200, one step brings the value to 2, not 1.
    EXPECT_EQ(WaitOnMeter()->value(), 2);
    const int height = WaitWindow()->height();
    // The window is still open, so it is reused: its height stays the same and no new bar is made,
    // while the pointer to the old bar is dropped. A caller who wants a bar must call WAITOFF
    // first.
    WAITONMETER(QStringLiteral("Otra vez"));
    EXPECT_EQ(WaitOnMeter(), nullptr);  // forgotten by every call
    EXPECT_EQ(WaitWindow()->height(), height);
    WAITOFF();
    EXPECT_EQ(WaitWindow(), nullptr);

    WAITON(QStringLiteral("Sin barra"));
    // The height without a bar is the baseline; WAITOFF then forces a new window, which the bar
    // makes 40 taller.
    const int plain = WaitWindow()->height();
    WAITOFF();
    WAITONMETER(QStringLiteral("Con barra"));
    EXPECT_EQ(WaitWindow()->height(), plain + 40);
    WAITOFF();
}

TEST(Notices, ToolTipBesideItsControlClosesOnAClick)
{
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 100, 20);
    window.show();
    MSGTOOLTIP(edit, QStringLiteral("Capture el RFC"), QStringLiteral("Dato Obligado..."));
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("MsgToolTip") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr);
    // The point is in the edit's own coordinates, which puts the tip 20 pixels below its lower
    // edge.
    EXPECT_EQ(tip->pos(), edit->mapToGlobal(QPoint(50, 40)));  // half the width, twice the height
    // Turns null if the click destroys the tip, so the check below never touches a deleted widget.
    QPointer<QWidget> guard(tip);
    QTest::mouseClick(tip, Qt::LeftButton, {}, QPoint(3, 3));
    // No event loop runs here, so a pending deferred delete has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
}

TEST(Notices, PostItReturnsWhenClosed)
{
    QString title;
    WhenModal([&](QWidget* w) {
        title = w->windowTitle();
        w->close();
    });
    MSGPOSTIT(QStringLiteral("Recordatorio"), QStringLiteral("Nota"), {}, false);
    EXPECT_EQ(title, QStringLiteral("Nota"));
}

TEST(Notices, DesktopNoticeBelongsToTheApplicationAndReturnsAtOnce)
{
    QWidget window;
    window.show();
    // An active window is the likely parent to be picked up by mistake, so the null parent below
    // means something.
    window.activateWindow();
    MSGDESKTOP(QStringLiteral("Respaldo terminado"), QStringLiteral("Aviso"), {}, false);
    QWidget* notice = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("MsgDesktop") && w->isVisible())
            notice = w;
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parentWidget(), nullptr);
    EXPECT_EQ(notice->size(), QSize(330, 290));
    EXPECT_FALSE(notice->isModal());
    // Closed here because the notice is not modal and would stay on screen after the test.
    notice->close();
}

TEST(HardCopy, PrintsOneLandscapeJobNamedByTheTitle)
{
    QWidget window;
    window.resize(200, 100);
    QList<PrintJob> jobs;
    const PrintJobHandler previous = SetPrintJobHandler([&](const PrintJob& j) { jobs << j; });
    HARDCOPY(&window, true, QStringLiteral("Pantalla"));
    // Restored before the assertions, since a failed ASSERT leaves the test at once and the
    // handler refers to the local job list.
    SetPrintJobHandler(previous);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].name, QStringLiteral("Pantalla"));
    EXPECT_TRUE(jobs[0].landscape);
    EXPECT_FALSE(ApplicationBusy());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Paints the collected job after HARDCOPY has returned, so the job must still be able to draw
    // the window's picture by then.
    EXPECT_GT(PaintJobToPdf(jobs[0], dir.filePath(QStringLiteral("screen.pdf"))), 0);
}

}  // namespace
