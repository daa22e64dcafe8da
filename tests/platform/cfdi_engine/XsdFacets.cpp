/*
 * Reads attribute facets out of XSD files and checks XML documents against a compiled schema, both
 * with libxml2. readFacets works in two passes: named simple types are gathered from the type
 * files first, then the attribute walk resolves type names against that map. Both walks rely on
 * readRestriction to merge a base type's facets with those of the restriction. Validator stands
 * apart from this and shares no state with it; it compiles its schema once and reuses one
 * validation context for each document.
 */
#include "XsdFacets.h"

#include <libxml/parser.h>

#include <cstring>

namespace xsd {

namespace {

// libxml2 keeps the prefix out of the node name, so xs:element and xsd:element both match
// "element". The namespace itself is not compared.
bool isXs(xmlNodePtr n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// A missing attribute and an empty one both give "". xmlGetProp returns a copy that the caller
// must free.
std::string prop(xmlNodePtr n, const char* name)
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// Drops the prefix, so "xs:string" becomes "string" and a prefixed reference matches the
// unprefixed names that key the type map.
std::string local(const std::string& qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string::npos ? qualified : qualified.substr(colon + 1);
}

// Reads the facets of a restriction element into f.
void readRestriction(xmlNodePtr restriction, Facets& f, const std::map<std::string, Facets>& types)
{
    // A known base is copied whole and the facets below are laid over it: a base with minLength 1
    // and maxLength 100, restricted to maxLength 50, ends with 1 and 50. Patterns and enumeration
    // values are added to the inherited ones. An unknown base, such as a built-in type, leaves
    // just its name.
    const std::string base = local(prop(restriction, "base"));
    if (auto found = types.find(base); found != types.end())
        f = found->second;
    else if (f.base.empty())
        f.base = base;
    for (xmlNodePtr c = restriction->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        const std::string value = prop(c, "value");
        if (isXs(c, "length"))
            f.length = std::stoi(value);
        else if (isXs(c, "minLength"))
            f.minLength = std::stoi(value);
        else if (isXs(c, "maxLength"))
            f.maxLength = std::stoi(value);
        else if (isXs(c, "fractionDigits"))
            f.fractionDigits = std::stoi(value);
        else if (isXs(c, "minInclusive"))
            f.minInclusive = value;
        else if (isXs(c, "pattern"))
            f.patterns.push_back(value);
        else if (isXs(c, "enumeration"))
            f.enumeration.push_back(value);
    }
}

Facets facetsOf(xmlNodePtr simpleType, const std::map<std::string, Facets>& types)
{
    Facets f;
    for (xmlNodePtr c = simpleType->children; c; c = c->next)
        if (isXs(c, "restriction"))
            readRestriction(c, f, types);
    return f;
}

// Takes the place of libxml2's default error output, so rejected documents don't print messages.
void silent(void*, xmlErrorPtr) {}

xmlDocPtr read(const std::string& path)
{
    return xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
}

// Types are resolved in document order, so a base is inherited only if it was stored earlier, in
// this file or a previous one. A repeated name replaces the earlier entry.
void collectTypes(xmlNodePtr n, std::map<std::string, Facets>& types)
{
    for (; n; n = n->next) {
        if (isXs(n, "simpleType") && !prop(n, "name").empty())
            types[prop(n, "name")] = facetsOf(n, types);
        else if (n->children)
            collectTypes(n->children, types);
    }
}

// Carries the name of the nearest enclosing element down the tree. Groups such as complexType and
// sequence pass it on unchanged, while a nested element replaces it for its own subtree.
void collectAttributes(xmlNodePtr n, const std::string& element, const std::map<std::string, Facets>& types,
                       FacetMap& out)
{
    for (; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (isXs(n, "element")) {
            collectAttributes(n->children, prop(n, "name"), types, out);
            continue;
        }
        if (isXs(n, "attribute") && !prop(n, "name").empty()) {
            Facets f;
            const std::string type = local(prop(n, "type"));
            if (auto found = types.find(type); found != types.end())
                f = found->second;
            else
                f.base = type.empty() ? "string" : type;
            // An inline simpleType replaces whatever the type attribute gave.
            for (xmlNodePtr c = n->children; c; c = c->next)
                if (isXs(c, "simpleType"))
                    f = facetsOf(c, types);
            // emplace leaves an existing key alone, so the first declaration of a pair wins,
            // across files as well.
            out.emplace(std::make_pair(element, prop(n, "name")), f);
            continue;
        }
        collectAttributes(n->children, element, types, out);
    }
}

}  // namespace

// A file that can't be parsed is skipped and adds nothing to the result. The order of paths
// matters in both lists.
FacetMap readFacets(const std::vector<std::string>& xsdFiles, const std::vector<std::string>& typeFiles)
{
    std::map<std::string, Facets> types;
    for (const auto& path : typeFiles)
        if (xmlDocPtr doc = read(path)) {
            collectTypes(xmlDocGetRootElement(doc), types);
            xmlFreeDoc(doc);
        }
    FacetMap out;
    for (const auto& path : xsdFiles)
        if (xmlDocPtr doc = read(path)) {
            // Attributes declared outside any element are stored under the empty element name.
            collectAttributes(xmlDocGetRootElement(doc), "", types, out);
            xmlFreeDoc(doc);
        }
    return out;
}

Validator::Validator(const std::string& schemaPath)
{
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(schemaPath.c_str());
    if (parser)
        xmlSchemaSetParserStructuredErrors(parser, silent, nullptr);
    // A schema that fails to compile leaves both members null, which ready() reports.
    m_schema = parser ? xmlSchemaParse(parser) : nullptr;
    xmlSchemaFreeParserCtxt(parser);
    m_context = m_schema ? xmlSchemaNewValidCtxt(m_schema) : nullptr;
    if (m_context)
        xmlSchemaSetValidStructuredErrors(m_context, silent, nullptr);
}

Validator::~Validator()
{
    // The context refers to the schema, so it is freed first. Both calls accept null.
    xmlSchemaFreeValidCtxt(m_context);
    xmlSchemaFree(m_schema);
}

bool Validator::valid(xmlDocPtr document) const
{
    xmlChar* text = nullptr;
    int size = 0;
    // libxml2 allocates the buffer, hence xmlFree after the copy into xml.
    xmlDocDumpMemoryEnc(document, &text, &size, "UTF-8");
    const std::string xml(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    xmlFree(text);
    return validText(xml);
}

bool Validator::validText(const std::string& xml) const
{
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "documento.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return false;
    // Zero means valid; positive codes are validation errors and -1 is an internal or usage
    // failure, which includes a null context. Text that isn't well-formed has already returned
    // false above.
    const bool ok = xmlSchemaValidateDoc(m_context, doc) == 0;
    xmlFreeDoc(doc);
    return ok;
}

}  // namespace xsd
