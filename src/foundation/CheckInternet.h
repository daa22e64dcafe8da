#pragma once
#include <QString>

// Whether a connection to the address ("https://host/...", "host" or "host:port") can be made
// now: a real connection attempt (at most ten seconds), nothing is sent.
bool CHECKINTERNET(const QString& address);
