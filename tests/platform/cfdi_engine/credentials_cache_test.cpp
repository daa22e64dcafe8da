// What the engine keeps of a certificate and its key between documents serves only while the files
// stay the same: a file put in place of another, even of the same size and modification time, is
// read again.
#include "platform/cfdi_engine/Credentials.h"

#include "support/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes `bytes`, padded with zeros to `size` (a DER reader stops at the end of its object), to a
// new file beside `target`, gives it the target's modification time less `agedSeconds` and renames
// it over the target: another file of the same size and time (when not aged).
bool ReplaceKeepingSizeAndTime(const QString& target, QByteArray bytes, qsizetype size, int agedSeconds = 0)
{
    struct stat before {};
    if (bytes.size() > size || ::stat(QFile::encodeName(target).constData(), &before) != 0)
        return false;
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    const QString fresh = target + QStringLiteral(".nuevo");
    QFile file(fresh);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    struct timespec modified = before.st_mtim;
    modified.tv_sec -= agedSeconds;
    const struct timespec times[2] = {modified, modified};
    if (::utimensat(AT_FDCWD, QFile::encodeName(fresh).constData(), times, 0) != 0)
        return false;
    return ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(target).constData()) == 0;
}

struct Pairs {
    QTemporaryDir dir;
    TestCertificates::CertificateFiles first, second;
    qsizetype cerSize = 0, keySize = 0;

    Pairs()
    {
        TestCertificates::CertificateSpec other;
        other.rfc = QStringLiteral("XIA190128J61");
        other.number = QStringLiteral("30001000000500000002");
        first = TestCertificates::Make(dir.path(), QStringLiteral("emisor"));
        second = TestCertificates::Make(dir.path(), QStringLiteral("otro"), other);
        cerSize = std::max(ReadBytes(first.cerPath).size(), ReadBytes(second.cerPath).size()) + 16;
        keySize = std::max(ReadBytes(first.keyPath).size(), ReadBytes(second.keyPath).size()) + 16;
    }
    bool valid() const { return first.isValid() && second.isValid(); }
    // The first pair's files padded to the common sizes, so that the second can take their place
    // unseen by size and time, and dated a minute back, as installed files.
    bool padFirst() const
    {
        return ReplaceKeepingSizeAndTime(first.cerPath, ReadBytes(first.cerPath), cerSize, 60) &&
               ReplaceKeepingSizeAndTime(first.keyPath, ReadBytes(first.keyPath), keySize, 60);
    }
    bool secondInPlaceOfFirst() const
    {
        return ReplaceKeepingSizeAndTime(first.cerPath, ReadBytes(second.cerPath), cerSize) &&
               ReplaceKeepingSizeAndTime(first.keyPath, ReadBytes(second.keyPath), keySize);
    }
};

TEST(CredentialsCache, HolderRfcFollowsAFilePutInPlaceOfTheCertificate)
{
    Pairs pairs;
    ASSERT_TRUE(pairs.valid());
    ASSERT_TRUE(pairs.padFirst());
    const std::string cer = QFile::encodeName(pairs.first.cerPath).toStdString();
    EXPECT_EQ(cfdi::certificateHolderRfc(cer), "EKU9003173C9");
    EXPECT_EQ(cfdi::certificateHolderRfc(cer), "EKU9003173C9") << "asked again, unchanged";

    ASSERT_TRUE(pairs.secondInPlaceOfFirst());
    EXPECT_EQ(cfdi::certificateHolderRfc(cer), "XIA190128J61");

    ASSERT_TRUE(ReplaceKeepingSizeAndTime(pairs.first.cerPath, "no es un certificado", pairs.cerSize));
    EXPECT_EQ(cfdi::certificateHolderRfc(cer), std::nullopt);
    ASSERT_TRUE(QFile::remove(pairs.first.cerPath));
    EXPECT_EQ(cfdi::certificateHolderRfc(cer), std::nullopt);
}

TEST(CredentialsCache, OpenedPairFollowsFilesPutInPlaceOfItsOwn)
{
    Pairs pairs;
    ASSERT_TRUE(pairs.valid());
    ASSERT_TRUE(pairs.padFirst());
    const std::string cer = QFile::encodeName(pairs.first.cerPath).toStdString();
    const std::string key = QFile::encodeName(pairs.first.keyPath).toStdString();
    const std::string password = "Prueba&Clave1";
    cfdi::Refusal refusal;
    const auto opened = cfdi::Credentials::open(cer, key, password, "del emisor", refusal);
    ASSERT_TRUE(opened) << refusal.explanation;
    EXPECT_EQ(opened->number(), "30001000000500000001");
    EXPECT_EQ(cfdi::Credentials::open(cer, key, password, "del emisor", refusal), opened) << "kept while unchanged";

    ASSERT_TRUE(pairs.secondInPlaceOfFirst());
    const auto reopened = cfdi::Credentials::open(cer, key, password, "del emisor", refusal);
    ASSERT_TRUE(reopened) << refusal.explanation;
    EXPECT_EQ(reopened->number(), "30001000000500000002");
    EXPECT_EQ(reopened->rfc(), "XIA190128J61");
}

}  // namespace
