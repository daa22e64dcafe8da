// A file is written whole or reported as not written: on a full disk the write fails, the old
// file stays as it was and no temporary file is left; a file kept is never replaced.
#include "platform/kit/IniFile.h"
#include "platform/kit/WholeFile.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(WholeFile, WritesReplacesOrKeepsAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    for (const FileSync sync : {FileSync::Durable, FileSync::WholeOnly}) {
        QString error;
        EXPECT_TRUE(WriteFileWhole(path, "one", &error, sync)) << error.toStdString();
        EXPECT_TRUE(WriteFileWhole(path, "two", &error, sync)) << error.toStdString();
        EXPECT_EQ(Read(path), "two");
        EXPECT_TRUE(FileHolds(path, "two"));
        EXPECT_FALSE(FileHolds(path, "tw"));
        EXPECT_FALSE(WriteFileWhole(path, "three", &error, sync, ExistingFile::Keep));
        EXPECT_EQ(Read(path), "two");
        QFile::remove(path);
        EXPECT_TRUE(WriteFileWhole(path, "", &error, sync, ExistingFile::Keep)) << error.toStdString();
        EXPECT_EQ(Read(path), "");
        QFile::remove(path);
    }
    EXPECT_TRUE(Files(dir.path()).isEmpty()) << Files(dir.path()).join(' ').toStdString();
    QString error;
    EXPECT_FALSE(WriteFileWhole(dir.filePath(QStringLiteral("no/such/folder.txt")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A temporary made ahead is written into by the next write of its path (keeping an old file's
// mode) and otherwise goes with its handle; a folder it cannot be made in changes nothing.
TEST(WholeFile, AFileMadeAheadIsTakenByItsWriteOrLeavesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.pdf")), other = dir.filePath(QStringLiteral("b.pdf"));
    struct Case {
        const char* name;
        bool existing;  // an old file of mode 0600 is there
        bool written;   // the path is written while the handle lives
    };
    for (const Case& c : {Case{"written new", false, true}, Case{"written over an old file", true, true},
                          Case{"not written", false, false}}) {
        SCOPED_TRACE(c.name);
        if (c.existing) {
            Put(path, "old");
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        }
        {
            const FileMadeAhead ahead(path);
            const FileMadeAhead twice(path);  // a second handle of that path makes nothing more
            if (c.written) {
                QString error;
                EXPECT_TRUE(WriteFileWhole(path, "nuevo", &error, FileSync::WholeOnly)) << error.toStdString();
                EXPECT_TRUE(WriteFileWhole(other, "otro", &error, FileSync::WholeOnly)) << error.toStdString();
                EXPECT_TRUE(WriteFileWhole(path, "de nuevo", &error, FileSync::WholeOnly)) << error.toStdString();
            }
        }
        if (c.written) {
            EXPECT_EQ(Read(path), "de nuevo");
            EXPECT_EQ(Read(other), "otro");
        }
        if (c.existing) {
            const QFile::Permissions others =
                QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
            EXPECT_EQ(QFile::permissions(path) & (others | QFile::ReadOwner | QFile::WriteOwner),
                      QFile::ReadOwner | QFile::WriteOwner);
        }
        const QStringList left = Files(dir.path());
        const QStringList expected = c.written ? QStringList{"a.pdf", "b.pdf"} : QStringList{};
        EXPECT_EQ(left, expected) << left.join(' ').toStdString();
        QFile::remove(path);
        QFile::remove(other);
    }
    const QString missing = dir.filePath(QStringLiteral("no/such/folder.pdf"));
    {
        const FileMadeAhead ahead(missing);
    }
    EXPECT_FALSE(WriteFileWhole(missing, "x"));
    EXPECT_TRUE(Files(dir.path()).isEmpty());
}

// 10,000 bytes where about 4 KiB fit: a buffered write would take them and lose the rest.
TEST(WholeFile, AFullDiskFailsAndLeavesTheOldFile)
{
    QString whyNot;
    const auto disk = SmallDisk::Make(4096, &whyNot);
    if (!disk)
        GTEST_SKIP() << whyNot.toStdString();
    const QString path = disk->FilePath(QStringLiteral("CFDI.ini"));
    Put(path, "[Empresas]\r\nEmpresa1=Uno\r\n");
    const QByteArray big(10000, 'x');
    for (const FileSync sync : {FileSync::Durable, FileSync::WholeOnly}) {
        QString error;
        {
            SmallDisk::Full full(*disk);
            EXPECT_FALSE(WriteFileWhole(path, big, &error, sync));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(Read(path), "[Empresas]\r\nEmpresa1=Uno\r\n");
    }
    IniFile ini(path);
    {
        SmallDisk::Full full(*disk);
        EXPECT_FALSE(ini.WriteString(QStringLiteral("Empresas"), QStringLiteral("Empresa2"), QString(big)));
    }
    EXPECT_EQ(ini.ReadString(QStringLiteral("Empresas"), QStringLiteral("Empresa1")), "Uno");
    EXPECT_EQ(Files(disk->Folder()), QStringList{QStringLiteral("CFDI.ini")}) << "a temporary file was left";
}

}  // namespace
