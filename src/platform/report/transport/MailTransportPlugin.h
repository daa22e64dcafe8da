#pragma once
// The module talmira_mail_transport: SMTP and the connection check over libcurl. Only
// MailTransport.h is shared with the program.
#include <QObject>

#include "platform/report/MailTransport.h"

class MailTransportPlugin : public QObject, public MailTransport {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TALMIRA_MAIL_TRANSPORT_IID)
    Q_INTERFACES(MailTransport)
public:
    QString Send(const MailDelivery& delivery) override;
    bool CanConnect(const QString& address) override;
};
