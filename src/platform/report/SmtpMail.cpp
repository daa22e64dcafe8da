#include "platform/report/SmtpMail.h"

#include "platform/kit/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <curl/curl.h>

#include <mutex>

namespace SmtpMail {

namespace {

const QByteArray kCrlf = "\r\n";

bool HasLineBreak(const QString& s)
{
    return s.contains('\r') || s.contains('\n');
}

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
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

QByteArray MailboxHeader(const QString& name, const QString& address)
{
    if (name.trimmed().isEmpty())
        return address.toLatin1();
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

// What went wrong, in the user's words, with what to do about it.
QString FailureText(CURLcode code, const QString& host, int port)
{
    const QString server = port > 0 ? QStringLiteral("%1 (puerto %2)").arg(host).arg(port) : host;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral(
                   "No se encontró el servidor de correo %1. Revise el nombre del servidor en los parámetros "
                   "y la conexión a internet.")
            .arg(server);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("No se pudo conectar con el servidor de correo %1. Revise el servidor y el puerto en los "
                              "parámetros y la conexión a la red.")
            .arg(server);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servidor de correo %1 no respondió a tiempo. Revise la conexión e intente de nuevo.")
            .arg(server);
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("El servidor de correo %1 no aceptó el usuario o la contraseña. Revise la cuenta de "
                              "correo en los parámetros.")
            .arg(server);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral(
                   "No se pudo establecer una conexión segura con el servidor de correo %1. Revise el puerto "
                   "en los parámetros y el certificado del servidor.")
            .arg(server);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Se perdió la conexión con el servidor de correo %1 o rechazó el mensaje. Revise los "
                              "datos del correo e intente de nuevo.")
            .arg(server);
    default:
        return QStringLiteral("El servidor de correo %1 no recibió el mensaje. Revise los datos del servidor de correo "
                              "en los parámetros e intente de nuevo.")
            .arg(server);
    }
}

size_t ReadCallback(char* buffer, size_t size, size_t count, void* user)
{
    auto* state = static_cast<QPair<const QByteArray*, qsizetype>*>(user);
    const qsizetype left = state->first->size() - state->second;
    const qsizetype n = qMin<qsizetype>(left, qsizetype(size * count));
    memcpy(buffer, state->first->constData() + state->second, size_t(n));
    state->second += n;
    return size_t(n);
}

// Keeps the server's last refusal (4xx or 5xx reply); what was sent, which holds the AUTH
// exchange, is never looked at.
int DebugCallback(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    static const QRegularExpression refusal(QStringLiteral("^[45]\\d\\d[ -]"));
    if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
        if (refusal.match(line).hasMatch())
            *static_cast<QString*>(user) = line;
    }
    return 0;
}

void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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

QString Validate(const MailRequest& r)
{
    if (r.server.trimmed().isEmpty())
        return QStringLiteral("No se indicó el servidor de correo");
    if (HasLineBreak(r.server) || r.server.contains('/') || r.server.contains(' '))
        return QStringLiteral("El nombre del servidor de correo no es válido");
    if (r.port < 0 || r.port > 65535)
        return QStringLiteral("El puerto del servidor de correo no es válido: %1").arg(r.port);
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
    const QByteArray message = BuildMessage(r, &error);
    if (message.isEmpty())
        return error;

    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        return QStringLiteral("No se pudo iniciar el envío de correo");

    const QString host = r.server.trimmed();
    const bool implicitTls = r.port == 465 || r.implicitTls;
    QString url = QStringLiteral("%1://%2").arg(implicitTls ? "smtps" : "smtp", host);
    if (r.port > 0)
        url += QStringLiteral(":%1").arg(r.port);
    const QByteArray urlBytes = url.toUtf8();
    const QByteArray user = r.user.trimmed().toUtf8();
    const QByteArray password = r.password.toUtf8();
    const QByteArray from = "<" + r.senderAddress.trimmed().toLatin1() + ">";
    const QByteArray to = "<" + r.recipient.trimmed().toLatin1() + ">";
    curl_slist* recipients = curl_slist_append(nullptr, to.constData());
    QPair<const QByteArray*, qsizetype> reader(&message, 0);
    QString serverReply;
    char curlError[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    if (!implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    const QByteArray caFile = r.trustedCertificates.toLocal8Bit();
    if (!caFile.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadCallback);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    // The debug hook only records the server's replies, for the error text.
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, DebugCallback);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &serverReply);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (code == CURLE_OK)
        return {};
    QString detail = QString::fromUtf8(curlError).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(curl_easy_strerror(code));
    QString result = QStringLiteral("No se envió el correo. ") + FailureText(code, host, r.port);
    if (!serverReply.isEmpty())
        result += QStringLiteral("\r\nRespuesta del servidor: %1").arg(serverReply);
    result += QStringLiteral("\r\nDetalle técnico: %1").arg(detail);
    return result;
}

}  // namespace SmtpMail
