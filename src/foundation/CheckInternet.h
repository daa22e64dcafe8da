#pragma once
#include <QString>

// Whether a connection to the address ("https://host/...", "host" or "host:port") can be made
// now: a real connection attempt (at most ten seconds), nothing is sent. It is made by the mail
// module (MailTransport.h); false also when that module cannot be loaded, for then no connection
// could be checked.
bool CHECKINTERNET(const QString& address);
