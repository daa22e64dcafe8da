#include "platform/report/SmtpMail.h"

#include "platform/kit/Paths.h"
#include "platform/report/MailTransport.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace SmtpMail {

namespace {

// A QByteArray rather than a char array, so that a plain literal can be joined to it with +.
const QByteArray kCrlf = "\r\n";

bool HasLineBreak(const QString& s)
{
    return s.contains('\r') || s.contains('\n');
}

// Accepts 32 to 126 and tab. A CR, LF or DEL makes it false, so EncodeHeaderText encodes such text
// instead of passing it through raw. Empty text counts as ASCII.
bool IsAscii(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 126 || (c.unicode() < 32 && c != '\t'))
            return false;
    return true;
}

// Base64 split into lines of 76 characters.
QByteArray Base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // Room for the text, a CR LF per full line and one more for a short last line. 100 bytes give
    // 136 characters, so 136 + 2 + 2 = 140: exactly lines of 76 and 60 with their line ends.
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + kCrlf;
    return out;
}

QByteArray ContentType(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "pdf")
        return "application/pdf";
    if (ext == "xml")
        return "application/xml";
    if (ext == "png")
        return "image/png";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "txt")
        return "text/plain; charset=UTF-8";
    if (ext == "zip")
        return "application/zip";
    return "application/octet-stream";
}

QByteArray QuotedAscii(const QString& s)
{
    QByteArray out = s.toLatin1();
    // Backslashes go first; in the other order the backslash just put before a quote would itself
    // be doubled. The text a"b ends up as "a\"b".
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

QByteArray MailboxHeader(const QString& name, const QString& address)
{
    if (name.trimmed().isEmpty())
        return address.toLatin1();
    // An ASCII name is quoted so that a comma or angle bracket in it is not read as address
    // syntax; another name becomes encoded words, which stay unquoted.
    const QByteArray display = IsAscii(name) ? QuotedAscii(name) : EncodeHeaderText(name);
    return display + " <" + address.toLatin1() + ">";
}

// Attachment paths may be Windows-style (".\Pagos\A1_CD.xml"). A file name is taken as it is
// given: "A1_CD.pdf " names no other file than itself.
QString LocalPath(const QString& path)
{
    const qsizetype slash = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(slash + 1);
    if (name == name.trimmed() && !name.isEmpty())
        return ResolvePath(path);
    return JoinPath(ResolvePath(slash < 0 ? QString() : path.left(slash + 1)), name);
}

}  // namespace

