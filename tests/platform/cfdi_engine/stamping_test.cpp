// The local test provider: its stamp count, the QR image it leaves beside the XML and a log
// without secrets.
#include "EngineTestKit.h"
#include "QrReference.h"

#include <zlib.h>

using namespace enginetest;

namespace {

// Pixels are stored row by row, one element each, so pixel (x, y) is at y * width + x. A width of
// 0 means the image could not be read.
struct Png {
    int width = 0;
    std::vector<unsigned char> pixels;  // 1 = white
};

quint32 bigEndian(const QByteArray& b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// Reads the 1-bit greyscale PNG the engine writes.
Png readPng(const QByteArray& file)
{
    Png png;
    if (!file.startsWith("\x89PNG\r\n\x1a\n"))
        return png;
    QByteArray idat;
    int height = 0;
    for (int at = 8; at + 8 <= file.size();) {
        const int length = int(bigEndian(file, at));
        const QByteArray type = file.mid(at + 4, 4);
        if (type == "IHDR") {
            png.width = int(bigEndian(file, at + 8));
            height = int(bigEndian(file, at + 12));
        } else if (type == "IDAT") {
            idat += file.mid(at + 8, length);
        }
        at += 12 + length;
    }
    const int rowBytes = (png.width + 7) / 8;
    std::vector<unsigned char> raw(size_t((rowBytes + 1) * height));
    uLongf size = uLongf(raw.size());
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef*>(idat.constData()), uLong(idat.size())) != Z_OK)
        return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < png.width; ++x)
            png.pixels.push_back((raw[size_t(y * (rowBytes + 1) + 1 + x / 8)] >> (7 - x % 8)) & 1);
    return png;
}

// A QR symbol as a square of size by size modules; dark() takes coordinates within the symbol,
// without the quiet zone.
struct Modules {
    int size = 0;
    std::function<bool(int x, int y)> dark;
};

// The modules of the QR image, for a symbol of the given size (four modules of quiet zone).
Modules modulesOf(const Png& png, int size)
{
    const int scale = png.width / (size + 8);
    return {size, [&png, scale](int x, int y) {
                return png.pixels[size_t(((y + 4) * scale) * png.width + (x + 4) * scale)] == 0;
            }};
}

// The mask a symbol says it carries, from its first copy of the format information; -1 when the
// level is not M.
int maskOf(const Modules& m)
{
    int bits = 0;
    const auto take = [&](int x, int y, int bit) { bits |= int(m.dark(x, y)) << bit; };
    for (int i = 0; i <= 5; ++i)
        take(8, i, i);
    take(8, 7, 6);
    take(8, 8, 7);
    take(7, 8, 8);
    for (int i = 9; i < 15; ++i)
        take(14 - i, 8, i);
    const int data = (bits ^ 0x5412) >> 10;
    return (data >> 3) == 0 ? (data & 7) : -1;
}

