// The local test provider: its stamp count, the QR image it leaves beside the XML and a log
// without secrets.
#include "EngineTestKit.h"

#include <qrencode.h>
#include <zlib.h>

using namespace enginetest;

namespace {

struct Png {
    int width = 0;
    std::vector<unsigned char> pixels;  // 1 = white
};

quint32 bigEndian(const QByteArray &b, int at)
{
    return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) | (quint32(quint8(b[at + 2])) << 8) |
           quint32(quint8(b[at + 3]));
}

// Reads the 1-bit greyscale PNG the engine writes.
Png readPng(const QByteArray &file)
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
    if (uncompress(raw.data(), &size, reinterpret_cast<const Bytef *>(idat.constData()), uLong(idat.size())) != Z_OK)
        return {};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < png.width; ++x)
            png.pixels.push_back((raw[size_t(y * (rowBytes + 1) + 1 + x / 8)] >> (7 - x % 8)) & 1);
    return png;
}

TEST(EngineStamping, QrImageEncodesTheVerificationAddress)
{
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("qr"), [](int h) {
        header(h, {"1234.50", "0.00", "1432.02"});
        VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601");
        VirtualXML_SetReceptorInfo_cfdi33(h, "AÑ&010101AB1", "CLIENTE", "", "", "G03");
        ivaLine(h, "1234.50", "197.52");
        ivaTotals(h, "197.52");
    }, env.issuer());
    ASSERT_EQ(o.status, QStringLiteral("VIRTUALXML_OK")) << o.error.toStdString();
    const QString seal = value(o.handle, 4);
    const QByteArray address = "https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx?id=" +
                               value(o.handle, 9).toUtf8() + "&re=EKU9003173C9&rr=A%C3%91%26010101AB1" +
                               "&tt=1432.020000&fe=" + QUrl::toPercentEncoding(seal.right(8));
    VirtualXML_Free(o.handle);

    const Png png = readPng(readAll(o.xmlPath + QStringLiteral(".png")));
    QRcode *expected = QRcode_encodeString8bit(address.constData(), 0, QR_ECLEVEL_M);
    ASSERT_TRUE(expected);
    const int modules = expected->width + 8;
    ASSERT_GT(png.width, 0);
    ASSERT_EQ(png.width % modules, 0);
    const int scale = png.width / modules;
    int differing = 0;
    for (int my = 0; my < modules; ++my)
        for (int mx = 0; mx < modules; ++mx) {
            const int qx = mx - 4, qy = my - 4;
            const bool dark = qx >= 0 && qy >= 0 && qx < expected->width && qy < expected->width &&
                              (expected->data[qy * expected->width + qx] & 1);
            const bool white = png.pixels[size_t((my * scale) * png.width + mx * scale)];
            differing += dark == white;
        }
    QRcode_free(expected);
    EXPECT_EQ(differing, 0);
}

TEST(EngineStamping, EachStampIsCountedAndTheLogHoldsNoSecret)
{
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    writeAll(env.countFile(), "41\n");
    QTemporaryDir dir;
    for (const char *expected : {"42", "43"}) {
        const Outcome o = process(dir.path(), QString::fromLatin1(expected), simpleInvoice, env.issuer());
        ASSERT_EQ(o.status, QStringLiteral("VIRTUALXML_OK")) << o.error.toStdString();
        EXPECT_EQ(value(o.handle, 14), QString::fromLatin1(expected));
        EXPECT_EQ(value(o.handle, 18), QStringLiteral("PROVEEDOR DE PRUEBAS SA DE CV"));
        const QByteArray log = readAll(o.logPath);
        EXPECT_TRUE(log.contains(value(o.handle, 9).toUtf8()));
        for (const QString &secret : {env.issuer().password, kTestPassword, env.provider().password})
            EXPECT_FALSE(log.contains(secret.toUtf8())) << secret.toStdString();
        VirtualXML_Free(o.handle);
    }
    EXPECT_EQ(readAll(env.countFile()).trimmed(), QByteArray("43"));
}

TEST(EngineStamping, ValuesDescribeTheStampWritten)
{
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.path(), QStringLiteral("v"), simpleInvoice, env.issuer());
    ASSERT_EQ(o.status, QStringLiteral("VIRTUALXML_OK")) << o.error.toStdString();
    const QByteArray xml = readAll(o.xmlPath);
    const QString stampString = QStringLiteral("||1.1|%1|%2|%3|%4|%5||")
                                    .arg(value(o.handle, 9), value(o.handle, 10), value(o.handle, 20),
                                         value(o.handle, 4), value(o.handle, 6));
    EXPECT_EQ(value(o.handle, 8), stampString);
    EXPECT_TRUE(xml.contains("SelloSAT=\"" + value(o.handle, 7).toUtf8() + "\""));
    EXPECT_TRUE(xml.contains("FechaTimbrado=\"" + value(o.handle, 10).toUtf8() + "\""));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    VirtualXML_Free(o.handle);
}

TEST(EngineStamping, FilesGoIntoFoldersThatDoNotExistYet)
{
    auto &env = EngineEnvironment::get();
    env.writeSettings();
    QTemporaryDir dir;
    const Outcome o = process(dir.filePath(QStringLiteral("Pagos/2026")), QStringLiteral("P7_CD"), simpleInvoice,
                              env.issuer());
    EXPECT_EQ(o.status, QStringLiteral("VIRTUALXML_OK")) << o.error.toStdString();
    EXPECT_TRUE(QFile::exists(o.xmlPath));
    EXPECT_TRUE(QFile::exists(o.xmlPath + QStringLiteral(".png")));
    EXPECT_TRUE(QFile::exists(o.logPath));
    EXPECT_FALSE(QFile::exists(o.xmlPath + QStringLiteral(".part")));
    VirtualXML_Free(o.handle);
}

}  // namespace
