/*
 * Checks that mail templates survive being read, edited and saved, as plain text in their own
 * encoding or as rich text with its formatting. The tests decode bytes into a MailTemplate, change
 * its text and encode that text against the same MailTemplate, which tells the encoder what the
 * original looked like. Expected results are compared as bytes where nothing but the edited words
 * may change, and as decoded text where the markup may be rewritten. The file tests do the same
 * through LoadMailTemplate and SaveMailTemplate in a temporary folder, including the copy kept of
 * an old file and a save that fails.
 */
#include "shell/EditorTexto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives an empty array, the same as an empty file. The callers compare
// with non-empty contents, so a missing file still fails their checks.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces earlier contents, which lets tests reuse one path. The ASSERT leaves only this helper,
// not the calling test, and the bytes are on disk on return because QFile closes in its
// destructor.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(MailTemplateFiles, PlainTextStaysPlainInItsOwnEncodingAndLineEnds)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // Loaded text has plain line feeds whatever the file uses. In the first case the byte C1
    // followed by "r" is not valid UTF-8, so it is read as Windows-1252 and gives Á; in the
    // second, C3 B1 is valid UTF-8 for ñ.
    const Case cases[] = {
        {"Windows-1252 with CR LF", "Estimado [Nombre del Receptor o Cliente]:\r\nAdjunto su factura.\r\n\xc1rea",
         QStringLiteral("Estimado [Nombre del Receptor o Cliente]:\nAdjunto su factura.\nÁrea")},
        {"UTF-8 with LF", "Se\xc3\xb1or [Serie]-[Folio]\n", QStringLiteral("Señor [Serie]-[Folio]\n")},
        {"rtf in another case is plain", "{\\RTF1 x}", QStringLiteral("{\\RTF1 x}")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath("m.txt");
        Write(path, c.bytes);
        const auto loaded = LoadMailTemplate(path);
        ASSERT_TRUE(loaded) << c.what;
        EXPECT_EQ(loaded->format, TemplateFormat::Plain) << c.what;
        EXPECT_EQ(loaded->text, c.text) << c.what;
        // Saved unchanged: the same bytes, twice over.
        ASSERT_TRUE(SaveMailTemplate(path, *loaded, loaded->text)) << c.what;
        // The second save starts from a file that was already rewritten, and would show line ends
        // that grow, such as CR LF turning into CR CR LF.
        ASSERT_TRUE(SaveMailTemplate(path, *loaded, loaded->text)) << c.what;
        EXPECT_EQ(Bytes(path), c.bytes) << c.what;
    }

    // A character Windows-1252 cannot hold is not lost.
    const MailTemplate narrow = DecodeMailTemplate("\xe1");
    // The lone byte E1 is not valid UTF-8, so narrow is a Windows-1252 template. That encoding has
    // the euro sign but no check mark, so the encoder has to choose an encoding that decodes back
    // to the same text.
    EXPECT_EQ(DecodeMailTemplate(EncodeMailTemplate(narrow, QStringLiteral("á €  ✓"))).text, QStringLiteral("á €  ✓"));
    EXPECT_FALSE(LoadMailTemplate(dir.filePath("none.txt")));
}

TEST(MailTemplateFiles, RichTextIsReadAsTextAndWrittenAsRichText)
{
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
        "{\\*\\generator Riched20;}\\viewkind4\\uc1\\pard\\f0\\fs20 Estimado \\b [Nombre del Receptor o Cliente]\\b0 ,"
        "\\par Se\\'f1or\\tab \\{llaves\\} \\\\ \\u8364?\\line fin\\par\r\n}";
    EXPECT_EQ(FormatOfTemplate(rtf), TemplateFormat::Rich);
    const MailTemplate t = DecodeMailTemplate(rtf);
    EXPECT_EQ(t.text, QStringLiteral("Estimado [Nombre del Receptor o Cliente],\nSeñor\t{llaves} \\ €\nfin"));

    const QByteArray written = EncodeMailTemplate(t, t.text + QStringLiteral(" [UUID]"));
    EXPECT_TRUE(written.startsWith("{\\rtf1"));
    EXPECT_EQ(DecodeMailTemplate(written).text, t.text + QStringLiteral(" [UUID]"));
}

// A body with fonts, sizes, a colour and bold.
const QByteArray kFormatted =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}\\uc1\\pard\\f0\\fs20 Estimado {\\b\\cf1 [Nombre del Receptor o Cliente]}:"
    "\\par\r\n\\f1\\fs28 Adjunto su factura\\tab [Serie]-[Folio].\\par\r\n}";
// The text ends without a line feed although the source ends in \par, because the last paragraph
// mark only closes the text.
const QString kFormattedText =
    QStringLiteral("Estimado [Nombre del Receptor o Cliente]:\nAdjunto su factura\t[Serie]-[Folio].");

