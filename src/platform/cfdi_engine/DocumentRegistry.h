// The documents behind the handles of the C interface.
#pragma once

#include "CfdiDocument.h"

#include <functional>
#include <map>
#include <string>

namespace cfdi {

struct HandleEntry {
    Document document;
    std::string accountUser, accountPassword;
    std::string logPath;
    std::map<int, std::string> values;
};

// New handle (above 0) for a fresh document.
int openDocument(const std::string &version);
void closeDocument(int handle);
// Runs work on the handle's entry under the registry's lock; false for an unknown handle.
// Exceptions never leave it.
bool withDocument(int handle, const std::function<void(HandleEntry &)> &work);

}  // namespace cfdi
