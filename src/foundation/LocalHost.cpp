#include "foundation/LocalHost.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QSysInfo>

QStringList GETLOCALIP()
{
    const QString host = QHostInfo::localHostName();
    if (host.isEmpty())
        return {};
    QStringList addresses;
    for (const QHostAddress& address : QHostInfo::fromName(host).addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addresses << address.toString();
    return addresses;
}

QString ComputerName()
{
    return QSysInfo::machineHostName();
}

bool PLAYSOUND(const QString& soundFile)
{
    Q_UNUSED(soundFile);
    return false;
}
