// scripts/make-demo: the demo working folder, its company database, its seal certificate and the
// installation settings it writes when there are none.
#include "platform/kit/DataSource.h"
#include "platform/kit/IniFile.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <ctime>
#include <memory>

namespace {

// Runs the make-demo script in a temporary folder and checks what it leaves behind: folders,
// CFDI.ini, databases, the settings file and the certificates. The suite runs the script once and
// all tests look at that one result, so a test must leave the shared demo folder and settings as
// they were. Small helpers read the settings as key and value pairs and open certificates and keys
// with OpenSSL, so that values stored in the database can be compared with the files themselves.
// The last test runs the script again to see what it refuses and what it keeps.
struct ScriptRun {
    // Stays -1 when the script does not start, runs out of time or crashes. An exit code of bash
    // lies between 0 and 255, so -1 cannot be mistaken for one.
    int exitCode = -1;
    QString output;
};

ScriptRun RunMakeDemo(const QString& dir, const QString& settings)
{
    QProcess process;
    // Starts from the full system environment, because bash and the tools the script calls are
    // found through PATH. The two added variables point the script at the test's settings file and
    // at this build.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALMIRA_SETTINGS"), settings);
    env.insert(QStringLiteral("TALMIRA_BUILD_DIR"), QStringLiteral(TALMIRA_BINARY_DIR));
    process.setProcessEnvironment(env);
    // Error output is merged into the normal output, so a failed run can be explained from one
    // text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {QStringLiteral(TALMIRA_SOURCE_DIR "/scripts/make-demo"), dir});
    ScriptRun run;
    // Waits at most 180000 ms, three minutes. On a timeout the result keeps -1 and an empty
    // output, and the QProcess destructor kills the script if it is still running.
    if (!process.waitForFinished(180000))
        return run;
    // exitCode() has a meaning only after a normal exit, so a crash is mapped to -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

// Reads lines of the form key = value and skips comments and lines without a key. A file that
// cannot be opened gives an empty map, which makes every later check for a value fail.
QMap<QString, QString> ReadSettings(const QString& path)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        // Only the first equals sign separates, so "name = a=b" gives the key "name" and the value
        // "a=b", and an address with a query part stays whole.
        const qsizetype equals = line.indexOf(u'=');
        // A position of 0 would mean an empty key, hence greater than zero. When a key occurs
        // twice, the later line wins.
        if (!line.startsWith(u'#') && equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets unique_ptr release the OpenSSL object with its own free function, so a failed assert that
// returns early does not leak it.
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Certificate = std::unique_ptr<X509, X509Free>;
using PrivateKey = std::unique_ptr<EVP_PKEY, KeyFree>;

// Gives null when the bytes are not a DER certificate, so callers assert the result before they
// use it.
Certificate LoadCertificate(const QString& path)
{
    const QByteArray der = ReadAll(path);
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets this separate
    // pointer and der keeps its own.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    return Certificate(d2i_X509(nullptr, &p, long(der.size())));
}

// An encrypted PKCS#8 DER key opened with its password; null when the password does not open it.
PrivateKey LoadKey(const QString& path, const QByteArray& password)
{
    const QByteArray der = ReadAll(path);
    // The BIO reads der in place without copying it, so der has to stay alive and unchanged until
    // BIO_free.
    BIO* bio = BIO_new_mem_buf(der.constData(), int(der.size()));
    // With no callback given, OpenSSL takes the last argument as a zero-terminated password. That
    // parameter is not const, hence the local copy.
    QByteArray pass = password;
    EVP_PKEY* key = d2i_PKCS8PrivateKey_bio(bio, nullptr, nullptr, pass.data());
    BIO_free(bio);
    return PrivateKey(key);
}

// The certificate number as the tax authority writes it: the serial's bytes read as characters.
QString CertificateNumber(X509* cert)
{
    const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
    // The bytes 0x33 0x30 give "30" here, whereas the same serial read as an integer would be
    // 13104. The data belongs to the certificate, and fromLatin1 copies it.
    return QString::fromLatin1(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serial)),
                               ASN1_STRING_length(serial));
}

// Gives the first subject entry of this kind, or an empty string when the subject has none. The -1
// makes the search begin at the first entry.
QString SubjectEntry(X509* cert, int nid)
{
    X509_NAME* name = X509_get_subject_name(cert);
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0)
        return {};
    const ASN1_STRING* value = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index));
    return QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(value)), ASN1_STRING_length(value));
}

