#include "foundation/LocalHost.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

namespace {

QStringList usableIPv4(const QList<QHostAddress>& addresses)
{
    QStringList out;
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            address != QHostAddress(QHostAddress::AnyIPv4))
            out << address.toString();
    }
    return out;
}

}  // namespace

QStringList LocalIPv4Addresses(const QList<QHostAddress>& ofHostName, const QList<QHostAddress>& ofInterfaces)
{
    const QStringList named = usableIPv4(ofHostName);
    // The lists are never mixed: a single usable address of the host name is enough to leave the
    // interfaces out.
    return named.isEmpty() ? usableIPv4(ofInterfaces) : named;
}

QStringList GETLOCALIP()
{
    // Many systems name the host on a loopback address (127.0.1.1): the interfaces tell then.
    const QString host = QHostInfo::localHostName();
    // Without a host name the lookup is skipped, and the empty list makes the interfaces decide.
    const QList<QHostAddress> named = host.isEmpty() ? QList<QHostAddress>() : QHostInfo::fromName(host).addresses();
    return LocalIPv4Addresses(named, QNetworkInterface::allAddresses());
}

QString ComputerName()
{
    return QSysInfo::machineHostName();
}
