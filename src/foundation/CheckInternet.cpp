#include "foundation/CheckInternet.h"

#include "platform/report/MailTransport.h"

bool CHECKINTERNET(const QString& address)
{
    if (address.trimmed().isEmpty())
        return false;
    MailTransport* transport = LoadMailTransport();
    return transport && transport->CanConnect(address);
}
