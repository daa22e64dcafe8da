// Mail through a small SMTP server started by the test on the loopback interface.
#include "platform/report/SmtpMail.h"
#include "platform/report/frReportManager.h"
#include "support/FakeSmtpServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// Sends mail to a fake SMTP server inside the test process and checks what the server recorded and
// what text the sender returned. ParseEntity and Parts take the received message apart, and
// DecodeHeader makes its encoded headers readable, so that the tests compare plain values. Most
// tests go through frReportManager::SendMail, while the TLS test fills a MailRequest for
// SmtpMail::Send. A server is set up before Start, and its records are read after Stop. An empty
// result means the mail was sent; otherwise the result is the message for the user.
struct MimePart {
    QMap<QByteArray, QByteArray> headers;  // names in lower case, values unfolded
    QByteArray body;
};

// Works for the whole message and for a single part alike, since both are headers, an empty line
// and a body. The entity must contain that empty line.
MimePart ParseEntity(const QByteArray& entity)
{
    MimePart part;
    const qsizetype split = entity.indexOf("\r\n\r\n");
    QByteArray head = entity.left(split);
    // A long header goes on in a next line that begins with a blank or a tab. Joining these first
    // keeps the continuation with its header; split on its own it would be dropped or taken for
    // another header.
    head.replace("\r\n ", " ").replace("\r\n\t", " ");
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Lines without a name before the colon are skipped. The trim also removes the carriage
        // return that splitting at the line feed leaves behind. If a header is repeated, the last
        // one stays.
        if (colon > 0)
            part.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    // The 4 skips the two CRLF pairs that end the headers.
    part.body = entity.mid(split + 4);
    return part;
}

// Cuts a multipart body at its boundary lines and parses each piece, in the order of the message.
// The boundary has to be quoted in the Content-Type header, as the expression looks for the
// quotes.
QList<MimePart> Parts(const MimePart& message)
{
    const QRegularExpression re("boundary=\"([^\"]+)\"");
    const QByteArray boundary =
        "--" + re.match(QString::fromLatin1(message.headers.value("content-type"))).captured(1).toLatin1();
    QList<MimePart> parts;
    const QList<QByteArray> chunks = [&] {
        QList<QByteArray> out;
        qsizetype at = message.body.indexOf(boundary);
        while (at >= 0) {
            const qsizetype start = at + boundary.size();
            // The closing boundary has two more hyphens: for the boundary abc, parts start at
            // "--abc" and the list ends at "--abc--".
            if (message.body.mid(start, 2) == "--")
                break;
            const qsizetype next = message.body.indexOf(boundary, start);
            // The 2 skips the CRLF after the boundary. In "--abc\r\nX\r\n--abc--" start is 5 and
            // next is 10, so 3 bytes from position 7 are taken: X and its CRLF. That last CRLF
            // stays in the part's body; the base64 decoding in the tests ignores it.
            out << message.body.mid(start + 2, next - start - 2);
            at = next;
        }
        return out;
    }();
    for (const QByteArray& chunk : chunks)
        parts << ParseEntity(chunk);
    return parts;
}

// Decodes "=?UTF-8?B?...?=" words (what a mail reader does).
QString DecodeHeader(const QByteArray& value)
{
    QString out;
    // The blanks between two encoded words belong to the folding and not to the text, so they are
    // matched along with the first word and dropped. "=?UTF-8?B?QQ==?= =?UTF-8?B?Qg==?=" gives
    // "AB". A blank before anything else is kept, as the one before the address in From.
    const QRegularExpression word("=\\?UTF-8\\?B\\?([^?]*)\\?=(\\s+(?==\\?))?");
    QString text = QString::fromLatin1(value);
    qsizetype pos = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(pos, m.capturedStart() - pos);
        // Each word is decoded by itself, so a character whose UTF-8 bytes were divided between
        // two words would come out damaged and fail the comparison.
        out += QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1()));
        pos = m.capturedEnd();
    }
    return out + text.mid(pos);
}

class SmtpMailTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Returns the full path. The file is closed, and its bytes written out, when f goes out of
    // scope, so the caller can attach it straight away.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Sends a fixed body with the fixture's account. The body mixes CRLF with bare line feeds and
    // has a line with a single dot, which in plain SMTP data would end the message.
    QString Send(const QString& recipient, const QString& subject, const QString& senderName,
                 const QString& attachments)
    {
        return fr.SendMail("127.0.0.1", server.Port(), "cuenta@empresa.mx", "s3cr3t0", "facturas@empresa.mx", recipient,
                           subject, senderName, "Estimado cliente:\r\nSu factura de $1,234.50 está adjunta.\n.\nAdiós",
                           attachments);
    }
    QTemporaryDir dir;
    FakeSmtpServer server;
    frReportManager fr;
};

