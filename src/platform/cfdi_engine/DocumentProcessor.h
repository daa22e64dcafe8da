// One processing run of a document: the provider's checks, the seal, the stamp, the files (XML,
// QR image, log) and the values read back afterwards.
#pragma once

#include "CfdiDocument.h"

#include <map>
#include <string>

namespace cfdi {

// Numbers of the values read back.
namespace value {
enum : int { Status = 1, Error = 2, CertificateNumber = 3, Seal = 4, OriginalString = 5, SatCertificateNumber = 6,
             SatSeal = 7, StampOriginalString = 8, Uuid = 9, StampDate = 10, StampCount = 14, ProviderName = 18,
             ProviderRfc = 20 };
}

inline constexpr const char *kStatusOk = "VIRTUALXML_OK";

struct ProcessRequest {
    std::string cerPath, keyPath, keyPassword, xmlPath, logPath;
    std::string accountUser, accountPassword;
};

// Replaces values with the outcome: on success value 1 is kStatusOk and the stamp's values are
// there; otherwise value 1 is "VIRTUALXML_ERROR <code>", value 2 explains, and no XML is written.
bool processDocument(Document &document, const ProcessRequest &request, std::map<int, std::string> &values);

}  // namespace cfdi