QDate AsDate(const ASN1_TIME* time)
{
    struct tm parts = {};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return {};
    // A tm counts years from 1900 and months from 0: 18 May 2027 arrives as 127, 4, 18. The time
    // is GMT, so the day is the GMT day.
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

// Holds the result of the single script run in static members, because the suite's setup is static
// and gtest builds a new fixture object for every test.
class MakeDemo : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = new QTemporaryDir;
        demo = root->filePath(QStringLiteral("demo"));
        // The config folder does not exist at this point, so the script has to create it along
        // with the file.
        settings = root->filePath(QStringLiteral("config/settings.ini"));
        first = RunMakeDemo(demo, settings);
    }
    static void TearDownTestSuite()
    {
        // Deleting the object removes the folder with everything the tests made in it. A pointer
        // is used so that this happens here and not at program exit.
        delete root;
        root = nullptr;
    }
    // When the shared run failed, every test stops here and shows the script's output instead of a
    // trail of missing files.
    void SetUp() override { ASSERT_EQ(first.exitCode, 0) << first.output.toStdString(); }

    static QTemporaryDir* root;
    static QString demo;
    static QString settings;
    static ScriptRun first;
};
QTemporaryDir* MakeDemo::root = nullptr;
QString MakeDemo::demo;
QString MakeDemo::settings;
ScriptRun MakeDemo::first;

