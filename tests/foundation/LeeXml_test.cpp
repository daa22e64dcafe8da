/*
 * Checks the readers that take single attributes (LEEXML) and sums of three attributes (SUMXML)
 * out of an invoice held as a pugixml document. The readers get no document as an argument: they
 * reach it through the AppDataAccess registered with SetAppDataAccess, so the fixture registers
 * its own before a test and takes it away afterwards. A test can therefore change what the readers
 * see by changing one pointer.
 */
#include "foundation/AppDataAccess.h"
#include "foundation/LeeXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// A stamped invoice cut down to what the readers look at: two lines, each with a transfer tax,
// the document's taxes and the stamp.
const char* const kStampedCfdi = R"(<?xml version="1.0" encoding="UTF-8"?>
<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/3" Version="3.3" Serie="A" Folio="17"
    Fecha="2026-03-04T10:11:12" Moneda="MXN" SubTotal="1500.00" Descuento="50.50" Total="1682.02">
  <cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>
  <cfdi:Receptor Rfc="XAXX010101000" Nombre="Cañada &amp; Peña" UsoCFDI="G03"/>
  <cfdi:Conceptos>
    <cfdi:Concepto Descripcion="Café" Importe="1000.00">
      <cfdi:Impuestos><cfdi:Traslados>
        <cfdi:Traslado Impuesto="002" Importe="160.00"/>
      </cfdi:Traslados></cfdi:Impuestos>
    </cfdi:Concepto>
    <cfdi:Concepto Descripcion="Té" Importe="500.00">
      <cfdi:Impuestos><cfdi:Traslados>
        <cfdi:Traslado Impuesto="002" Importe="80.00"/>
      </cfdi:Traslados></cfdi:Impuestos>
    </cfdi:Concepto>
  </cfdi:Conceptos>
  <cfdi:Impuestos TotalImpuestosTrasladados="240.00"/>
  <cfdi:Complemento>
    <tfd:TimbreFiscalDigital xmlns:tfd="http://www.sat.gob.mx/TimbreFiscalDigital" Version="1.1"
        UUID="6F1A2B3C-0000-4000-8000-0123456789AB" fechaTimbrado="2026-03-04T10:12:00"/>
  </cfdi:Complemento>
</cfdi:Comprobante>)";

// Hands the readers whatever `document` points to. It does not own the document, and null stands
// for having none loaded.
class DocumentAccess : public AppDataAccess {
public:
    const pugi::xml_document* XMLSinSello() const override { return document; }
    const pugi::xml_document* document = nullptr;
};

class LeeXmlTest : public ::testing::Test {
protected:
    // An ASSERT that fails here keeps the test body from running, so no test reads a half-parsed
    // invoice.
    void SetUp() override
    {
        ASSERT_TRUE(document.load_string(kStampedCfdi));
        access.document = &document;
        SetAppDataAccess(&access);
    }
    // TearDown runs before the fixture's members are destroyed, so the registered pointer is
    // cleared while `access` still exists.
    void TearDown() override { SetAppDataAccess(nullptr); }

    pugi::xml_document document;
    DocumentAccess access;
};

TEST_F(LeeXmlTest, ReadsAttributesByNodeChildAndOccurrence)
{
    // The child flag "0" reads the element's own attribute, and "1" that of its first child.
    // Occurrences count from 1 over the whole document: the second cfdi:Traslado is the one inside
    // the second line, hence 80.00. "0" also means the first. The stamp's 2026-03-04T10:12:00
    // comes back as 04-03-2026, while Fecha stays as written. What is not found reads as one
    // blank, not as an empty text.
    const struct {
        const char* node;
        const char* attribute;
        const char* child;
        const char* occurrence;
        QString expected;
    } cases[] = {
        {"cfdi:Comprobante", "Moneda", "0", "0", "MXN"},
        {"cfdi:Comprobante", "Fecha", "0", "0", "2026-03-04T10:11:12"},  // "Fecha" is not "fecha..."
        {"tfd:TimbreFiscalDigital", "fechaTimbrado", "0", "0", "04-03-2026"},
        {"cfdi:Receptor", "Nombre", "0", "0", QStringLiteral("Cañada & Peña")},  // Unicode kept
        {"cfdi:Concepto", "Descripcion", "0", "2", QStringLiteral("Té")},
        {"cfdi:Concepto", "Descripcion", "0", "1", QStringLiteral("Café")},
        {"cfdi:Traslado", "Importe", "0", "2", "80.00"},         // document order
        {"cfdi:Traslado", "Importe", "0", "3", " "},             // there is no third
        {"cfdi:Comprobante", "Rfc", "1", "0", "EKU9003173C9"},   // first child's attribute
        {"cfdi:Comprobante", "Rfc", "10", "0", "EKU9003173C9"},  // flag begins with "1"
        {"cfdi:Complemento", "UUID", "1", "0", "6F1A2B3C-0000-4000-8000-0123456789AB"},
        {"cfdi:Emisor", "Rfc", "1", "0", " "},         // no child
        {"cfdi:Comprobante", "Sello", "0", "0", " "},  // missing attribute
        {"Comprobante", "Moneda", "0", "0", " "},      // the prefix is part of the name
        {"cfdi:Comprobante", "Serie", "0", "x", "A"},  // no number: the first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LEEXML(c.node, c.attribute, c.child, c.occurrence), c.expected)
            << c.node << " " << c.attribute << " " << c.child << " " << c.occurrence;
    }
    // With the last two arguments left out, the first element's own attribute is read.
    EXPECT_EQ(LEEXML("cfdi:Comprobante", "Folio"), QStringLiteral("17"));
}

TEST_F(LeeXmlTest, WithoutADocumentEveryReadIsOneBlank)
{
    // The access object stays registered and only its document goes, so the readers must cope with
    // a null document. A sum then is still a formatted zero, not a blank.
    access.document = nullptr;
    EXPECT_EQ(LEEXML("cfdi:Comprobante", "Moneda"), QStringLiteral(" "));
    EXPECT_EQ(SUMXML("cfdi:Comprobante", "SubTotal", "", "", "", ""), QStringLiteral("       0.00"));
}

TEST_F(LeeXmlTest, SumOfThreeAttributesHasElevenCharacters)
{
    // The sum is right-aligned with two decimals: 1500.00 + 0 + 50.50 gives 1550.50, seven
    // characters behind four blanks. An element or attribute that does not exist counts 0, and so
    // does a text that is no number, such as the "MXN" of Moneda.
    const struct {
        const char* n1;
        const char* a1;
        const char* n2;
        const char* a2;
        const char* n3;
        const char* a3;
        QString expected;
    } cases[] = {
        // The first cfdi:Impuestos is the first line's, which has no total: it counts 0.
        {"cfdi:Comprobante", "SubTotal", "cfdi:Impuestos", "TotalImpuestosTrasladados", "cfdi:Comprobante", "Descuento",
         "    1550.50"},
        // First element of each name: the first line's transfer only.
        {"cfdi:Traslado", "Importe", "cfdi:Concepto", "Importe", "cfdi:Nada", "Importe", "    1160.00"},
        {"cfdi:Comprobante", "Moneda", "cfdi:Comprobante", "Falta", "x", "y", "       0.00"},
    };
    for (const auto& c : cases) {
        const QString sum = SUMXML(c.n1, c.a1, c.n2, c.a2, c.n3, c.a3);
        EXPECT_EQ(sum, c.expected) << c.n1 << " " << c.a1;
        // The width is checked apart from the text, as the blanks in front are part of the result.
        EXPECT_EQ(sum.size(), 11);
    }
}

}  // namespace
