// What a provider checks of the issuer and the receiver beyond the schema: the issuer's regime and
// the receiver's use of the document against the kind of person the RFC names (12 characters: a
// company, 13: a person), and the foreign receiver's residence and tax id, which belong only to
// the generic foreign RFC.
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

#include <string>

namespace cfdi {

inline constexpr const char* kGenericForeignRfc = "XEXX010101000";

Refusal checkParties(const Document& document);

// The issuer's part of it: the regime against the kind of person the RFC names.
Refusal checkIssuer(const std::string& rfc, const std::string& regimenFiscal);

// The receiver's part of it, on the values as the document carries them (empty: left out).
Refusal checkReceiver(const std::string& rfc, const std::string& residenciaFiscal, const std::string& numRegIdTrib,
                      const std::string& usoCFDI);

}  // namespace cfdi
