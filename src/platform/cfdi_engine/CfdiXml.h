// Writes a document as CFDI 3.3 XML (UTF-8), with the namespaces and schema locations of the
// standard and of the complements it carries. Values are escaped here, once.
#pragma once

#include "CfdiDocument.h"

#include <string>

namespace cfdi {

std::string documentXml(const Document& document);

}  // namespace cfdi
