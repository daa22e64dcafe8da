/*
 * Checks the wait window that WAITON opens and WAITOFF closes, along with the busy state and wait
 * cursor that go with it. These are shared by the whole process, so a test must leave them cleared
 * for the next one.
 */
#include "foundation/DialogSupport.h"
#include "foundation/WaitWindow.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Needs an open window, since the result of WaitWindow() is used without a null check.
QString labelText(const char* name)
{
    auto* label = WaitWindow()->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<no label>");
}

TEST(WaitWindow, OneWindowWhoseTextAndWidthFollowEachCall)
{
    ASSERT_EQ(WaitWindow(), nullptr);
    WAITON(QStringLiteral("  Cargando documentos  "));
    QWidget* first = WaitWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(ApplicationBusy());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    EXPECT_EQ(labelText("title"), QStringLiteral("Espere un momento por favor..."));
    EXPECT_EQ(labelText("text"), QStringLiteral("Cargando documentos"));
    const QSize before = first->size();

    // 24 + 8 + 40 = 72 characters, below the wrap at 79, so the text stays on one line: the window
    // grows wider but no taller.
    WAITON(QStringLiteral("Procesando Documento -->") + QStringLiteral("A") + u'-' + QStringLiteral("123456") +
               QString(40, u'x'),
           QStringLiteral("Documentos"));
    EXPECT_EQ(WaitWindow(), first);
    EXPECT_EQ(labelText("title"), QStringLiteral("Documentos"));
    EXPECT_TRUE(labelText("text").startsWith(QStringLiteral("Procesando Documento -->A-123456")));
    EXPECT_GT(first->width(), before.width());
    EXPECT_EQ(first->height(), before.height());
    EXPECT_TRUE(ApplicationBusy());

    // One WAITOFF ends two WAITON calls, so calls are not counted; a second wait cursor left on
    // Qt's stack would show up below.
    WAITOFF();
    EXPECT_EQ(WaitWindow(), nullptr);
    EXPECT_FALSE(ApplicationBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    WAITOFF();  // twice in a row is harmless
    EXPECT_FALSE(ApplicationBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitWindow, GuardClosesTheWindowWhenTheScopeEnds)
{
    {
        WaitGuard wait(QStringLiteral("Timbrando"));
        ASSERT_NE(WaitWindow(), nullptr);
        EXPECT_TRUE(ApplicationBusy());
    }
    EXPECT_EQ(WaitWindow(), nullptr);
    EXPECT_FALSE(ApplicationBusy());
}

TEST(WaitWindow, TextLinesSplitAtBreaksAndWrapAt79)
{
    // 100 characters wrap as 79 + 21. "\r\n" counts as one break, with no empty line between.
    const QString longLine(100, u'a');
    EXPECT_EQ(WaitTextLines(QStringLiteral("uno\r\ndos")), QStringList({"uno", "dos"}));
    EXPECT_EQ(WaitTextLines(longLine), QStringList({QString(79, u'a'), QString(21, u'a')}));
}

}  // namespace
