// The documents behind the handles of the C interface.
#pragma once

#include "CfdiDocument.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace cfdi {

struct HandleEntry {
    std::mutex mutex;  // held while a call works on this document
    Document document;
    std::string accountUser, accountPassword;
    std::string logPath;
    std::map<int, std::string> values;
};

// New handle (above 0) for a fresh document.
int openDocument(const std::string& version);
void closeDocument(int handle);
// Runs work on the handle's entry under the entry's own lock; false for an unknown handle. The
// registry's lock is held only to find the entry, so slow work on one document (reading its key,
// signing, the provider's call) never holds up calls on the others. An entry released while a
// call works on it lives until that call ends. Exceptions never leave it.
bool withDocument(int handle, const std::function<void(HandleEntry&)>& work);

}  // namespace cfdi
