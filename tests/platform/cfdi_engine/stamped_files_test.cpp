// The stamped XML on disk: a stamp whose file cannot be written is handed out whole, a stamped XML
// already on disk is never replaced, and file paths are used exactly as given.
#include "EngineTestKit.h"

using namespace enginetest;

namespace {

QByteArray countNow()
{
    return readAll(EngineEnvironment::get().countFile()).trimmed();
}

int processAt(int h, const QString& xmlPath)
{
    const auto& pair = EngineEnvironment::get().issuer();
    return VirtualXML_ProcesaDocumento(h, pair.cerPath.toUtf8().constData(), pair.keyPath.toUtf8().constData(),
                                       pair.password.toUtf8().constData(), xmlPath.toUtf8().constData());
}

int newInvoice(const QString& logPath)
{
    const int h = VirtualXML_New("3.3");
    VirtualXML_SetVirtualPACInfo(h, kTestUser.toUtf8().constData(), kTestPassword.toUtf8().constData());
    simpleInvoice(h);
    VirtualXML_SetLogFile(h, logPath.toUtf8().constData());
    return h;
}

struct WriteCase {
    const char* name;
    const char* xmlPath;  // inside the test's folder; "plain" is a regular file there
    int expectedResult;
    const char* expectedStatus;
};

// Both rows produce a stamp; they differ in whether the XML can reach the disk. In the second,
// "plain" is a regular file, so no folder of that name can be created for A1.xml.
const WriteCase kWriteCases[] = {
    {"Written", "Facturas/A1.xml", VIRTUALXML_STAMPED, VIRTUALXML_STATUS_OK},
    {"FolderCannotBeMade", "plain/A1.xml", VIRTUALXML_STAMPED_NOT_WRITTEN, VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN},
};

void PrintTo(const WriteCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineStampedXml : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EngineStampedXml, EveryStampValueAndTheXmlTextAreHandedOut)
{
    const WriteCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    writeAll(env.countFile(), "7\n");
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("plain")), "not a folder");
    const QString xmlPath = dir.filePath(QString::fromLatin1(c.xmlPath));
    const int h = newInvoice(dir.filePath(QStringLiteral("A1.log")));

    EXPECT_EQ(processAt(h, xmlPath), c.expectedResult);
    const QString status = value(h, VIRTUALXML_VALUE_STATUS);
    EXPECT_EQ(status, QString::fromLatin1(c.expectedStatus)) << value(h, VIRTUALXML_VALUE_ERROR).toStdString();
    for (int number : kStampValues)
        EXPECT_FALSE(value(h, number).isEmpty()) << number;
    const QString uuid = value(h, VIRTUALXML_VALUE_UUID);
    const QByteArray xml = value(h, VIRTUALXML_VALUE_STAMPED_XML).toUtf8();
    EXPECT_TRUE(xml.startsWith("<?xml"));
    EXPECT_TRUE(xml.contains("UUID=\"" + uuid.toUtf8() + "\""));
    EXPECT_TRUE(xml.contains("SelloSAT=\"" + value(h, VIRTUALXML_VALUE_SAT_SEAL).toUtf8() + "\""));
    EXPECT_EQ(countNow(), QByteArray("8"));

    if (c.expectedResult == VIRTUALXML_STAMPED) {
        EXPECT_EQ(readAll(xmlPath), xml);
    } else {
        EXPECT_FALSE(QFile::exists(xmlPath));
        const QString error = value(h, VIRTUALXML_VALUE_ERROR);
        EXPECT_TRUE(error.startsWith(QStringLiteral("ARCHIVO: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(uuid)) << error.toStdString();
        EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("A1.log"))).contains(uuid.toUtf8()));
        // The stamp stays the document's: it is not stamped a second time.
        EXPECT_EQ(processAt(h, dir.filePath(QStringLiteral("again.xml"))), VIRTUALXML_NOT_STAMPED);
        EXPECT_EQ(value(h, VIRTUALXML_VALUE_STATUS), QStringLiteral(VIRTUALXML_STATUS_ERROR " 307"));
        EXPECT_EQ(countNow(), QByteArray("8"));
    }
    VirtualXML_Free(h);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineStampedXml, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExistingCase {
    const char* name;
    QByteArray existing;  // empty: a document stamped before, at the same path
    const char* expectedStatus;
};

// The second row is not an invoice at all, yet its TimbreFiscalDigital element is enough to have
// the file kept. The third is an invoice without that element, so it gives way to the new XML.
const ExistingCase kExistingCases[] = {
    {"StampedXmlIsKept", {}, VIRTUALXML_STATUS_XML_EXISTS},
    {"StampLikeTextIsKept", "<x><tfd:TimbreFiscalDigital UUID=\"AAAA\"/></x>", VIRTUALXML_STATUS_XML_EXISTS},
    {"UnstampedFileIsReplaced", "<cfdi:Comprobante Version=\"3.3\"/>", VIRTUALXML_STATUS_OK},
};

