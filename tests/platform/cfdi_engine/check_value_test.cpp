// Typed values checked without a document: one value against the schema facets of its attribute,
// the receiver against the rules of its RFC, a payment's bank data against its form of payment and
// its values against the provider's rules.
#include "platform/cfdi_engine/VirtualXML.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One call of VirtualXML_CheckValue and the answer wanted. The rule is a fragment to be found in
// the answer, so a row need not hold the full message.
struct ValueCase {
    const char* element;
    const char* attribute;
    std::string value;
    const char* rule;  // null: the value passes
};

// The Ñ row is 20 characters but 40 bytes in UTF-8, so it passes only when characters are counted.
// The padded PIEZA row is 23 characters raw and 13 once its blanks are collapsed. NumeroPedimento
// keeps its blanks: the double spaces are part of its shape, and the row with single spaces fails.
// An empty value passes for an optional attribute such as Unidad and breaks a rule for a required
// one such as Descripcion. Fecha is checked against the calendar, as 2023 has no 29 February.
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

// A null answer means that the value passes. For a broken rule the test calls twice and compares
// the two pointers, not the texts, so the engine must hand back the same storage when the same
// rule is broken again.
TEST_P(CheckValue, GivesTheRuleTheValueBreaks)
{
    const ValueCase& c = GetParam();
    const char* rule = VirtualXML_CheckValue(c.element, c.attribute, c.value.c_str());
    if (!c.rule) {
        EXPECT_EQ(rule, nullptr) << rule;
        return;
    }
    // Stops here on a null answer, because the next line builds a std::string from the pointer.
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

// An RFC of 12 characters is a company's and one of 13 a person's, counted in characters.
// AÑO010101AB1 has 12 characters but 13 bytes, so a count of bytes would take it for a person and
// let D01 through. The foreign generic RFC may come with a residence and no tax id, but not with a
// tax id and no residence. With any other RFC in the table, either of the two is refused.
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

// The answer is searched for the row's fragment, since the full messages also carry the values
// received, such as the RFC or the country key.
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
    // EKU9003173C9 has 12 characters (company) and CACX7605101P8 has 13 (person), so 601 and 612
    // each fit their RFC. An empty regime is not held against the RFC.
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", "601"), nullptr);
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "612"), nullptr);
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", ""), nullptr);
    // Goods sales (607) is a regime of persons in the authority's catalogue.
    EXPECT_EQ(VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "607"), nullptr);
    // The same regime that passed for the 13-character RFC must be refused for the 12-character
    // one, which shows that the answer depends on the pair and not on the regime alone.
    const char* goods = VirtualXML_CheckIssuer("/no/existe.cer", "EKU9003173C9", "607");
    ASSERT_NE(goods, nullptr);
    EXPECT_NE(std::string(goods).find("es de una persona moral y ese régimen es solo para personas físicas"),
              std::string::npos)
        << goods;
    // The opposite mismatch, a company regime with a person's RFC, has its own wording, so the two
    // directions cannot be swapped unnoticed.
    const char* rule = VirtualXML_CheckIssuer("/no/existe.cer", "CACX7605101P8", "601");
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(std::string(rule).find("es de una persona física y ese régimen es solo para personas morales"),
              std::string::npos)
        << rule;
}

}  // namespace

