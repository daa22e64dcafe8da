#include "shell/EditorTexto.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        ASSERT_TRUE(SaveMailTemplate(path, *loaded, loaded->text)) << c.what;
        EXPECT_EQ(Bytes(path), c.bytes) << c.what;
    }

    // A character Windows-1252 cannot hold is not lost.
    const MailTemplate narrow = DecodeMailTemplate("\xe1");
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

TEST(MailTemplateFiles, FailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("m.txt");
    Write(path, "antes");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool saved = SaveMailTemplate(path, DecodeMailTemplate("antes"), QStringLiteral("después"));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (saved)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    EXPECT_EQ(Bytes(path), "antes");
}

}  // namespace
