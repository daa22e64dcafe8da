// The facets that the published schemas of CFDI 3.3, Pagos 1.0, implocal 1.0 and
// TimbreFiscalDigital 1.1 give to each attribute: whether it is required, its lengths, its
// patterns, its small catalogues, its decimals and its minimum. One table serves the engine's
// check before sealing and callers that check a typed value before they build a document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cfdi {

struct Shape;

struct Facet {
    enum Kind : std::uint8_t { Text, Decimal, Code };
    enum Minimum : std::uint8_t { NoMinimum, AtLeastZero, AboveZero };

    const char* element;    // the element's local name: "Concepto", "Traslado", "Pago"...
    const char* attribute;  // the attribute's name
    bool required;
    Kind kind;
    bool collapse = true;  // whether the schema collapses whitespace before the other facets
    // Text: lengths in characters (0 = no limit) and whether "|" is excluded.
    std::uint16_t minLength = 0, maxLength = 0;
    bool noPipe = false;
    // Decimal: fraction digits allowed, the minimum, and the pattern of the amount types
    // ("[0-9]{1,18}(.[0-9]{1,6})?": no sign, digits before the point).
    std::uint8_t fractionDigits = 6;
    Minimum minimum = NoMinimum;
    bool amountPattern = false;
    // Code: a shape or a catalogue, matched after whitespace is collapsed.
    const Shape* shape = nullptr;
};

// The facet of element/attribute, or null when the schemas have no such attribute.
const Facet* findFacet(std::string_view element, std::string_view attribute);
// Facets are numbered from 0 to facetCount() - 1.
std::size_t facetCount();
std::size_t facetIndex(const Facet& facet);

// Null when a present value passes the facet, else a plain Spanish rule that names the attribute
// ("Unidad: máximo 20 caracteres"); the text is static. An empty value is an attribute left out:
// it passes unless the attribute is required.
const char* facetRule(const Facet& facet, std::string_view value);

// The same with what else one reading of the value tells.
struct FacetVerdict {
    const char* rule = nullptr;
    // A code or number that passes and carries blanks the schema collapses away: it may be written
    // without them.
    bool collapsible = false;
    // A number that passes and that the engine's amounts hold exactly: an optional "-", 1 to 12
    // digits, and 1 to 6 decimals after a point if there is one.
    bool exact = true;
};
FacetVerdict checkFacet(const Facet& facet, std::string_view value);

}  // namespace cfdi