TEST_F(SmtpMailTest, TheMessageArrivesWithHeadersBodyAndAttachments)
{
    server.Start();
    // 3000 bytes run through all 256 values 11 times and then 184 more, so zeros, line breaks and
    // bytes above 127 all have to survive the transfer.
    QByteArray binary;
    for (int i = 0; i < 3000; ++i)
        binary += char(i % 256);
    const QString pdf = WriteFile("A123_CD.pdf", binary);
    const QString xml = WriteFile("Factura ñ.xml", "<?xml version=\"1.0\"?><cfdi:Comprobante Total=\"1234.50\"/>");

    // The attachments are one string, with a CRLF between the paths.
    const QString result = Send("cliente@correo.com.mx", "Factura A-123 de Peñasco y Compañía",
                                "Peñasco \"El Güero\" S.A.", pdf + "\r\n" + xml);
    server.Stop();
    ASSERT_EQ(result, QString()) << result.toStdString();

    EXPECT_EQ(server.authUser, "cuenta@empresa.mx");
    EXPECT_EQ(server.authPassword, "s3cr3t0");
    EXPECT_EQ(server.mailFrom, "facturas@empresa.mx");
    EXPECT_EQ(server.recipients, QStringList{"cliente@correo.com.mx"});

    const MimePart message = ParseEntity(server.message);
    EXPECT_EQ(DecodeHeader(message.headers.value("subject")), "Factura A-123 de Peñasco y Compañía");
    EXPECT_EQ(DecodeHeader(message.headers.value("from")), "Peñasco \"El Güero\" S.A. <facturas@empresa.mx>");
    EXPECT_EQ(message.headers.value("to"), "cliente@correo.com.mx");
    EXPECT_TRUE(message.headers.contains("date"));
    EXPECT_EQ(message.headers.value("mime-version"), "1.0");

    const QList<MimePart> parts = Parts(message);
    // The text comes first, then the two attachments in the order given.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(parts[0].headers.value("content-type").contains("charset=UTF-8"));
    // Every line break arrives as CRLF, also those that were bare line feeds, and the line with
    // the dot is intact.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(parts[0].body)),
              "Estimado cliente:\r\nSu factura de $1,234.50 está adjunta.\r\n.\r\nAdiós");
    EXPECT_TRUE(parts[1].headers.value("content-type").startsWith("application/pdf"));
    EXPECT_TRUE(parts[1].headers.value("content-disposition").contains("A123_CD.pdf"));
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), binary);
    EXPECT_TRUE(DecodeHeader(parts[2].headers.value("content-disposition")).contains("Factura ñ.xml"));
    EXPECT_EQ(QByteArray::fromBase64(parts[2].body),
              QByteArray("<?xml version=\"1.0\"?><cfdi:Comprobante Total=\"1234.50\"/>"));
}

TEST_F(SmtpMailTest, RefusalsGiveTheServersText)
{
    struct Case {
        bool refuseLogin;
        const char* recipient;
        const char* serverText;
    };
    const Case cases[] = {
        {false, "nadie@correo.com.mx", "550 5.1.1 Buzon inexistente"},
        {true, "cliente@correo.com.mx", "535 5.7.8 Credenciales no validas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverText);
        // Each case has its own server, so the message and the refusals of one do not carry over
        // to the next.
        FakeSmtpServer local;
        local.refuseLogin = c.refuseLogin;
        // Set in both cases, but only the first one writes to this address. The second uses
        // another recipient, so the login is the only thing that can be refused there.
        local.refuseRecipient = "nadie@correo.com.mx";
        local.Start();
        const QString result = fr.SendMail("127.0.0.1", local.Port(), "cuenta@empresa.mx", "s3cr3t0",
                                           "facturas@empresa.mx", c.recipient, "Asunto", "Empresa", "Texto", "");
        local.Stop();
        EXPECT_TRUE(result.contains(c.serverText)) << result.toStdString();
        EXPECT_FALSE(result.contains("s3cr3t0"));
        // Both refusals come before the message text is transferred, so the server holds none.
        EXPECT_TRUE(local.message.isEmpty());
    }
}

TEST_F(SmtpMailTest, BadFieldsAreRefusedBeforeAnythingIsSent)
{
    server.Start();
    struct Case {
        const char* recipient;
        const char* subject;
        const char* senderName;
        const char* says;
    };
    // A line break inside a field would end its SMTP command or header line and make the rest a
    // line of its own, so the first three cases expect an error that names the field. The others
    // are addresses without a valid form: one with blanks, an empty one and one whose domain has
    // no dot.
    const Case cases[] = {
        {"cliente@correo.com\r\nRCPT TO:<otro@x.com>", "Asunto", "Empresa", "destinatario"},
        {"cliente@correo.com", "Asunto\r\nBcc: otro@x.com", "Empresa", "asunto"},
        {"cliente@correo.com", "Asunto", "Empresa\nBcc: otro@x.com", "remitente"},
        {"no es correo", "Asunto", "Empresa", "no es válida"},
        {"", "Asunto", "Empresa", "no es válida"},
        {"a@b", "Asunto", "Empresa", "no es válida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const QString result =
            Send(QString::fromUtf8(c.recipient), QString::fromUtf8(c.subject), QString::fromUtf8(c.senderName), "");
        EXPECT_TRUE(result.contains(QString::fromUtf8(c.says))) << result.toStdString();
    }
    // A missing attachment is also found before connecting, and the answer names the file.
    EXPECT_TRUE(Send("cliente@correo.com", "Asunto", "Empresa", dir.filePath("falta.pdf")).contains("falta.pdf"));
    server.Stop();
    // Covers all the calls above: none of them even opened a connection.
    EXPECT_EQ(server.connections, 0);
}

// An attachment is the file it names: "A1_CD.pdf " (a blank at the end) names no file here, even
// though "A1_CD.pdf" is there.
TEST_F(SmtpMailTest, AttachmentNamesAreTakenAsTheyStand)
{
    WriteFile("A1_CD.pdf", "%PDF-1.4");
    server.Start();
    for (const QString& name : {QStringLiteral("A1_CD.pdf "), QStringLiteral(" A1_CD.pdf")}) {
        const QString result = Send("cliente@correo.com", "Asunto", "Empresa", dir.filePath(name));
        EXPECT_TRUE(result.contains(QLatin1String("No existe el archivo adjunto"))) << result.toStdString();
    }
    server.Stop();
    EXPECT_EQ(server.connections, 0);
}

// A server that cannot be reached is told in Spanish with what to do; the library's own English
// text only follows as the technical detail.
TEST_F(SmtpMailTest, AFailureIsToldInSpanishFirst)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening for a moment gets a port number from the system; once closed, nothing of this test
    // answers there and the connection fails.
    const quint16 port = closed.serverPort();
    closed.close();
    const QString result = fr.SendMail("127.0.0.1", port, "", "", "facturas@empresa.mx", "cliente@correo.com", "Asunto",
                                       "Empresa", "Hola", "");
    // The first line is for the user and must be free of the library's wording, which may follow
    // in later lines.
    const QString first = result.section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(
        first.startsWith(QStringLiteral("No se envió el correo. No se pudo conectar con el servidor de correo")))
        << result.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String("Revise"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QLatin1String("Failed")) || first.contains(QLatin1String("Couldn't")))
        << first.toStdString();
    EXPECT_TRUE(result.contains(QStringLiteral("Detalle técnico: "))) << result.toStdString();
}

