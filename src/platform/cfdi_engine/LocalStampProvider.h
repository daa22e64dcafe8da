// The local test certification provider: stamps a sealed document with a TimbreFiscalDigital 1.1
// signed with the provider's own certificate and key (named in the installation settings) and
// counts its stamps in the file the settings name.
#pragma once

#include "CfdiDocument.h"
#include "EngineLog.h"
#include "EngineSettings.h"
#include "Refusal.h"

#include <string>

namespace cfdi {

struct StampResult {
    std::string originalString;  // of the stamp
    std::string stampCount;      // stamps counted so far, as text
    std::string providerName;
};

// Adds the stamp with the given UUID to a sealed document (Sello set). On failure the document is
// left unstamped; a count file that is broken or full refuses ("TIMBRES") before the stamp is made.
Refusal stampLocally(Document& document, const std::string& uuid, const EngineSettings& settings, EngineLog& log,
                     StampResult& result);

// A fresh random (version 4) UUID in upper case.
std::string newUuid();

}  // namespace cfdi
