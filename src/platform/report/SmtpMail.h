#pragma once
// Mail by SMTP: implicit TLS on port 465, STARTTLS whenever the server offers it on any other
// port, AUTH with the account given, and a MIME message with a UTF-8 text body and the
// attachments. The message is built here; libcurl hands it to the server from the module of
// MailTransport.h, loaded with the first mail. Nothing of the exchange is logged; the password
// only reaches libcurl.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct MailRequest {
    QString server;
    int port = 0;  // 0: the standard port of SMTP
    QString user, password;
    QString senderAddress, recipient, subject, senderName;
    QString body;
    QStringList attachments;      // file paths
    bool implicitTls = false;     // TLS from the first byte also on a port other than 465
    QString trustedCertificates;  // PEM file of extra certificates to trust; empty: the system's
};

namespace SmtpMail {
// Empty text when the request may be sent, else why not (checked before anything is sent).
QString Validate(const MailRequest& request);
bool IsAddress(const QString& address);
// The whole message (headers and MIME body) with CR LF line ends; *error set on failure.
QByteArray BuildMessage(const MailRequest& request, QString* error);
// A header value encoded per RFC 2047 when it is not plain ASCII.
QByteArray EncodeHeaderText(const QString& text);
// Sends; empty text on success, else what went wrong and what to do, in Spanish, followed by the
// server's reply when there is one and the technical detail (or what is missing of the mail
// module and where it was looked for).
QString Send(const MailRequest& request);
}  // namespace SmtpMail
