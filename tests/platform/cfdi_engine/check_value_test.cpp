// Typed values checked without a document: one value against the schema facets of its attribute,
// the receiver against the rules of its RFC.
#include "platform/cfdi_engine/VirtualXML.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ValueCase {
    const char* element;
    const char* attribute;
    std::string value;
    const char* rule;  // null: the value passes
};

const ValueCase kCases[] = {
    // Text limits, counted in characters after blanks are collapsed.
    {"Concepto", "Unidad", "SERVICIO PROFESIONA", nullptr},
    {"Concepto", "Unidad", "SERVICIO PROFESIONAL EXTERNO", "Unidad: máximo 20 caracteres"},
    {"Concepto", "Unidad", "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ", nullptr},
    {"Concepto", "Unidad", "  PIEZA     DE   LUJO  ", nullptr},
    {"Comprobante", "Serie", std::string(30, 'A'), "Serie: máximo 25 caracteres"},
    {"Comprobante", "CondicionesDePago", std::string(1200, 'x'), "CondicionesDePago: máximo 1000 caracteres"},
    {"Concepto", "NoIdentificacion", std::string(120, '7'), "NoIdentificacion: máximo 100 caracteres"},
    // The separator of the original string.
    {"Concepto", "Descripcion", "Renta | local 4", "Descripcion no puede contener |"},
    {"Receptor", "Nombre", "ACME|SA", "Nombre no puede contener |"},
    {"Receptor", "NumRegIdTrib", "12|34", nullptr},
    {"Concepto", "Descripcion", "   ", "Descripcion no puede quedar en blanco"},
    {"Concepto", "Descripcion", "", "Descripcion es obligatorio"},
    {"Concepto", "Unidad", "", nullptr},
    {"Receptor", "Nombre", "A\x01", "Nombre no puede contener caracteres de control"},
    // Entities are read as the setters read them.
    {"Concepto", "Descripcion", "A &amp; B", nullptr},
    // Decimals, signs and minimums.
    {"Concepto", "Cantidad", "0", "Cantidad: debe ser mayor que 0"},
    {"Concepto", "Cantidad", "-2", "Cantidad: debe ser mayor que 0"},
    {"Concepto", "Cantidad", "0.000001", nullptr},
    {"Concepto", "Cantidad", "1.0000001", "Cantidad: máximo 6 decimales"},
    {"Concepto", "ValorUnitario", "-5.00", "ValorUnitario no puede ser negativo"},
    {"Concepto", "ValorUnitario", "0", nullptr},
    {"Concepto", "ValorUnitario", "12.5x", "ValorUnitario: debe ser un número"},
    {"Concepto", "Importe", "1.", "Importe: debe llevar dígitos después del punto"},
    {"Traslado", "Base", "0.00", "Base: debe ser mayor que 0"},
    {"Traslado", "TasaOCuota", "0.160000", nullptr},
    {"Pago", "Monto", "1234567890123456789.00", "Monto: máximo 18 dígitos enteros"},
    {"RetencionesLocales", "Importe", "12.345", "Importe: máximo 2 decimales"},
    // Shapes and small catalogues.
    {"Receptor", "UsoCFDI", "G99", "UsoCFDI: debe ser un uso de CFDI del catálogo"},
    {"Receptor", "Rfc", "XAXX010101000", nullptr},
    {"CuentaPredial", "Numero", "001-123", "Numero: debe ser un número de cuenta predial"},
    {"CuentaPredial", "Numero", "", "Numero es obligatorio"},
    {"DoctoRelacionado", "IdDocumento", "5FB2822E-396D-47", "IdDocumento: debe ser un UUID"},
    {"CfdiRelacionado", "UUID", "5fb2822e-396d-4725-8521-cdc4bdd20ccf", nullptr},
    {"Pago", "TipoCadPago", "02", "TipoCadPago: debe ser un tipo de cadena de pago del catálogo"},
    {"Comprobante", "Fecha", "2023-02-29T10:00:00", "Fecha: debe ser una fecha y hora"},
    {"InformacionAduanera", "NumeroPedimento", "21  47  3807  8003832", nullptr},
    {"InformacionAduanera", "NumeroPedimento", "21 47 3807 8003832",
     "NumeroPedimento: debe ser un número de pedimento"},
    // Names the schemas do not have.
    {"Concepto", "Color", "rojo", "no existe"},
    {nullptr, nullptr, "x", "no existe"},
};

class CheckValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CheckValue, GivesTheRuleTheValueBreaks)
{
    const ValueCase& c = GetParam();
    const char* rule = VirtualXML_CheckValue(c.element, c.attribute, c.value.c_str());
    if (!c.rule) {
        EXPECT_EQ(rule, nullptr) << rule;
        return;
    }
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(std::string(rule).find(c.rule), std::string::npos) << rule;
    // The text stays valid and the same for the same rule.
    EXPECT_EQ(rule, VirtualXML_CheckValue(c.element, c.attribute, c.value.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Table, CheckValue, ::testing::ValuesIn(kCases));

// The receiver as a capture hands it on: RFC, residence, tax id, use.
struct ReceiverCase {
    const char *rfc, *residencia, *numRegIdTrib, *uso;
    const char* rule;  // null: the receiver passes
};

const ReceiverCase kReceivers[] = {
    {"XAXX010101000", "", "", "P01", nullptr},
    {"XEXX010101000", "", "", "G03", nullptr},
    {"XEXX010101000", "USA", "123456789", "G03", nullptr},
    {"CACX7605101P8", "", "", "D01", nullptr},
    {"AAA010101AAA", "", "", "G01", nullptr},
    {"MUÑO800101AB1", "", "", "D01", nullptr},
    {"AÑO010101AB1", "", "", "D01", "el RFC AÑO010101AB1 es de una persona moral"},
    {"AAA010101AAA", "", "", "D10", "las deducciones personales son solo para personas físicas"},
    {"XAXX010101000", "USA", "", "P01", "solo se registra cuando el RFC del receptor es el genérico extranjero"},
    {"XEXX010101000", "MEX", "", "G03", "no puede ser MEX"},
    {"XEXX010101000", "USA", "", "G03", nullptr},
    {"XEXX010101000", "XYZ", "", "G03", "ResidenciaFiscal (XYZ) no está en el catálogo de países c_Pais"},
    {"XEXX010101000", "", "123456789", "G03", "sin el campo ResidenciaFiscal"},
    {"AAA010101AAA", "", "123456789", "G03", "NumRegIdTrib (123456789) solo se registra"},
};

class CheckReceiver : public ::testing::TestWithParam<ReceiverCase> {};

TEST_P(CheckReceiver, GivesTheRuleTheReceiverBreaks)
{
    const ReceiverCase& c = GetParam();
    const char* rule = VirtualXML_CheckReceiver(c.rfc, c.residencia, c.numRegIdTrib, c.uso);
    if (!c.rule) {
        EXPECT_EQ(rule, nullptr) << rule;
        return;
    }
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(std::string(rule).find(c.rule), std::string::npos) << rule;
}

INSTANTIATE_TEST_SUITE_P(Table, CheckReceiver, ::testing::ValuesIn(kReceivers));

}  // namespace

namespace {

// A certificate that cannot be read is left to the sealing, which says why; the regime is still
// checked against the RFC.
TEST(CheckIssuer, RegimeAgainstTheRfcWhenTheCertificateCannotBeRead)
{
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", "601"), nullptr);
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "612"), nullptr);
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", ""), nullptr);
    // Goods sales (607) is a regime of persons in the authority's catalogue.
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "607"), nullptr);
    const char* goods = VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", "607");
    ASSERT_NE(goods, nullptr);
    EXPECT_NE(std::string(goods).find("es de una persona moral y ese régimen es solo para personas físicas"),
              std::string::npos)
        << goods;
    const char* rule = VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "601");
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(std::string(rule).find("es de una persona física y ese régimen es solo para personas morales"),
              std::string::npos)
        << rule;
}

}  // namespace
