// The facets the published schemas give each attribute, read from the .xsd files themselves with
// libxml2 (independently of the engine's own table), and libxml2's verdict on a document.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace xsd {

struct Facets {
    std::string base;  // "string", "decimal", "integer", "dateTime", "base64Binary"...
    int length = -1, minLength = -1, maxLength = -1, fractionDigits = -1;
    std::string minInclusive;
    std::vector<std::string> patterns, enumeration;
};

// (element, attribute) -> facets, the first declaration of each pair in the files given.
using FacetMap = std::map<std::pair<std::string, std::string>, Facets>;
FacetMap readFacets(const std::vector<std::string>& xsdFiles, const std::vector<std::string>& typeFiles);

// A compiled schema and a validator over it.
class Validator {
public:
    explicit Validator(const std::string& schemaPath);
    ~Validator();
    Validator(const Validator&) = delete;
    Validator& operator=(const Validator&) = delete;
    bool ready() const { return m_context != nullptr; }
    // Serialises the document and validates the text, as a reader of the file would.
    bool valid(xmlDocPtr document) const;
    bool validText(const std::string& xml) const;

private:
    xmlSchemaPtr m_schema = nullptr;
    xmlSchemaValidCtxtPtr m_context = nullptr;
};

}  // namespace xsd