// Works on a copy, so kFormatted stays as it is. All occurrences are replaced, so the searched
// piece must occur just once in it.
QByteArray Replaced(const char* what, const char* with)
{
    return QByteArray(kFormatted).replace(what, with);
}

TEST(MailTemplateFiles, RichTextKeepsItsFormattingWhereTheChangedTextStandsTogether)
{
    const MailTemplate t = DecodeMailTemplate(kFormatted);
    ASSERT_EQ(t.text, kFormattedText);
    struct Case {
        const char* what;
        QString text;
        QByteArray expected;
    };
    const Case cases[] = {
        {"no change: the very bytes", kFormattedText, kFormatted},
        {"a word retyped", QString(kFormattedText).replace("Estimado", "Apreciable"),
         Replaced("Estimado", "Apreciable")},
        {"inside the bold, coloured run",
         QString(kFormattedText).replace("[Nombre del Receptor o Cliente]", "[Nombre de Emisor]"),
         Replaced("[Nombre del Receptor o Cliente]", "[Nombre de Emisor]")},
        {"typed at the end", kFormattedText + " Gracias.", Replaced("[Folio].\\par", "[Folio]. Gracias.\\par")},
        {"a new paragraph at the end", kFormattedText + "\nSaludos",
         Replaced("[Folio].\\par", "[Folio].\\par Saludos\\par")},
        {"at a paragraph's beginning, in its own font", QString(kFormattedText).replace("\nAdjunto", "\nSeñor Adjunto"),
         Replaced("Adjunto", "Se\\u241?or Adjunto")},
        {"braces and a backslash", QString(kFormattedText).replace("su factura", "{su} \\ factura"),
         Replaced("su factura", "\\{su\\} \\\\ factura")},
    };
    for (const Case& c : cases) {
        // FormattingKept has to give the same answer as the encoder's result, since it tells
        // beforehand whether the formatting will last.
        EXPECT_TRUE(FormattingKept(t, c.text)) << c.what;
        const QByteArray bytes = EncodeMailTemplate(t, c.text);
        EXPECT_EQ(bytes, c.expected) << c.what << "\n" << bytes.constData();
        EXPECT_EQ(RtfToText(bytes), c.text) << c.what;
    }
    // After a control word without its blank, typed text cannot run into the word.
    const QByteArray tight = "{\\rtf1 uno\\par\r\n\\pard dos\\par}";
    const auto spliced = ReplaceRtfText(tight, QStringLiteral("uno\nZ"));
    ASSERT_TRUE(spliced);
    // Were the blank after \pard lost, the bytes would read \pardZ, a different control word, and
    // the Z would vanish from the text.
    EXPECT_EQ(RtfToText(*spliced), QStringLiteral("uno\nZ"));
}

TEST(MailTemplateFiles, AChangeAcrossFormattingKeepsTheOldFileBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Machote_email.txt");
    Write(path, kFormatted);
    const MailTemplate t = DecodeMailTemplate(kFormatted);
    // The removed blank stands before the bold group and the placeholder inside it, so the change
    // crosses the group's brace and can't be made by exchanging one stretch of text.
    const QString text = QString(kFormattedText).replace(" [Nombre del Receptor o Cliente]", "");
    EXPECT_FALSE(FormattingKept(t, text));
    EXPECT_FALSE(FormattingKept(t, kFormattedText + QChar(1))) << "a character rich text cannot hold";
    QString keptAt;
    ASSERT_TRUE(SaveMailTemplate(path, t, text, &keptAt));
    EXPECT_EQ(keptAt, path + ".anterior");
    EXPECT_EQ(Bytes(keptAt), kFormatted);
    EXPECT_TRUE(Bytes(path).startsWith("{\\rtf1"));
    // The words are kept even though the formatting is not: the new file is still rich text and
    // decodes to the edited text.
    EXPECT_EQ(DecodeMailTemplate(Bytes(path)).text, text);
    // A second old version does not replace the first.
    Write(path, kFormatted);
    ASSERT_TRUE(SaveMailTemplate(path, t, text, &keptAt));
    // The name ending in .anterior is taken by the first save, so a number is added and both old
    // versions remain.
    EXPECT_EQ(keptAt, path + ".anterior2");
}

TEST(MailTemplateFiles, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("m.txt");
    Write(path, "antes");
    // Without write permission on the folder no file can be created or renamed in it, though m.txt
    // itself stays writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = SaveMailTemplate(path, DecodeMailTemplate("antes"), QStringLiteral("después"));
    // Restored before any check can leave the test, since QTemporaryDir needs the permission to
    // delete the folder's contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_EQ(Bytes(path), "antes");
}

}  // namespace
