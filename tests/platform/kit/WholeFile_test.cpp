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
