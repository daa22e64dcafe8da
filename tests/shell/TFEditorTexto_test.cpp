// The mail-body editor window: a missing file, placeholders over the selection, save.
#include "support/ModalDriver.h"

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

TEST(EditorTextoWindow, ARichTextBodyIsNeverFlattenedSilently)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}\\f0\\fs24 "
                           "Hola {\\b\\cf1 [Nombre del Receptor o Cliente]}\\~:\\par}";
    QTemporaryDir dir;
    const QString path = dir.filePath("Machote_email.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    ScriptedAnswerer answers;

    // Saved without an edit: byte for byte (bold, colour, size and the non-breaking space stay).
    Edit(path, [](TFEditorTexto& e) { e.oBtnGuardar->click(); });
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Bytes(path), rtf);

    // A placeholder inserted at the end goes in among the formatting, nothing asked.
    Edit(path, [](TFEditorTexto& e) {
        e.oRichEdit1->moveCursor(QTextCursor::End);
        e.UUID();
        e.oBtnGuardar->click();
    });
    EXPECT_TRUE(answers.records.isEmpty());
    EXPECT_EQ(Bytes(path), QByteArray(rtf).replace(":\\par}", ":[UUID]\\par}"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(rtf);
    file.close();

    // A change across the formatting asks first, No by default; No writes nothing.
    const auto removeName = [](TFEditorTexto& e) {
        QTextCursor cursor = e.oRichEdit1->textCursor();
        cursor.setPosition(28);  // "Cliente]" and the blank after the bold
        cursor.setPosition(37, QTextCursor::KeepAnchor);
        e.oRichEdit1->setTextCursor(cursor);
        e.oRichEdit1->insertPlainText(QStringLiteral("amigo"));
        e.oBtnGuardar->click();
    };
    answers.answers = {false};
    Edit(path, removeName);
    ASSERT_EQ(answers.records.size(), 1);
    EXPECT_EQ(answers.records[0].kind, MsgKind::Question);
    EXPECT_FALSE(answers.records[0].defaultYes);
    EXPECT_TRUE(answers.records[0].text.endsWith("Machote_email.txt.anterior"))
        << answers.records[0].text.toStdString();
    EXPECT_EQ(Bytes(path), rtf);
    EXPECT_FALSE(QFile::exists(path + ".anterior"));

    // Yes: the old file stays beside it and the new one is rich text of the new text.
    answers.clear();
    answers.answers = {true};
    Edit(path, removeName);
    EXPECT_EQ(answers.records.size(), 1);
    EXPECT_EQ(Bytes(path + ".anterior"), rtf);
    EXPECT_EQ(DecodeMailTemplate(Bytes(path)).text, "Hola [Nombre del Receptor o amigo:");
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
    EXPECT_TRUE(answers.records[0].text.startsWith("NO Existe el archivo\r\n" + path + "\r\nRevise"))
        << answers.records[0].text.toStdString();
    EXPECT_EQ(answers.records[0].title, "Error...");
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
