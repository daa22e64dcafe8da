#include "MailTransportPlugin.h"

#include <QPair>
#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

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

QString MailTransportPlugin::Send(const MailDelivery& d)
{
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        return QStringLiteral("No se pudo iniciar el envío de correo");

    QString url = QStringLiteral("%1://%2").arg(d.implicitTls ? "smtps" : "smtp", d.server);
    if (d.port > 0)
        url += QStringLiteral(":%1").arg(d.port);
    const QByteArray urlBytes = url.toUtf8();
    curl_slist* recipients = curl_slist_append(nullptr, d.to.constData());
    QPair<const QByteArray*, qsizetype> reader(&d.message, 0);
    QString serverReply;
    char curlError[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    if (!d.implicitTls)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    if (!d.user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, d.user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, d.password.constData());
    }
    if (!d.trustedCertificates.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, d.trustedCertificates.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, d.from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadCallback);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(d.message.size()));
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
    QString result = QStringLiteral("No se envió el correo. ") + FailureText(code, d.server, d.port);
    if (!serverReply.isEmpty())
        result += QStringLiteral("\r\nRespuesta del servidor: %1").arg(serverReply);
    result += QStringLiteral("\r\nDetalle técnico: %1").arg(detail);
    return result;
}

bool MailTransportPlugin::CanConnect(const QString& address)
{
    const QByteArray url = address.trimmed().toUtf8();
    if (url.isEmpty())
        return false;
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}
