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

// Replaces values (numbered by VirtualXMLValue) with the outcome and gives the
// VirtualXMLProcessResult: stamped (VIRTUALXML_STATUS_OK, the stamp's values there); stamped but
// its XML not written (VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN, the stamp's values and the XML text
// there, value 2 says why); or refused (VIRTUALXML_STATUS_ERROR + " <code>", value 2 explains,
// no XML written, nothing of a stamp handed out).
int processDocument(Document& document, const ProcessRequest& request, std::map<int, std::string>& values);

// Totals of the local taxes that the caller left out: the exact sums of their entries, with two
// decimals.
void completeLocalTaxes(Document& document);

}  // namespace cfdi
