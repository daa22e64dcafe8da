// One processing run of a document: the provider's checks, the seal, the stamp, the files (XML,
// QR image, log) and the values read back afterwards.
#pragma once

#include "CfdiDocument.h"
#include "VirtualXML.h"

#include <map>
#include <string>

namespace cfdi {

struct ProcessRequest {
    std::string cerPath, keyPath, keyPassword, xmlPath, logPath;
    std::string accountUser, accountPassword;
};

// Replaces values (numbered by VirtualXMLValue) with the outcome: on success value 1 is
// VIRTUALXML_STATUS_OK and the stamp's values are there; otherwise value 1 is
// VIRTUALXML_STATUS_ERROR + " <code>", value 2 explains, and no XML is written.
bool processDocument(Document &document, const ProcessRequest &request, std::map<int, std::string> &values);

}  // namespace cfdi
