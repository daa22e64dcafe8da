// The QR image of a stamped document: the tax authority's verification address for CFDI 3.3
// encoded as a QR symbol and drawn as a black-and-white PNG.
#pragma once

#include <string>

namespace cfdi {

// base (a setting) + "?id=" UUID + "&re=" issuer RFC + "&rr=" receiver RFC + "&tt=" total with
// six decimals + "&fe=" the last eight characters of the seal; values percent-encoded.
std::string verificationAddress(const std::string& base, const std::string& uuid, const std::string& issuerRfc,
                                const std::string& receiverRfc, const std::string& total, const std::string& seal);

// PNG bytes (1-bit greyscale, its pixels stored without deflating) of the QR symbol of text (QrEncoder.h), each
// module pixelsPerModule pixels wide, inside four modules of quiet zone; empty when it cannot be
// encoded.
std::string qrPng(const std::string& text, int pixelsPerModule = 4);

}  // namespace cfdi