bool IsAddress(const QString& address)
{
    static const QRegularExpression re(QStringLiteral(
        "^[A-Za-z0-9!#$%&'*+/"
        "=?^_`{|}~.-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return address.size() <= 254 && re.match(address).hasMatch() && !address.startsWith('.') &&
           !address.contains(QStringLiteral("..")) && !address.contains(QStringLiteral(".@"));
}

// Reports the first problem found, so the order of the checks decides which text the user sees.
QString Validate(const MailRequest& r)
{
    if (r.server.trimmed().isEmpty())
        return QStringLiteral("No se indicó el servidor de correo");
    // The name is placed inside a URL by Send, where a slash or space would change its meaning.
    if (HasLineBreak(r.server) || r.server.contains('/') || r.server.contains(' '))
        return QStringLiteral("El nombre del servidor de correo no es válido");
    // 0 passes: Send then leaves the port out of the URL and libcurl takes the default of the
    // scheme.
    if (r.port < 0 || r.port > 65535)
        return QStringLiteral("El puerto del servidor de correo no es válido: %1").arg(r.port);
    // Looks at the untrimmed text, so a trailing line break is refused too, though trimming would
    // have removed it.
    if (HasLineBreak(r.recipient))
        return QStringLiteral("La dirección del destinatario no puede contener saltos de línea");
    if (HasLineBreak(r.subject))
        return QStringLiteral("El asunto no puede contener saltos de línea");
    if (HasLineBreak(r.senderName))
        return QStringLiteral("El nombre del remitente no puede contener saltos de línea");
    if (!IsAddress(r.recipient.trimmed()))
        return QStringLiteral("La dirección del destinatario no es válida: %1").arg(r.recipient.trimmed());
    if (!IsAddress(r.senderAddress.trimmed()))
        return QStringLiteral("La dirección del remitente no es válida: %1").arg(r.senderAddress.trimmed());
    // Resolves paths with LocalPath just as BuildMessage does, so both look at the same file. A
    // file can still vanish in between; BuildMessage reports that case itself.
    for (const QString& path : r.attachments)
        if (!QFileInfo(LocalPath(path)).isFile())
            return QStringLiteral("No existe el archivo adjunto: %1").arg(path);
    return {};
}

QByteArray EncodeHeaderText(const QString& text)
{
    if (IsAscii(text))
        return text.toLatin1();
    // Encoded words of at most 75 characters, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    const QList<uint> codes = text.toUcs4();
    for (uint code : codes) {
        const QByteArray bytes = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toUtf8();
        if ((chunk.size() + bytes.size() + 2) / 3 * 4 > 60)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray BuildMessage(const MailRequest& r, QString* error)
{
    const QByteArray boundary = "=_talmira_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    const QString from = r.senderAddress.trimmed();
    const QString to = r.recipient.trimmed();
    const QString domain = from.mid(from.indexOf('@') + 1);

    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + kCrlf;
    m += "From: " + MailboxHeader(r.senderName.trimmed(), from) + kCrlf;
    m += "To: " + to.toLatin1() + kCrlf;
    m += "Subject: " + EncodeHeaderText(r.subject) + kCrlf;
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + domain.toLatin1() +
         ">" + kCrlf;
    m += "MIME-Version: 1.0" + kCrlf;
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrlf;
    m += kCrlf;
    m += "This is a multi-part message in MIME format." + kCrlf;

    QString body = r.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace('\r', '\n')
        .replace('\n', QStringLiteral("\r\n"));
    m += "--" + boundary + kCrlf;
    m += "Content-Type: text/plain; charset=UTF-8" + kCrlf;
    m += "Content-Transfer-Encoding: base64" + kCrlf + kCrlf;
    m += Base64Lines(body.toUtf8());

    for (const QString& path : r.attachments) {
        QFile file(LocalPath(path));
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("No se puede leer el archivo adjunto %1: %2").arg(path, file.errorString());
            return {};
        }
        const QString name = QFileInfo(file.fileName()).fileName();
        const QByteArray encodedName = IsAscii(name) ? QuotedAscii(name) : '"' + EncodeHeaderText(name) + '"';
        m += "--" + boundary + kCrlf;
        m += "Content-Type: " + ContentType(name) + "; name=" + encodedName + kCrlf;
        m += "Content-Transfer-Encoding: base64" + kCrlf;
        m += "Content-Disposition: attachment; filename=" + encodedName + kCrlf;
        m += kCrlf;
        m += Base64Lines(file.readAll());
    }
    m += "--" + boundary + "--" + kCrlf;
    return m;
}

QString Send(const MailRequest& r)
{
    if (const QString invalid = Validate(r); !invalid.isEmpty())
        return invalid;
    QString error;
    MailDelivery delivery;
    delivery.message = BuildMessage(r, &error);
    if (delivery.message.isEmpty())
        return error;
    QString unloaded;
    MailTransport* transport = LoadMailTransport(&unloaded);
    if (!transport)
        return QStringLiteral("No se envió el correo. ") + unloaded;
    delivery.server = r.server.trimmed();
    delivery.port = r.port;
    delivery.implicitTls = r.port == 465 || r.implicitTls;
    delivery.user = r.user.trimmed().toUtf8();
    delivery.password = r.password.toUtf8();
    delivery.from = "<" + r.senderAddress.trimmed().toLatin1() + ">";
    delivery.to = "<" + r.recipient.trimmed().toLatin1() + ">";
    delivery.trustedCertificates = r.trustedCertificates.toLocal8Bit();
    return transport->Send(delivery);
}

}  // namespace SmtpMail
