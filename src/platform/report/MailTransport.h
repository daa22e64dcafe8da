#pragma once
// Mail goes to its server, and a connection is checked, through libcurl, which lives in a module
// of its own: talmira_mail_transport beside the executable, loaded the first time mail is sent or
// a connection checked, so that the program starts without libcurl and the thirty libraries it
// brings. This header is all that the module and the program share.
#include <QByteArray>
#include <QString>
#include <QtPlugin>

// One message, built whole (SmtpMail::BuildMessage), and the account that hands it to the server.
struct MailDelivery {
    QString server;                  // host name, trimmed
    int port = 0;                    // 0: the standard port of SMTP
    bool implicitTls = false;        // TLS from the first byte (smtps), else STARTTLS when offered
    QByteArray user, password;       // no AUTH when the user is empty
    QByteArray from, to;             // "<address>"
    QByteArray trustedCertificates;  // PEM file of extra certificates to trust (local 8-bit); empty: the system's
    QByteArray message;
};

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Empty text when the server took the message, else what went wrong and what to do, in Spanish,
    // followed by the server's reply when there is one and the technical detail. Nothing of the
    // exchange is logged; the password only reaches libcurl.
    virtual QString Send(const MailDelivery& delivery) = 0;
    // Whether a connection to the address ("https://host/...", "host" or "host:port") can be made
    // now: a real connection attempt (at most ten seconds), nothing is sent.
    virtual bool CanConnect(const QString& address) = 0;
};

#define TALMIRA_MAIL_TRANSPORT_IID "mx.talmira.MailTransport/1"
Q_DECLARE_INTERFACE(MailTransport, TALMIRA_MAIL_TRANSPORT_IID)

// The module's transport, loaded on the first call; nullptr when the module cannot be loaded, and
// *error then says why (in Spanish, for the user: the file missing or unreadable, and where it was
// looked for).
MailTransport* LoadMailTransport(QString* error = nullptr);