void PrintTo(const ExistingCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineExistingXml : public ::testing::TestWithParam<ExistingCase> {};

TEST_P(EngineExistingXml, StampedFileIsRefusedBeforeAStampIsSpent)
{
    const ExistingCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const QString xmlPath = dir.filePath(QStringLiteral("A1.xml"));
    if (c.existing.isEmpty()) {
        const int first = newInvoice(dir.filePath(QStringLiteral("first.log")));
        ASSERT_EQ(processAt(first, xmlPath), VIRTUALXML_STAMPED) << value(first, VIRTUALXML_VALUE_ERROR).toStdString();
        VirtualXML_Free(first);
    } else {
        writeAll(xmlPath, c.existing);
    }
    const QByteArray before = readAll(xmlPath);
    writeAll(env.countFile(), "20\n");

    const int h = newInvoice(dir.filePath(QStringLiteral("A1.log")));
    processAt(h, xmlPath);
    const QString status = value(h, VIRTUALXML_VALUE_STATUS);
    EXPECT_EQ(status, QString::fromLatin1(c.expectedStatus)) << value(h, VIRTUALXML_VALUE_ERROR).toStdString();
    if (status == QLatin1String(VIRTUALXML_STATUS_OK)) {
        EXPECT_TRUE(readAll(xmlPath).contains(value(h, VIRTUALXML_VALUE_UUID).toUtf8()));
        EXPECT_EQ(countNow(), QByteArray("21"));
    } else {
        EXPECT_EQ(readAll(xmlPath), before);
        EXPECT_TRUE(value(h, VIRTUALXML_VALUE_ERROR).contains(xmlPath))
            << value(h, VIRTUALXML_VALUE_ERROR).toStdString();
        EXPECT_EQ(countNow(), QByteArray("20"));
        for (int number : kStampValues)
            EXPECT_TRUE(value(h, number).isEmpty()) << number;
        EXPECT_TRUE(value(h, VIRTUALXML_VALUE_STAMPED_XML).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(xmlPath + QStringLiteral(".part")));
    VirtualXML_Free(h);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineExistingXml, ::testing::ValuesIn(kExistingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BesideCase {
    const char* name;
    bool xmlWritable;  // false: the XML's temporary name is taken by a folder
    const char* expectedStatus;
};

const BesideCase kBesideCases[] = {
    {"XmlWrittenReplacesBoth", true, VIRTUALXML_STATUS_OK},
    {"XmlNotWrittenKeepsTheImage", false, VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN},
};

void PrintTo(const BesideCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineFilesBeside : public ::testing::TestWithParam<BesideCase> {};

// An unstamped XML is replaced; the image and the log of an earlier run beside it are replaced
// whole too, except an image beside an XML that could not be written, which may be another
// document's.
TEST_P(EngineFilesBeside, ImageAndLogOfAnEarlierRun)
{
    const BesideCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const QString xmlPath = dir.filePath(QStringLiteral("A1.xml")), logPath = dir.filePath(QStringLiteral("A1.log"));
    const QByteArray oldImage = "imagen de otro documento", oldLog = QByteArray(4000, '~');
    writeAll(xmlPath, "<cfdi:Comprobante Version=\"3.3\"/>");
    writeAll(xmlPath + QStringLiteral(".png"), oldImage);
    writeAll(logPath, oldLog);
    if (!c.xmlWritable) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("A1.xml.part")));
    }

    const int h = newInvoice(logPath);
    processAt(h, xmlPath);
    EXPECT_EQ(value(h, VIRTUALXML_VALUE_STATUS), QString::fromLatin1(c.expectedStatus))
        << value(h, VIRTUALXML_VALUE_ERROR).toStdString();
    const QByteArray image = readAll(xmlPath + QStringLiteral(".png")), log = readAll(logPath);
    if (c.xmlWritable) {
        EXPECT_EQ(readAll(xmlPath), value(h, VIRTUALXML_VALUE_STAMPED_XML).toUtf8());
        EXPECT_TRUE(image.startsWith("\x89PNG\r\n\x1a\n")) << image.left(40).constData();
    } else {
        EXPECT_EQ(image, oldImage);
    }
    EXPECT_TRUE(log.contains(value(h, VIRTUALXML_VALUE_UUID).toUtf8())) << log.constData();
    EXPECT_FALSE(log.contains('~')) << log.constData();
    EXPECT_TRUE(log.endsWith('\n'));
    VirtualXML_Free(h);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineFilesBeside, ::testing::ValuesIn(kBesideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Paths are not XML text: entities in them are part of the name.
const char* const kPathNames[] = {"R&amp;D", "R&D", "a&lt;b&quot;"};

TEST(EnginePaths, EveryFileIsWhereItsPathSays)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    for (const char* name : kPathNames) {
        QTemporaryDir dir;
        const QString named = QString::fromUtf8(name);
        ASSERT_TRUE(QDir(dir.path()).mkdir(named));
        const QString folder = dir.filePath(named) + QLatin1Char('/');
        TestCertificates::CertificateFiles pair = env.issuer();
        pair.cerPath = folder + named + QStringLiteral(".cer");
        pair.keyPath = folder + named + QStringLiteral(".key");
        ASSERT_TRUE(QFile::copy(env.issuer().cerPath, pair.cerPath));
        ASSERT_TRUE(QFile::copy(env.issuer().keyPath, pair.keyPath));

        const Outcome o = process(folder, named, simpleInvoice, pair);
        EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << name << ": " << o.error.toStdString();
        EXPECT_TRUE(QFile::exists(folder + named + QStringLiteral(".xml"))) << name;
        EXPECT_TRUE(QFile::exists(folder + named + QStringLiteral(".xml.png"))) << name;
        EXPECT_TRUE(QFile::exists(folder + named + QStringLiteral(".log"))) << name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{named}) << name;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5) << name;
        VirtualXML_Free(o.handle);
    }
}

}  // namespace
