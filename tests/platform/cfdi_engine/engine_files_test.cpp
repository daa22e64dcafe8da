// Writing a whole file in place of another: the target holds the old file or the whole new one, an
// existing file is kept when asked, the folder is made when missing, and nothing else is left in
// the folder whatever the outcome.
#include "platform/cfdi_engine/EngineFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

struct ReplaceCase {
    const char* name;
    const char* target;  // inside the test's folder; "plain" is a regular file there
    const char* before;  // the target's contents beforehand; null when there is none
    cfdi::Existing existing;
    bool written;
    const char* after;          // the target's contents afterwards; null when there is none
    const char* errorFragment;  // in the reason given on failure
};

const ReplaceCase kReplaceCases[] = {
    {"NewFileKept", "A1.xml", nullptr, cfdi::Existing::Keep, true, "nuevo", ""},
    {"NewFileReplacing", "A1.xml", nullptr, cfdi::Existing::Replace, true, "nuevo", ""},
    {"ExistingFileKept", "A1.xml", "anterior", cfdi::Existing::Keep, false, "anterior", "ya existe"},
    {"ExistingFileReplaced", "A1.xml", "anterior", cfdi::Existing::Replace, true, "nuevo", ""},
    {"FolderMadeKept", "Facturas/2024/A1.xml", nullptr, cfdi::Existing::Keep, true, "nuevo", ""},
    {"FolderMadeReplacing", "Facturas/2024/A1.xml", nullptr, cfdi::Existing::Replace, true, "nuevo", ""},
    {"FolderIsAFileKept", "plain/A1.xml", nullptr, cfdi::Existing::Keep, false, nullptr, "no se pudo escribir"},
    {"FolderIsAFileReplacing", "plain/A1.xml", nullptr, cfdi::Existing::Replace, false, nullptr, "no se pudo escribir"},
};

void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineFilesReplacing : public ::testing::TestWithParam<ReplaceCase> {};

QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_P(EngineFilesReplacing, TargetHoldsTheOldOrTheWholeNewFileAndNothingElseIsLeft)
{
    const ReplaceCase& c = GetParam();
    QTemporaryDir dir;
    {
        QFile plain(dir.filePath(QStringLiteral("plain")));
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("not a folder");
    }
    const QString target = dir.filePath(QString::fromLatin1(c.target));
    if (c.before) {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.before);
    }
    std::string error;
    const bool written = cfdi::writeFileReplacing(target.toStdString(), "nuevo", &error, c.existing);
    EXPECT_EQ(written, c.written) << error;
    EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
    EXPECT_EQ(QFile::exists(target), c.after != nullptr);
    if (c.after) {
        EXPECT_EQ(contentsOf(target), QByteArray(c.after));
    }
    // Only the target (and the plain file) remain: no temporary name of the write is left behind.
    QDir folder = QFileInfo(target).dir();
    const QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : left)
        EXPECT_TRUE(name == QFileInfo(target).fileName() || name == QStringLiteral("plain")) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, EngineFilesReplacing, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineFiles, LargeFileIsWrittenWhole)
{
    QTemporaryDir dir;
    std::string contents(3 * 1024 * 1024 + 17, 'x');
    for (std::size_t i = 0; i < contents.size(); i += 4093)
        contents[i] = static_cast<char>('a' + i % 26);
    for (const cfdi::Existing existing : {cfdi::Existing::Keep, cfdi::Existing::Replace}) {
        const QString target =
            dir.filePath(existing == cfdi::Existing::Keep ? QStringLiteral("keep.xml") : QStringLiteral("replace.xml"));
        ASSERT_TRUE(cfdi::writeFileReplacing(target.toStdString(), contents, nullptr, existing));
        const QByteArray back = contentsOf(target);
        EXPECT_EQ(back.size(), qsizetype(contents.size()));
        EXPECT_TRUE(back == QByteArray::fromStdString(contents));
    }
}

}  // namespace