TEST(SmtpMailTls, ImplicitTlsOn465AndStartTlsWhereOffered)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend for Qt";
    // Declared outside the loop because each server only keeps a pointer to it.
    const TestCertificate certificate;
    QTemporaryDir dir;
    QFile ca(dir.filePath("ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(certificate.certificate);
    // The request passes this file by name, so its content has to be on disk before the first
    // mail.
    ca.close();
    // Port 465 means TLS from the first byte; the test's server listens on a random port, so it
    // asks for that mode explicitly.
    struct Case {
        FakeSmtpServer::Tls tls;
        bool trust;
        bool sent;
    };
    const Case cases[] = {
        {FakeSmtpServer::Tls::Implicit, true, true},
        {FakeSmtpServer::Tls::StartTls, true, true},
        {FakeSmtpServer::Tls::StartTls, false, false},  // an untrusted certificate stops the mail
    };
    for (const Case& c : cases) {
        // The last digit of the trace number tells whether the certificate was trusted, and the
        // digits before it give the TLS mode.
        SCOPED_TRACE(int(c.tls) * 10 + c.trust);
        FakeSmtpServer server;
        server.tls = c.tls;
        server.certificate = &certificate;
        server.Start();
        MailRequest r;
        r.server = "127.0.0.1";
        r.port = server.Port();
        r.user = "cuenta@empresa.mx";
        r.password = "s3cr3t0";
        r.senderAddress = "facturas@empresa.mx";
        r.recipient = "cliente@correo.com.mx";
        r.subject = "Factura";
        r.body = "Texto";
        r.implicitTls = c.tls == FakeSmtpServer::Tls::Implicit;
        // In the untrusted case the field keeps its default, so nothing vouches for the test's own
        // certificate and the mail must fail.
        if (c.trust)
            r.trustedCertificates = ca.fileName();
        const QString result = SmtpMail::Send(r);
        server.Stop();
        EXPECT_EQ(result.isEmpty(), c.sent) << result.toStdString();
        if (c.sent) {
            EXPECT_TRUE(server.authEncrypted) << "the password only travels encrypted";
            EXPECT_EQ(server.authPassword, "s3cr3t0");
            EXPECT_FALSE(server.message.isEmpty());
        } else {
            // An empty password shows that the sender gave up before logging in, and not merely
            // before sending the text.
            EXPECT_TRUE(server.authPassword.isEmpty()) << "no AUTH over a connection whose TLS failed";
        }
    }
}

TEST(SmtpMailText, LongNonAsciiHeadersAreSplitIntoEncodedWords)
{
    // 8 times 20 characters, each time with one ó of two bytes, make 168 bytes in UTF-8 and 224 in
    // base64. That cannot fit in one line of 76, so the text has to be divided.
    const QString subject = QString("Factura electrónica ").repeated(8);
    const QByteArray encoded = SmtpMail::EncodeHeaderText(subject);
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.trimmed().size(), 76);
    // Text that is plain ASCII needs no encoding and stays readable as it is.
    EXPECT_EQ(SmtpMail::EncodeHeaderText("Plain ASCII"), "Plain ASCII");
}

}  // namespace