namespace {

// What each form of payment takes of a Pago's bank data, and account values that fit it and not.
struct FormCase {
    // One form of payment with the answers expected for each side of the transfer. The shapes are
    // compared as whole texts, so a change of wording in the engine has to be made here too.
    const char* form;
    const char* ordering;     // the shapes of CtaOrdenante; null: no ordering account, RFC or bank name
    const char* beneficiary;  // the shapes of CtaBeneficiario; null: no beneficiary account nor RFC
    bool chain;               // TipoCadPago and the SPEI values
    // Read only when the shapes of their side are not null; forms that take no account leave them
    // empty.
    std::vector<const char*> orderingFits, orderingDoesNot, beneficiaryFits, beneficiaryDoesNot;
};

constexpr const char* kAnyAccount = "10, 11, 15, 16 o 18 dígitos, o de 10 a 50 letras mayúsculas, dígitos o \"_\"";
const char* const kEighteen = "012180001234567891";
const char* const kSixteen = "4152313812345678";
const char* const kTen = "1234567890";
const char* const kTwelve = "123456789012";
const char* const kLetters = "CUENTA_ABC_123";

// The refused values sit close to the accepted ones. Form 28 refuses the 15-digit card number that
// form 29 takes, and form 03 takes 16 digits for the ordering account but not for the beneficiary.
// CUENTA-ABC has 10 characters, enough in length, and fails for its hyphen alone. The key "3"
// without its zero is not read as "03": it takes nothing.
const FormCase kForms[] = {
    {"01", nullptr, nullptr, false, {}, {}, {}, {}},
    {"02",
     "11 o 18 dígitos",
     kAnyAccount,
     false,
     {"12345678901", kEighteen},
     {kTen, kSixteen, kLetters},
     {kTen, kEighteen, kLetters},
     {"123456789", "cuenta_minuscula"}},
    {"03",
     "10, 16 o 18 dígitos",
     "10 o 18 dígitos",
     true,
     {kTen, kSixteen, kEighteen},
     {kTwelve, kLetters},
     {kTen, kEighteen},
     {kSixteen, kLetters}},
    {"04", "16 dígitos", kAnyAccount, false, {kSixteen}, {kTen, kEighteen}, {kLetters}, {"123"}},
    {"05", kAnyAccount, kAnyAccount, false, {kTen, kLetters}, {"12345", "CUENTA-ABC"}, {kLetters}, {"ABC"}},
    {"06", "10 dígitos", nullptr, false, {kTen}, {kSixteen}, {}, {}},
    {"28", "16 dígitos", kAnyAccount, false, {kSixteen}, {"415231381234567"}, {kEighteen}, {"1234 567890"}},
    {"29", "15 o 16 dígitos", kAnyAccount, false, {"415231381234567", kSixteen}, {kEighteen}, {kTen}, {""}},
    {"99", nullptr, nullptr, false, {}, {}, {}, {}},
    {"3", nullptr, nullptr, false, {}, {}, {}, {}},
};

// Turns the null answer into the text "NULL" so that the three outcomes (accepted, not taken by
// the form, or the shapes allowed) can be compared as strings, by content and not by pointer.
std::string answer(const char* form, const char* attribute, const char* value)
{
    const char* text = VirtualXML_CheckPaymentForm(form, attribute, value);
    return text ? text : "NULL";
}

// The answers for one account attribute and the attributes that go with it.
void expectAccount(const FormCase& c, const char* account, std::vector<const char*> others, const char* shapes,
                   const std::vector<const char*>& fits, const std::vector<const char*>& doesNot)
{
    const std::string notTaken = VIRTUALXML_FORM_DOES_NOT_TAKE;
    // When the form takes no account on this side, the refusal must come whatever the value is.
    // Even an empty value, which elsewhere asks for the shapes, gets the same answer.
    if (!shapes) {
        for (const char* attribute : others)
            for (const char* value : {"", "AAA010101AAA", "BANCO"})
                EXPECT_EQ(answer(c.form, attribute, value), notTaken) << c.form << " " << attribute;
        for (const char* value : {"", kTen, kEighteen})
            EXPECT_EQ(answer(c.form, account, value), notTaken) << c.form << " " << account << " " << value;
        return;
    }
    // Where the account is taken, its companions are accepted even when empty: this call tells
    // whether the form takes them, not whether they are required.
    for (const char* attribute : others)
        EXPECT_EQ(answer(c.form, attribute, ""), "NULL") << c.form << " " << attribute;
    // An empty value asks for the shapes.
    EXPECT_EQ(answer(c.form, account, ""), shapes) << c.form << " " << account;
    for (const char* value : fits)
        EXPECT_EQ(answer(c.form, account, value), "NULL") << c.form << " " << account << " " << value;
    // An account that does not fit gets the same text as the empty query, so a caller can show the
    // answer as the hint in both cases.
    for (const char* value : doesNot)
        EXPECT_EQ(answer(c.form, account, value), shapes) << c.form << " " << account << " " << value;
}

class CheckPaymentForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(CheckPaymentForm, TellsWhatTheFormTakesAndWhetherTheAccountFits)
{
    const FormCase& c = GetParam();
    // The bank name goes with the ordering account only; the beneficiary side has just its RFC.
    expectAccount(c, "CtaOrdenante", {"RfcEmisorCtaOrd", "NomBancoOrdExt"}, c.ordering, c.orderingFits,
                  c.orderingDoesNot);
    expectAccount(c, "CtaBeneficiario", {"RfcEmisorCtaBen"}, c.beneficiary, c.beneficiaryFits, c.beneficiaryDoesNot);
    for (const char* attribute : {"TipoCadPago", "CertPago", "CadPago", "SelloPago"}) {
        // The value has to be well-formed base 64, because on form 03 CertPago and SelloPago are
        // also checked for their content. Any other text would be answered with the shapes instead
        // of null.
        const std::string got = answer(c.form, attribute, "QUJD");
        if (c.chain)
            EXPECT_EQ(got, "NULL") << c.form << " " << attribute;
        else
            EXPECT_EQ(got, VIRTUALXML_FORM_DOES_NOT_TAKE) << c.form << " " << attribute;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckPaymentForm, ::testing::ValuesIn(kForms));

// The SPEI certificate and seal are base 64 and nothing else: the schema's facet, as libxml2
// reads it, passes over any other character.
struct SpeiCase {
    // Each value goes through two checks that may disagree: fits is the answer of
    // VirtualXML_CheckPaymentForm, facetPasses that of VirtualXML_CheckValue.
    const char* value;
    bool fits;
    bool facetPasses;
};

// Blanks and line breaks are allowed between characters by both checks. Rows with false, true are
// those where only the form check refuses, such as N° 123 or a value of blanks. QUJDRA= fails
// both, having 7 characters where groups of four are needed. Before two padding signs the last
// letter may use only its top two bits: A is 0 and passes, B is 1 and sets an unused bit.
const SpeiCase kSpeiValues[] = {
    {"QUJD", true, true},          {"QUJDRA==", true, true},   {"QUJDREU=", true, true}, {"QUJD\nRA==", true, true},
    {"  QUJD RA==  ", true, true}, {"N° 123", false, true},    {"QU|JD", false, true},   {"QUJD-RA==", false, true},
    {"QUJDRA=", false, false},     {"QUJDRB==", false, false},  // unused bits of the padding
    {"QU==JD", false, false},      {"", false, true},          {"   ", false, true},
};

class CheckSpeiValue : public ::testing::TestWithParam<SpeiCase> {};

TEST_P(CheckSpeiValue, IsBase64AndNothingElse)
{
    const SpeiCase& c = GetParam();
    const std::string shapes = "texto en base 64 (grupos de cuatro caracteres A-Z, a-z, 0-9, + o /, sin otros signos)";
    for (const char* attribute : {"CertPago", "SelloPago"}) {
        // Form 03 is used because it is the one in kForms that takes the SPEI values; on another
        // form the refusal of the form would hide the check of the content.
        EXPECT_EQ(answer("03", attribute, c.value), c.fits ? "NULL" : shapes) << attribute << " \"" << c.value << "\"";
        EXPECT_EQ(VirtualXML_CheckValue("Pago", attribute, c.value) == nullptr, c.facetPasses)
            << attribute << " \"" << c.value << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CheckSpeiValue, ::testing::ValuesIn(kSpeiValues));

// Attribute names are matched with their case, so ctaOrdenante is as unknown as Monto. The answer
// for them is a text of its own, distinct from the one for a form that does not take the
// attribute.
TEST(CheckPaymentForm, NamesNoOtherAttribute)
{
    for (const char* attribute : {"Monto", "FormaDePagoP", "", "ctaOrdenante"}) {
        const std::string got = answer("03", attribute, "1234567890");
        EXPECT_NE(got.find("no es un dato bancario"), std::string::npos) << attribute << ": " << got;
    }
    // Null arguments must be answered and not dereferenced. A null attribute is an unknown name,
    // while a null form with a known attribute counts as a form that takes nothing.
    EXPECT_NE(answer("03", nullptr, nullptr).find("no es un dato bancario"), std::string::npos);
    EXPECT_EQ(answer(nullptr, "CtaOrdenante", nullptr), VIRTUALXML_FORM_DOES_NOT_TAKE);
}

// The provider's rules of a payment, answered with the code the sealing refuses with (the same
// codes as bad_input_test's table of sealed payments).
struct RuleCase {
    // A rule may need more than the value itself, and what goes in other and third depends on the
    // attribute. For TipoCambioP, other is the currency; for CertPago, CadPago and SelloPago, the
    // chain type; for NomBancoOrdExt, the RFC of the ordering bank; for ImpPagado, the previous
    // balance. TipoCambioDR is the one that needs third, as it compares two currencies.
    const char* element;
    const char* attribute;
    const char* value;
    const char* other;
    const char* third;
    // Compared as a whole, unlike the message fragments of the tables above.
    const char* code;  // null: the rule holds
};

// A payment in MXN must leave TipoCambioP empty, so even a rate of 1 gives CRP204, and another
// currency requires one. For TipoCambioDR two equal currencies forbid a rate (CRP219) and
// different ones require it (CRP218); with MXN against USD it must be 1, so 20.00 gives CRP220. An
// ImpPagado of 300.01 against a balance of 300.00 gives CRP226, but with an empty balance there is
// no upper limit and 40.00 passes. The lowest rate accepted is above 0.000001.
const RuleCase kRules[] = {
    {"Pago", "FormaDePagoP", "03", nullptr, nullptr, nullptr},
    {"Pago", "FormaDePagoP", "99", nullptr, nullptr, "CRP201"},
    {"Pago", "MonedaP", "USD", nullptr, nullptr, nullptr},
    {"Pago", "MonedaP", "XXX", nullptr, nullptr, "CRP202"},
    {"Pago", "TipoCambioP", "", "MXN", nullptr, nullptr},
    {"Pago", "TipoCambioP", "19.50", "USD", nullptr, nullptr},
    {"Pago", "TipoCambioP", "", "USD", nullptr, "CRP203"},
    {"Pago", "TipoCambioP", "1", "MXN", nullptr, "CRP204"},
    {"Pago", "TipoCambioP", "0.000001", "USD", nullptr, "TIPOCAMBIO"},
    {"Pago", "TipoCambioP", "0.00", "USD", nullptr, "TIPOCAMBIO"},
    {"Pago", "TipoCambioP", "0.000002", "USD", nullptr, nullptr},
    {"Pago", "Monto", "0.01", nullptr, nullptr, nullptr},
    {"Pago", "Monto", "0.00", nullptr, nullptr, "CRP207"},
    {"Pago", "Monto", "-5.00", nullptr, nullptr, "CRP207"},
    {"Pago", "Monto", "", nullptr, nullptr, "CRP207"},
    {"Pago", "NomBancoOrdExt", "", "XEXX010101000", nullptr, "CRP211"},
    {"Pago", "NomBancoOrdExt", "BANK OF TEXAS", "XEXX010101000", nullptr, nullptr},
    {"Pago", "NomBancoOrdExt", "", "BBA830831LJ2", nullptr, nullptr},
    {"Pago", "NomBancoOrdExt", "", "", nullptr, nullptr},
    {"Pago", "CertPago", "", "01", nullptr, "CRP227"},
    {"Pago", "CadPago", "", "01", nullptr, "CRP229"},
    {"Pago", "SelloPago", "", "01", nullptr, "CRP231"},
    {"Pago", "CertPago", "QUJD", "", nullptr, "CRP228"},
    {"Pago", "CadPago", "||1|2||", "", nullptr, "CRP230"},
    {"Pago", "SelloPago", "QUJD", "", nullptr, "CRP232"},
    {"Pago", "CadPago", "||1|2||", "01", nullptr, nullptr},
    {"Pago", "SelloPago", "", "", nullptr, nullptr},
    {"DoctoRelacionado", "MonedaDR", "MXN", nullptr, nullptr, nullptr},
    {"DoctoRelacionado", "MonedaDR", "XXX", nullptr, nullptr, "CRP217"},
    {"DoctoRelacionado", "TipoCambioDR", "", "MXN", "MXN", nullptr},
    {"DoctoRelacionado", "TipoCambioDR", "0.050000", "MXN", "MXN", "CRP219"},
    {"DoctoRelacionado", "TipoCambioDR", "19.50", "USD", "MXN", nullptr},
    {"DoctoRelacionado", "TipoCambioDR", "", "USD", "MXN", "CRP218"},
    {"DoctoRelacionado", "TipoCambioDR", "1", "MXN", "USD", nullptr},
    {"DoctoRelacionado", "TipoCambioDR", "20.00", "MXN", "USD", "CRP220"},
    {"DoctoRelacionado", "TipoCambioDR", "", "MXN", "USD", "CRP218"},
    {"DoctoRelacionado", "ImpSaldoAnt", "300.00", nullptr, nullptr, nullptr},
    {"DoctoRelacionado", "ImpSaldoAnt", "0.00", nullptr, nullptr, "CRP221"},
    {"DoctoRelacionado", "ImpSaldoAnt", "-1.00", nullptr, nullptr, "CRP221"},
    {"DoctoRelacionado", "ImpSaldoAnt", "", nullptr, nullptr, nullptr},
    {"DoctoRelacionado", "ImpPagado", "300.00", "300.00", nullptr, nullptr},
    {"DoctoRelacionado", "ImpPagado", "0.01", "300.00", nullptr, nullptr},
    {"DoctoRelacionado", "ImpPagado", "300.01", "300.00", nullptr, "CRP226"},
    {"DoctoRelacionado", "ImpPagado", "0.00", "300.00", nullptr, "CRP223"},
    // Not above zero is told before above the balance.
    {"DoctoRelacionado", "ImpPagado", "-1.00", "-5.00", nullptr, "CRP223"},
    {"DoctoRelacionado", "ImpPagado", "40.00", "", nullptr, nullptr},
    {"CfdiRelacionados", "TipoRelacion", "04", nullptr, nullptr, nullptr},
    {"CfdiRelacionados", "TipoRelacion", "01", nullptr, nullptr, "RELACION"},
    {"CfdiRelacionados", "TipoRelacion", "", nullptr, nullptr, nullptr},
    // Values are read as the setters read them.
    {"Pago", "NomBancoOrdExt", "A &amp; B", "XEXX010101000", nullptr, nullptr},
    // No rule concerns these.
    {"Pago", "CtaOrdenante", "1234567890", nullptr, nullptr, VIRTUALXML_NO_PAYMENT_RULE},
    {"Pago", "ImpPagado", "1.00", "2.00", nullptr, VIRTUALXML_NO_PAYMENT_RULE},
    {"Concepto", "Importe", "0", nullptr, nullptr, VIRTUALXML_NO_PAYMENT_RULE},
    {nullptr, nullptr, nullptr, nullptr, nullptr, VIRTUALXML_NO_PAYMENT_RULE},
};

class CheckPaymentRule : public ::testing::TestWithParam<RuleCase> {};

// Null and VIRTUALXML_NO_PAYMENT_RULE are different answers: null says that a rule exists and
// holds, the other that the element and attribute have none. ImpPagado under Pago gets the second,
// so the element counts as well as the attribute.
TEST_P(CheckPaymentRule, AnswersTheSealingCode)
{
    const RuleCase& c = GetParam();
    const char* got = VirtualXML_CheckPaymentRule(c.element, c.attribute, c.value, c.other, c.third);
    // Both sides may be null, and a std::string cannot be built from a null pointer, so each is
    // replaced by the text "NULL" first.
    EXPECT_EQ(std::string(got ? got : "NULL"), std::string(c.code ? c.code : "NULL"))
        << (c.element ? c.element : "") << " " << (c.attribute ? c.attribute : "") << " \"" << (c.value ? c.value : "")
        << "\" / \"" << (c.other ? c.other : "") << "\"";
}

INSTANTIATE_TEST_SUITE_P(Table, CheckPaymentRule, ::testing::ValuesIn(kRules));

}  // namespace
