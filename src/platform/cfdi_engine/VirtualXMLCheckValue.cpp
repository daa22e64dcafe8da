// The C entry that checks one typed value against the schema facets, outside any document.
#include "VirtualXML.h"

#include "SchemaFacets.h"
#include "XmlText.h"

extern "C" const char *VirtualXML_CheckValue(VXText element, VXText attribute, VXText value)
{
    try {
        const cfdi::Facet *facet = cfdi::findFacet(element ? element : "", attribute ? attribute : "");
        if (!facet)
            return "El atributo indicado no existe en el elemento indicado del CFDI 3.3 ni de sus complementos";
        return cfdi::facetRule(*facet, cfdi::decodeInput(value));
    } catch (...) {
        return "No se pudo revisar el valor";
    }
}
