/*
 * Opens the memo, the text viewer and the yes/no question as a user would and checks what each
 * hands back. Every one of these calls blocks until its window closes, so WhenModal is armed first
 * and its action runs inside the dialog's own event loop. The actions store what they see in local
 * variables, which are compared after the call returns. The print question also writes its answer
 * to the shared application data.
 */
#include "foundation/AppDataAccess.h"
#include "foundation/MsgMemo.h"
#include "foundation/TFDialogoSiNo.h"
#include "foundation/TFVisorArchivo.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(MsgMemo, AcceptGivesTheMemoTextOtherwiseTheTextGiven)
{
    const struct {
        bool editable;
        bool accept;
        QString expected;
    } cases[] = {
        {true, true, QStringLiteral("línea 1\nmás")},
        {true, false, QStringLiteral("línea 1")},
        {false, true, QStringLiteral("línea 1")},
    };
    for (const auto& c : cases) {
        bool readOnly = false;
        WhenModal([&](QWidget* w) {
            auto* memo = Child<QPlainTextEdit>(w, "memo");
            readOnly = memo->isReadOnly();
            // Moves to the end so the insertion appends; at the start of the text the result would
            // be the new line followed by "línea 1".
            memo->moveCursor(QTextCursor::End);
            // Inserting through code is not stopped by the read-only setting, so the read-only
            // case must leave the text alone here.
            if (!readOnly)
                memo->insertPlainText(QStringLiteral("\nmás"));
            if (c.accept)
                Child<QPushButton>(w, "accept")->click();
            else
                w->close();
        });
        // The second case types the same addition as the first but closes the window, so the edit
        // must be dropped and "línea 1" returned.
        EXPECT_EQ(MSGMEMO(QStringLiteral("línea 1"), QStringLiteral("Log"), c.editable), c.expected);
        EXPECT_EQ(readOnly, !c.editable);
    }
}

TEST(TFVisorArchivo, ShowsTheTextUnderTheCallersTitle)
{
    TFVisorArchivo viewer;
    viewer.cTitulo = QStringLiteral("Cadena Original");
    viewer.cTexto = QStringLiteral("||1.1|UUID||");
    QString caption, text;
    // Caption and text are copied while the window is open, before the click on "salir" ends it.
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        text = Child<QPlainTextEdit>(w, "memo")->toPlainText();
        Child<QPushButton>(w, "salir")->click();
    });
    viewer.ShowModal();
    EXPECT_EQ(caption, QStringLiteral("Cadena Original"));
    EXPECT_EQ(text, QStringLiteral("||1.1|UUID||"));
    EXPECT_TRUE(viewer.IsClosed());
}

TEST(TFDialogoSiNo, OnlySiAnswersYes)
{
    const struct {
        const char* how;
        bool answer;
    } cases[] = {{"si", true}, {"no", false}, {"close box", false}};
    for (const auto& c : cases) {
        QString caption, question, yesTip;
        WhenModal([&](QWidget* w) {
            caption = w->windowTitle();
            question = Child<QLabel>(w, "pregunta")->text();
            yesTip = Child<QPushButton>(w, "si")->toolTip();
            // The "how" text doubles as the button's object name. No button is called "close box",
            // so that case finds null and closes the window instead.
            if (auto* button = Child<QPushButton>(w, c.how))
                button->click();
            else
                w->close();
        });
        CurrentAppData().SetlSi(true);  // a stale answer of an earlier document
        EXPECT_EQ(AskPrintQuestion(), c.answer) << c.how;
        // The answer must reach the shared flag too: for "no" and the close box the true set
        // beforehand has to be overwritten with false.
        EXPECT_EQ(CurrentAppData().lSi(), c.answer) << c.how;
        EXPECT_EQ(caption, QStringLiteral("Imprimir CFD..."));
        EXPECT_EQ(question, QStringLiteral("¿Desea imprimir el documento?"));
        EXPECT_TRUE(yesTip.contains(QStringLiteral("Imprime el documento"))) << yesTip.toStdString();
    }
}

}  // namespace