TEST(EngineStamping, QrImageEncodesTheVerificationAddress)
{
    if (!encodeWithMask())
        GTEST_SKIP() << "this libqrencode does not export QRcode_encodeMask";
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    // Receivers and totals of several lengths, with characters that need escaping in an address.
    const struct {
        const char *rfc, *encodedRfc, *subTotal, *iva, *total, *tt;
    } kCases[] = {
        {"AÑ&010101AB1", "A%C3%91%26010101AB1", "1234.50", "197.52", "1432.02", "1432.020000"},
        {"XAXX010101000", "XAXX010101000", "100.00", "16.00", "116.00", "116.000000"},
        {"CACX7605101P8", "CACX7605101P8", "123456789.00", "19753086.24", "143209875.24", "143209875.240000"},
    };
    for (const auto& c : kCases) {
        const Outcome o = process(
            dir.path(), QString::fromLatin1(c.rfc).left(4),
            [&](int h) {
                header(h, {c.subTotal, "0.00", c.total});
                VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601");
                VirtualXML_SetReceptorInfo_cfdi33(h, c.rfc, "CLIENTE", "", "", "G03");
                ivaLine(h, c.subTotal, c.iva);
                ivaTotals(h, c.iva);
            },
            env.issuer());
        ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
        const QByteArray address = "https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?id=" +
                                   value(o.handle, VIRTUALXML_VALUE_UUID).toUtf8() +
                                   "&re=EKU9003173C9&rr=" + c.encodedRfc + "&tt=" + c.tt +
                                   "&fe=" + QUrl::toPercentEncoding(value(o.handle, VIRTUALXML_VALUE_SEAL).right(8));
        VirtualXML_Free(o.handle);

        QRcode* reference = QRcode_encodeString8bit(address.constData(), 0, QR_ECLEVEL_M);
        ASSERT_TRUE(reference);
        const int size = reference->width;
        QRcode_free(reference);
        const Png png = readPng(readAll(o.xmlPath + QStringLiteral(".png")));
        ASSERT_GT(png.width, 0);
        ASSERT_EQ(png.width % (size + 8), 0) << "not a symbol of the address's version";
        const Modules modules = modulesOf(png, size);
        const int mask = maskOf(modules);
        ASSERT_GE(mask, 0) << "error correction level is not M";

        QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
        QRinput_append(input, QR_MODE_8, address.size(), reinterpret_cast<const unsigned char*>(address.constData()));
        QRcode* expected = encodeWithMask()(input, mask);
        QRinput_free(input);
        ASSERT_TRUE(expected);
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differing += modules.dark(x, y) != bool(expected->data[y * size + x] & 1);
        QRcode_free(expected);
        EXPECT_EQ(differing, 0) << address.constData();
    }
}

TEST(EngineStamping, EachStampIsCountedAndTheLogHoldsNoSecret)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    writeAll(env.countFile(), "41\n");
    QTemporaryDir dir;
    for (const char* expected : {"42", "43"}) {
        const Outcome o = process(dir.path(), QString::fromLatin1(expected), simpleInvoice, env.issuer());
        ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
        EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_STAMP_COUNT), QString::fromLatin1(expected));
        EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_PROVIDER_NAME), QStringLiteral("PROVEEDOR DE PRUEBAS SA DE CV"));
        const QByteArray log = readAll(o.logPath);
        EXPECT_TRUE(log.contains(value(o.handle, VIRTUALXML_VALUE_UUID).toUtf8()));
        for (const QString& secret : {env.issuer().password, kTestPassword, env.provider().password})
            EXPECT_FALSE(log.contains(secret.toUtf8())) << secret.toStdString();
        VirtualXML_Free(o.handle);
    }
    EXPECT_EQ(readAll(env.countFile()).trimmed(), QByteArray("43"));
}

struct CountCase {
    const char* name;
    const char* before;  // null: no count file yet
    const char* after;   // what the file holds afterwards
    const char* expectedStatus;
};

// The limit is 9223372036854775807, the largest signed 64-bit integer: one below it still grows to
// it, while the limit itself is refused. A missing file starts the count at 1, but a file that
// exists and is empty is an error. In the refused rows the text in the file stays as it was.
const CountCase kCountCases[] = {
    {"FirstStamp", nullptr, "1", VIRTUALXML_STATUS_OK},
    {"PaddedCount", "  41   \r\n", "42", VIRTUALXML_STATUS_OK},
    {"LastCountThatGrows", "9223372036854775806\n", "9223372036854775807", VIRTUALXML_STATUS_OK},
    {"CountThatCannotGrow", "9223372036854775807\n", "9223372036854775807", VIRTUALXML_STATUS_ERROR " TIMBRES"},
    {"CountBeyondAnyInteger", "99999999999999999999\n", "99999999999999999999", VIRTUALXML_STATUS_ERROR " TIMBRES"},
    {"Negative", "-5\n", "-5", VIRTUALXML_STATUS_ERROR " TIMBRES"},
    {"NotANumber", "4l\n", "4l", VIRTUALXML_STATUS_ERROR " TIMBRES"},
    {"Empty", "", "", VIRTUALXML_STATUS_ERROR " TIMBRES"},
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineStampCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(EngineStampCount, CountIsKeptOrReportedNeverWrapped)
{
    const CountCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QFile::remove(env.countFile());
    if (c.before)
        writeAll(env.countFile(), c.before);
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("c"), simpleInvoice, env.issuer());
    EXPECT_EQ(o.status, QString::fromLatin1(c.expectedStatus)) << o.error.toStdString();
    EXPECT_EQ(readAll(env.countFile()).trimmed(), QByteArray(c.after));
    if (o.status == QLatin1String(VIRTUALXML_STATUS_OK)) {
        EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_STAMP_COUNT), QString::fromLatin1(c.after));
    } else {
        EXPECT_TRUE(o.error.contains(env.countFile())) << o.error.toStdString();
        EXPECT_FALSE(QFile::exists(o.xmlPath));
        // Drawn while the stamp was to be signed, the image goes with the refusal.
        EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    }
    VirtualXML_Free(o.handle);
}

