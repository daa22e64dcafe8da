// The local test certification provider: stamps a sealed document with a TimbreFiscalDigital 1.1
// signed with the provider's own certificate and key (named in the installation settings) and
// counts its stamps in the file the settings name.
#pragma once

#include "BackgroundWork.h"
#include "CfdiDocument.h"
#include "Credentials.h"
#include "EngineFiles.h"
#include "EngineLog.h"
#include "EngineSettings.h"
#include "Refusal.h"

#include <memory>
#include <optional>
#include <string>

namespace cfdi {

struct StampResult {
    std::string originalString;  // of the stamp
    std::string stampCount;      // stamps counted so far, as text
    std::string providerName;
};

// The provider of one processing run. What it needs is made ready on the background thread as
// soon as it is made, while the document is checked and sealed: its pair opened, its count file
// opened and read.
class LocalStampProvider {
public:
    explicit LocalStampProvider(std::shared_ptr<const EngineSettings> settings);
    LocalStampProvider(const LocalStampProvider&) = delete;
    LocalStampProvider& operator=(const LocalStampProvider&) = delete;

    // Adds the stamp with the given UUID to a sealed document (Sello set). On failure the
    // document is left unstamped; a count file that is broken or full refuses ("TIMBRES") before
    // the stamp is made.
    Refusal stamp(Document& document, const std::string& uuid, EngineLog& log, StampResult& result);

private:
    std::shared_ptr<const EngineSettings> m_settings;
    std::string m_countPath;
    std::shared_ptr<const Credentials> m_pair;
    Refusal m_pairRefusal;
    std::optional<CounterFile> m_count;  // open while the stamp is made, until it is counted
    BackgroundJob m_ready;               // last, so that it is waited for before the rest goes
};

// A fresh random (version 4) UUID in upper case.
std::string newUuid();

}  // namespace cfdi