TEST_F(MakeDemo, WorkingFolderHoldsTheSettingsFileTemplateAndFolders)
{
    for (const char* folder : {"BASE", "SAT", "XML", "PDF", "TMP", "TXT", "Pagos", "Pagos/SPEI", "Plantillas"})
        EXPECT_TRUE(QFileInfo(demo + u'/' + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(ReadAll(demo + QStringLiteral("/BASE/CFDI.db")),
              ReadAll(QStringLiteral(TALMIRA_BINARY_DIR "/BASE/CFDI.db")));

    IniFile ini(demo + QStringLiteral("/CFDI.ini"));
    const QMap<QString, QString> currencies{{"MXPSIGFE", "MXN"},
                                            {"DOLSIGFE", "USD"},
                                            {"EURSIGFE", "EUR"},
                                            {"MXPNOMFE", "Peso Mexicano"},
                                            {"DOLNOMFE", "Dolar americano"},
                                            {"EURNOMFE", "Euro"}};
    for (auto it = currencies.begin(); it != currencies.end(); ++it)
        EXPECT_EQ(ini.ReadString(QStringLiteral("MONEDAS"), it.key()).toStdString(), it.value().toStdString());
    const auto companies = ini.ReadSection(QStringLiteral("Empresas"));
    const auto connections = ini.ReadSection(QStringLiteral("Conexion"));
    // Both lists must hold exactly one entry; the assert also guards the access to connections[0].
    ASSERT_EQ(companies.size(), 1);
    ASSERT_EQ(connections.size(), 1);
    // The path is stored relative to the working folder and with backslashes; the next check looks
    // for the same file with forward slashes.
    EXPECT_EQ(connections[0].second.toStdString(), ".\\BASE\\DEMO.db");
    EXPECT_TRUE(QFile::exists(demo + QStringLiteral("/BASE/DEMO.db")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("DISENO"), QStringLiteral("Preview")).toStdString(), "True");

    // Done only when the build has produced a templates folder. Every file in it must be in the
    // demo, but the demo may hold more.
    if (QFileInfo(QStringLiteral(TALMIRA_BINARY_DIR "/Plantillas")).isDir()) {
        const QStringList built = QDir(QStringLiteral(TALMIRA_BINARY_DIR "/Plantillas")).entryList(QDir::Files);
        for (const QString& name : built)
            EXPECT_TRUE(QFile::exists(demo + QStringLiteral("/Plantillas/") + name)) << name.toStdString();
    }
}

TEST_F(MakeDemo, SettingsFileIsPrivateAndCarriesEveryKey)
{
    // Keeps only the group and other bits, which must all be off: mode 0600 passes and 0640 fails.
    // The owner's bits are not looked at.
    EXPECT_EQ(QFileInfo(settings).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                   QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    const QMap<QString, QString> values = ReadSettings(settings);
    // A key that is missing and a key without a value both read as empty, so either one fails.
    for (const char* key : {"first_run_user", "first_run_password", "cipher_key", "stamp_password", "stamp_test_user",
                            "stamp_test_password", "provider_cer", "provider_key", "provider_key_password",
                            "provider_rfc", "provider_name", "stamp_count_file", "sat_portal_url", "sat_validation_url",
                            "sat_validation_url_alt", "sat_reachability_hosts", "sat_qr_url"})
        EXPECT_FALSE(values.value(QLatin1String(key)).isEmpty()) << key;

    // The local provider's pair lies beside the settings file and opens with its password.
    const QString cer = values.value(QStringLiteral("provider_cer"));
    EXPECT_TRUE(QFileInfo(cer).isAbsolute());
    EXPECT_EQ(QFileInfo(cer).absolutePath(), QFileInfo(settings).absolutePath());
    Certificate cert = LoadCertificate(cer);
    ASSERT_TRUE(cert);
    PrivateKey key = LoadKey(values.value(QStringLiteral("provider_key")),
                             values.value(QStringLiteral("provider_key_password")).toUtf8());
    ASSERT_TRUE(key) << "the provider key does not open with provider_key_password";
    // Gives 1 only when the private key belongs to the public key in the certificate; two valid
    // files of different pairs would fail.
    EXPECT_EQ(X509_check_private_key(cert.get(), key.get()), 1);
    EXPECT_TRUE(
        SubjectEntry(cert.get(), NID_x500UniqueIdentifier).contains(values.value(QStringLiteral("provider_rfc"))));

    // The comments are written as they stand in the template: no value is filled into them.
    auto comments = [](const QByteArray& text) {
        QList<QByteArray> lines;
        // Lines are kept untrimmed, so the comparison also covers their indentation, number and
        // order.
        for (const QByteArray& line : text.split('\n'))
            if (line.trimmed().startsWith('#'))
                lines << line;
        return lines;
    };
    const QList<QByteArray> written = comments(ReadAll(settings));
    EXPECT_EQ(written, comments(ReadAll(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/demo/settings.ini.in"))));
    for (const QByteArray& line : written)
        EXPECT_FALSE(line.contains(values.value(QStringLiteral("provider_key_password")).toUtf8())) << line.constData();
}

TEST_F(MakeDemo, CompanyIsReadyToStampWithItsActiveCertificate)
{
    auto db = DataSource::Open(demo + QStringLiteral("/BASE/DEMO.db"));
    ASSERT_TRUE(db);
    const QString rfc = db->QueryValue(QStringLiteral("select EMISORRFC from datosfiscales")).toString();
    EXPECT_EQ(rfc.toStdString(), "EKU9003173C9");
    EXPECT_FALSE(db->QueryValue(QStringLiteral("select LUGAREXPEDICION from datosfiscales")).toString().isEmpty());
    // Looks for regime codes shorter than four characters; the demo may not hold one.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from regimen where length(regimen) < 4")).toLongLong(), 0);
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from usuarios")).toLongLong(), 0);
    // Exactly one series for each kind: 0 would leave nothing to number with, 2 would mean a
    // duplicate. fromUtf8 is needed for the accented name.
    for (const char* kind : {"Facturas", "Notas de Crédito", "Notas de Cargo", "Honorarios", "Arrendamiento", "Pago"})
        EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from seriesfolios where documento = ?"),
                                 {QString::fromUtf8(kind)})
                      .toLongLong(),
                  1)
            << kind;
    // The company carries the test user from the settings file, so the script has to have both at
    // hand.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select BRV_USUARIO from parametrosconfiguracion")).toString(),
              ReadSettings(settings).value(QStringLiteral("stamp_test_user")));

    // The column order fixes the indexes used below: 0 and 1 are the file paths, 2 and 3 the
    // validity dates, 4 the number.
    const QVariantList active = db->QueryRow(QStringLiteral(
        "select certificado_full, privada_full, fec_ini_cert, fec_fin_cert, no_certificado from certificados "
        "where activo = 'S' order by fec_fin_cert"));
    ASSERT_EQ(active.size(), 5);
    // Counts without the activo filter, so the active certificate is also the only one.
    EXPECT_EQ(db->QueryValue(QStringLiteral("select count(*) from certificados")).toLongLong(), 1);
    EXPECT_EQ(active[0].toString().toStdString(), ".\\SAT\\EKU9003173C9.cer");
    EXPECT_EQ(active[1].toString().toStdString(), ".\\SAT\\EKU9003173C9.key");

    Certificate cert = LoadCertificate(demo + QStringLiteral("/SAT/EKU9003173C9.cer"));
    ASSERT_TRUE(cert);
    const QString number = CertificateNumber(cert.get());
    EXPECT_EQ(number.size(), 20);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{20}$")).match(number).hasMatch()) << number.toStdString();
    EXPECT_EQ(active[4].toString(), number);
    EXPECT_TRUE(SubjectEntry(cert.get(), NID_x500UniqueIdentifier).contains(rfc));
    // Only days are compared; the time of day in the certificate is dropped by AsDate.
    EXPECT_EQ(active[2].toDate(), AsDate(X509_get0_notBefore(cert.get())));
    EXPECT_EQ(active[3].toDate(), AsDate(X509_get0_notAfter(cert.get())));
    EXPECT_GT(active[3].toDate(), QDate::currentDate());

    // The password is used just as the column holds it, and it has to open the key file below.
    const QByteArray password =
        db->QueryValue(QStringLiteral("select CLAVE from parametrosconfiguracion")).toString().toUtf8();
    EXPECT_FALSE(password.isEmpty());
    PrivateKey key = LoadKey(demo + QStringLiteral("/SAT/EKU9003173C9.key"), password);
    ASSERT_TRUE(key) << "the seal key does not open with the password of the parameters row";
    EXPECT_EQ(EVP_PKEY_get_bits(key.get()), 2048);
    EXPECT_EQ(X509_check_private_key(cert.get(), key.get()), 1);
    EXPECT_FALSE(LoadKey(demo + QStringLiteral("/SAT/EKU9003173C9.key"), "wrong")) << "the key must be encrypted";
}

TEST_F(MakeDemo, KeepsExistingSettingsAndNeverOverwritesAWorkingFolder)
{
    // Both copies are taken before the script runs again, since they are what the later reads are
    // compared with.
    const QByteArray before = ReadAll(settings);
    const QByteArray database = ReadAll(demo + QStringLiteral("/BASE/DEMO.db"));

    const ScriptRun again = RunMakeDemo(demo, settings);
    // Only a nonzero code is asked for, because the exact number is not part of the contract.
    EXPECT_NE(again.exitCode, 0) << "a second run over the same folder must refuse";
    EXPECT_EQ(ReadAll(demo + QStringLiteral("/BASE/DEMO.db")), database);

    const QString other = root->filePath(QStringLiteral("other"));
    // A new folder with the same settings file has to succeed, and the settings must stay the same
    // byte for byte.
    const ScriptRun second = RunMakeDemo(other, settings);
    ASSERT_EQ(second.exitCode, 0) << second.output.toStdString();
    EXPECT_EQ(ReadAll(settings), before);
    // Each demo folder has a seal certificate of its own.
    EXPECT_NE(ReadAll(other + QStringLiteral("/SAT/EKU9003173C9.cer")),
              ReadAll(demo + QStringLiteral("/SAT/EKU9003173C9.cer")));
}

}  // namespace