INSTANTIATE_TEST_SUITE_P(Table, EngineStampCount, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProviderCase {
    const char* name;
    const char* settingsLine;  // after the good settings: the later line holds
    const char* fragment;      // of the explanation
};

const ProviderCase kProviderCases[] = {
    {"CertificateMissing", "provider_cer = /sin/certificado.cer\n", "no está configurado"},
    {"KeyPasswordWrong", "provider_key_password = otra\n", "no está configurado"},
    {"RfcMissing", "provider_rfc =\n", "falta su RFC"},
};

void PrintTo(const ProviderCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineProvider : public ::testing::TestWithParam<ProviderCase> {};

// A provider that cannot stamp refuses after the seal, and nothing of the run stays: no XML, no
// image, no stamp counted.
TEST_P(EngineProvider, ProviderThatCannotStampRefusesAndLeavesNoFiles)
{
    const ProviderCase& c = GetParam();
    auto& env = EngineEnvironment::get();
    env.writeSettings(QString::fromUtf8(c.settingsLine));
    writeAll(env.countFile(), "5\n");
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("p"), simpleInvoice, env.issuer());
    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_ERROR " PAC")) << o.error.toStdString();
    EXPECT_TRUE(o.error.contains(QString::fromUtf8(c.fragment))) << o.error.toStdString();
    EXPECT_FALSE(QFile::exists(o.xmlPath));
    EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    EXPECT_EQ(readAll(env.countFile()).trimmed(), QByteArray("5"));
    EXPECT_TRUE(readAll(o.logPath).contains(o.error.toUtf8()));
    VirtualXML_Free(o.handle);
    env.writeSettings();
}

INSTANTIATE_TEST_SUITE_P(Table, EngineProvider, ::testing::ValuesIn(kProviderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EngineStamping, ValuesDescribeTheStampWritten)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("v"), simpleInvoice, env.issuer());
    ASSERT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
    const QByteArray xml = readAll(o.xmlPath);
    const QString stampString =
        QStringLiteral("||1.1|%1|%2|%3|%4|%5||")
            .arg(value(o.handle, VIRTUALXML_VALUE_UUID), value(o.handle, VIRTUALXML_VALUE_STAMP_DATE),
                 value(o.handle, VIRTUALXML_VALUE_PROVIDER_RFC), value(o.handle, VIRTUALXML_VALUE_SEAL),
                 value(o.handle, VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER));
    EXPECT_EQ(value(o.handle, VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING), stampString);
    EXPECT_TRUE(xml.contains("SelloSAT=\"" + value(o.handle, VIRTUALXML_VALUE_SAT_SEAL).toUtf8() + "\""));
    EXPECT_TRUE(xml.contains("FechaTimbrado=\"" + value(o.handle, VIRTUALXML_VALUE_STAMP_DATE).toUtf8() + "\""));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    VirtualXML_Free(o.handle);
}

TEST(EngineStamping, FilesGoIntoFoldersThatDoNotExistYet)
{
    auto& env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o =
        process(dir.filePath(QStringLiteral("Pagos/2026")), QStringLiteral("P7_CD"), simpleInvoice, env.issuer());
    EXPECT_EQ(o.status, QStringLiteral(VIRTUALXML_STATUS_OK)) << o.error.toStdString();
    EXPECT_TRUE(QFile::exists(o.xmlPath));
    EXPECT_TRUE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    EXPECT_TRUE(QFile::exists(o.logPath));
    EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".part")));
    VirtualXML_Free(o.handle);
}

}  // namespace
