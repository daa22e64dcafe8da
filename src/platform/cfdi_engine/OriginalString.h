// The original strings that seals cover, built as the tax authority's published transforms
// build them from the XML: "|" before each value, required values always, optional ones when
// present, whitespace normalised, "||" around the whole.
#pragma once

#include "CfdiDocument.h"

#include <string>

namespace cfdi {

std::string documentOriginalString(const Document& document);
std::string stampOriginalString(const Attributes<timbre::Count>& stamp);

}  // namespace cfdi
