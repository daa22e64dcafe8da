/*
 * Runs the save, copy, move and delete functions on real files and judges them by their result and
 * by what is on disk afterwards. The fixture gives every test a temporary folder of its own,
 * reached through at(), so no test sees another's files. Where a question or an error is expected,
 * a ScriptedAnswerer supplies the answer and records the message.
 */
#include "foundation/MsgFiles.h"
#include "platform/kit/MessageService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker keeps a file that cannot be opened from passing as an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class MsgFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(MsgFilesTest, SaveAppendsWithCrLfAndIgnoresEmptyText)
{
    const QString file = at(QStringLiteral("Message.Txt"));
    EXPECT_FALSE(MSGSAVE(QString(), file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(MSGSAVE(QStringLiteral("uno"), file));
    EXPECT_TRUE(MSGSAVE(42, file));
    EXPECT_FALSE(MSGSAVE(QStringLiteral(""), file));
    // The line break goes between entries, so none trails the last one, and the refused empty text
    // left no mark.
    EXPECT_EQ(readAll(file), QByteArray("uno\r\n42"));
    // The third argument replaces the content instead of appending.
    EXPECT_TRUE(MSGSAVE(QStringLiteral("nuevo"), file, true));
    EXPECT_EQ(readAll(file), QByteArray("nuevo"));
}

TEST_F(MsgFilesTest, CopyRenamesOnAClashAndExpandsWildcards)
{
    QDir().mkpath(at("src"));
    QDir().mkpath(at("dst"));
    write(at("src/A1.xml"), "a1");
    write(at("src/A2.xml"), "a2");
    write(at("src/A1.pdf"), "pdf");
    write(at("dst/A1.xml"), "old");

    // A1.xml is taken in dst, so its copy becomes "A1 (2).xml" and the old file stays; A2.xml is
    // free and keeps its name.
    EXPECT_TRUE(MSGCOPY({at("src/*.xml")}, {at("dst")}));
    EXPECT_EQ(readAll(at("dst/A1.xml")), QByteArray("old"));
    EXPECT_EQ(readAll(at("dst/A1 (2).xml")), QByteArray("a1"));
    EXPECT_EQ(readAll(at("dst/A2.xml")), QByteArray("a2"));
    EXPECT_FALSE(QFile::exists(at("dst/A1.pdf")));
    EXPECT_TRUE(QFile::exists(at("src/A1.xml")));

    // One source to a file name in a folder that does not exist yet.
    EXPECT_TRUE(MSGCOPY({at("src/A1.pdf")}, {at("new/copia.pdf")}));
    EXPECT_EQ(readAll(at("new/copia.pdf")), QByteArray("pdf"));
}

TEST_F(MsgFilesTest, RefusedFolderQuestionAbortsAndFailuresAreShown)
{
    write(at("a.txt"), "a");
    {
        ScriptedAnswerer answerer({false});
        // The scripted No refuses the missing folder, and the copy must then stop without creating
        // it.
        EXPECT_FALSE(MSGCOPY({at("a.txt")}, {at("falta/")}, {}, true, false));
        ASSERT_EQ(answerer.records.size(), 1);
        EXPECT_EQ(answerer.records[0].kind, MsgKind::Question);
        EXPECT_FALSE(QDir(at("falta")).exists());
    }
    {
        ScriptedAnswerer answerer;
        EXPECT_FALSE(MSGCOPY({at("no-existe.txt")}, {dir.path()}));
        ASSERT_EQ(answerer.records.size(), 1);
        EXPECT_EQ(answerer.records[0].kind, MsgKind::Stop);
        // The same failure with the sixth argument true still returns false but adds no record.
        EXPECT_FALSE(MSGCOPY({at("no-existe.txt")}, {dir.path()}, {}, true, true, true));
        EXPECT_EQ(answerer.records.size(), 1);  // no error display
    }
}

TEST_F(MsgFilesTest, MoveAndDeleteToTheRecycleBin)
{
    // Has to come before MSGDELETE: the freedesktop trash lies under XDG_DATA_HOME, and the user's
    // own must stay untouched.
    qputenv("XDG_DATA_HOME", at("data").toUtf8());  // the recycle bin of this test
    QDir().mkpath(at("data"));
    write(at("m.txt"), "m");
    EXPECT_TRUE(MSGMOVE({at("m.txt")}, {at("moved.txt")}));
    EXPECT_FALSE(QFile::exists(at("m.txt")));
    EXPECT_EQ(readAll(at("moved.txt")), QByteArray("m"));

    {
        ScriptedAnswerer answerer({false});
        EXPECT_FALSE(MSGDELETE({at("moved.txt")}, {}, true, false));
        EXPECT_TRUE(QFile::exists(at("moved.txt")));
    }
    EXPECT_TRUE(MSGDELETE({at("moved.txt")}));
    EXPECT_FALSE(QFile::exists(at("moved.txt")));
    // The environment belongs to the whole process, and this folder goes away with the fixture.
    qunsetenv("XDG_DATA_HOME");
}

}  // namespace
