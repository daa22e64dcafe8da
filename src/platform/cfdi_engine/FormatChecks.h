// The schema check before sealing: every attribute of the document, required or present, against
// the facets of the published schemas (SchemaFacets). A value out of its facet is what a provider
// refuses as an ill-formed document (301); the explanation names the attribute, its element (and
// the line of a concept) and the rule.
#pragma once

#include "CfdiDocument.h"
#include "Refusal.h"

namespace cfdi {

// Values of codes and numbers that pass lose the blanks the schema collapses away, so that later
// rules and the written XML see the plain value. A number that passes the schema but that the
// engine cannot hold exactly is refused with the code "NUMERO".
Refusal checkSchema(Document& document);

}  // namespace cfdi
