#pragma once
// This computer's network names and addresses, and sound.
#include <QString>
#include <QStringList>

// The IPv4 addresses of this computer's host name as dotted decimal text; empty when the host
// name or its addresses cannot be found.
QStringList GETLOCALIP();

// This computer's network name.
QString ComputerName();

// Starts playing a .wav file without waiting for its end; false when playing did not start.
// This build has no sound output, so playing never starts.
bool PLAYSOUND(const QString& soundFile);
