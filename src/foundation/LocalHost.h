#pragma once
// This computer's network names and addresses.
#include <QString>
#include <QStringList>

#include <QHostAddress>
#include <QList>

// The IPv4 addresses of this computer as dotted decimal text, never a loopback one (127.x.x.x
// would give every workstation the same read mark): those of its host name, else those of its
// network interfaces; empty without a network.
QStringList GETLOCALIP();
// The rule of GETLOCALIP over given addresses: the IPv4 addresses of the host name that are
// neither loopback nor unspecified, in their order; when there is none, those of the interfaces.
QStringList LocalIPv4Addresses(const QList<QHostAddress>& ofHostName, const QList<QHostAddress>& ofInterfaces);

// This computer's network name.
QString ComputerName();
