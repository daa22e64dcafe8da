// Shared set-up of the engine's tests: certificates made once per test program, an installation
// settings file naming the local test provider, and the published tools that check the output.
#pragma once

#include "platform/cfdi_engine/VirtualXML.h"
#include "support/TestCertificates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>

#include <ostream>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace enginetest {

inline const QString kTestUser = QStringLiteral("PRUEBAS");
inline const QString kTestPassword = QStringLiteral("Timbre$Prueba");

inline QString satDir()
{
    return QStringLiteral(TALMIRA_SHARED_DIR "/sat");
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The values of a stamp, beside status and explanation.
inline constexpr int kStampValues[] = {VIRTUALXML_VALUE_CERTIFICATE_NUMBER,
                                       VIRTUALXML_VALUE_SEAL,
                                       VIRTUALXML_VALUE_ORIGINAL_STRING,
                                       VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER,
                                       VIRTUALXML_VALUE_SAT_SEAL,
                                       VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING,
                                       VIRTUALXML_VALUE_UUID,
                                       VIRTUALXML_VALUE_STAMP_DATE,
                                       VIRTUALXML_VALUE_STAMP_COUNT,
                                       VIRTUALXML_VALUE_PROVIDER_NAME,
                                       VIRTUALXML_VALUE_PROVIDER_RFC};

inline QString value(int handle, int number)
{
    return QString::fromUtf8(VirtualXML_GetValue(handle, number));
}

// A document date inside every test certificate's validity: an hour ago.
inline QByteArray now()
{
    return QDateTime::currentDateTime().addSecs(-3600).toString(Qt::ISODate).left(19).toUtf8();
}

// The certificates and the settings file of one test program.
class EngineEnvironment {
public:
    static EngineEnvironment& get()
    {
        static EngineEnvironment environment;  // its folder is removed when the program ends
        return environment;
    }
    QString folder() const { return m_dir.path(); }
    const TestCertificates::CertificateFiles& provider() const { return m_provider; }
    const TestCertificates::CertificateFiles& issuer() const { return m_issuer; }
    QString countFile() const { return m_dir.filePath(QStringLiteral("timbres.txt")); }
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

    // Rewrites the settings file with the local provider plus extra lines.
    void writeSettings(const QString& extra = {}) const
    {
        writeAll(
            settingsPath(),
            (TestCertificates::StampingSettings(m_provider, countFile(), kTestUser, kTestPassword) + extra).toUtf8());
        qputenv("TALMIRA_SETTINGS", settingsPath().toUtf8());
    }

private:
    EngineEnvironment()
    {
        m_provider = TestCertificates::MakeProvider(m_dir.filePath(QStringLiteral("proveedor")));
        m_issuer = TestCertificates::MakeIssuer(m_dir.filePath(QStringLiteral("emisor")));
        writeSettings();
    }
    QTemporaryDir m_dir;
    TestCertificates::CertificateFiles m_provider, m_issuer;
};

struct ToolRun {
    int exitCode = -1;
    QString output;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// Why the published tools cannot run here, or empty.
inline QString toolsMissing()
{
    if (!QFile::exists(satDir() + QStringLiteral("/check-cfdi")))
        return QStringLiteral("the tax authority's resources are not in ") + satDir();
    for (const char* tool : {"xsltproc", "xmllint", "openssl"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
    return {};
}

// The original string that the published transform builds from an XML file.
inline QByteArray publishedOriginalString(const QString& xmlPath)
{
    QProcess p;
    p.start(QStringLiteral("xsltproc"),
            {satDir() + QStringLiteral("/xml/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt"), xmlPath});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// What one processing run leaves behind.
struct Outcome {
    int handle = 0;
    QString status, error;
    QString xmlPath, logPath;
};

using Filler = std::function<void(int handle)>;

// Builds a document with fill, processes it with the given pair and keeps the handle open
// (the caller frees it).
inline Outcome process(const QString& folder, const QString& stem, const Filler& fill,
                       const TestCertificates::CertificateFiles& pair, const QString& account = kTestUser,
                       const QString& accountPassword = kTestPassword)
{
    Outcome o;
    o.handle = VirtualXML_New("3.3");
    VirtualXML_SetVirtualPACInfo(o.handle, account.toUtf8().constData(), accountPassword.toUtf8().constData());
    fill(o.handle);
    o.xmlPath = QDir(folder).filePath(stem + QStringLiteral(".xml"));
    o.logPath = QDir(folder).filePath(stem + QStringLiteral(".log"));
    VirtualXML_SetLogFile(o.handle, o.logPath.toUtf8().constData());
    VirtualXML_ProcesaDocumento(o.handle, pair.cerPath.toUtf8().constData(), pair.keyPath.toUtf8().constData(),
                                pair.password.toUtf8().constData(), o.xmlPath.toUtf8().constData());
    o.status = value(o.handle, VIRTUALXML_VALUE_STATUS);
    o.error = value(o.handle, VIRTUALXML_VALUE_ERROR);
    return o;
}

// ---- pieces of documents -------------------------------------------------------------------

struct Header {
    const char* subTotal;
    const char* descuento;
    const char* total;
    const char* tipo = "I";
    const char* moneda = "MXN";
    const char* tipoCambio = "1";
    const char* formaPago = "03";
    const char* metodoPago = "PUE";
};

inline void header(int h, const Header& v)
{
    const QByteArray fecha = now();
    VirtualXML_SetComprobanteInfo_cfdi33(h, "A", "101", fecha.constData(), v.formaPago, "", v.subTotal, v.descuento,
                                         v.moneda, v.tipoCambio, v.total, v.tipo, v.metodoPago, "06300", "");
}

inline void parties(int h, const char* receiverName = "CLIENTE DE PRUEBA SA DE CV", const char* use = "G03")
{
    VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601");
    VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", receiverName, "", "", use);
}

// One line with IVA at 16 %: quantity 1, price = amount.
inline void ivaLine(int h, const char* amount, const char* iva, const char* description = "Servicio de prueba")
{
    VirtualXML_AddConcepto_cfdi33(h, "84111506", "S-1", "1.00", "E48", "Servicio", description, amount, amount, "0.00");
    VirtualXML_AddConceptoTraslado_cfdi33(h, amount, "002", "Tasa", "0.160000", iva);
}

inline void ivaTotals(int h, const char* iva)
{
    VirtualXML_SetImpuestosInfo_cfdi33(h, iva, nullptr);
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", iva);
}

// A plain valid invoice of 100.00 + IVA.
inline void simpleInvoice(int h)
{
    header(h, {"100.00", "0.00", "116.00"});
    parties(h);
    ivaLine(h, "100.00", "16.00");
    ivaTotals(h, "16.00");
}

}  // namespace enginetest
