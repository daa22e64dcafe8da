// The mail-body editor window: a missing file, placeholders over the selection, save.
#include "foundation/DialogDriver.h"

#include "platform/kit/MessageService.h"
#include "shell/TFEditorTexto.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `act` on the editor while it is shown modally over `path`.
void Edit(const QString& path, std::function<void(TFEditorTexto&)> act)
{
    TFEditorTexto editor;
    editor.Cuerpo = path;
    WhenModal([&act](QWidget* window) {
        auto* e = qobject_cast<TFEditorTexto*>(window);
        ASSERT_TRUE(e);
        act(*e);
        e->Salir();
    });
    editor.ShowModal();
}

TEST(EditorTextoWindow, PlaceholderReplacesTheSelectionAndSavesPlainText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Machote_email.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Folio: XXX\r\nGracias");
    file.close();
    ScriptedAnswerer answers;
    Edit(path, [](TFEditorTexto& e) {
        EXPECT_EQ(e.oRichEdit1->toPlainText(), "Folio: XXX\nGracias");
        QTextCursor cursor = e.oRichEdit1->textCursor();
        cursor.setPosition(7);
        cursor.setPosition(10, QTextCursor::KeepAnchor);
        e.oRichEdit1->setTextCursor(cursor);
        e.Folio();
        e.oRichEdit1->moveCursor(QTextCursor::End);
        e.Documento();
        e.oBtnGuardar->click();
        e.oBtnGuardar->click();
        EXPECT_TRUE(e.isVisible()) << "saving keeps the window open";
    });
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Bytes(path), "Folio: [Folio]\r\nGracias[Documento]");
}

TEST(EditorTextoWindow, MissingFileIsSaidAndNothingIsCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Machote_email_canc.txt");
    ScriptedAnswerer answers;
    Edit(path, [](TFEditorTexto& e) {
        EXPECT_TRUE(e.oRichEdit1->toPlainText().isEmpty());
        e.UUID();
        e.GuardaTexto();
    });
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].text, "NO Existe el archivo\r\n" + path);
    EXPECT_EQ(answers.records[0].title, "Error...");
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
