// The report groups every document's PDF shares, as a receipt uses them: from a stored row that
// carries withholdings, which the invoice's golden tables never do.
#include "documents/ReportGroups.h"
#include "foundation/ImporteConLetra.h"

#include <gtest/gtest.h>

namespace {

// Flattens each variable to "category | name | value", so one string comparison covers all three.
// A Decimal is marked with # and shown to two places, so 10.6667 reads "#10.67" and an amount
// delivered as plain text would not match.
QStringList Lines(const ReportVariables& v)
{
    QStringList lines;
    for (const ReportVariable& r : v.list) {
        const QString value = r.value.typeId() == qMetaTypeId<Decimal>()
                                  ? QStringLiteral("#") + r.value.value<Decimal>().toString(2)
                                  : r.value.toString();
        lines << r.category + QStringLiteral(" | ") + r.name + QStringLiteral(" | ") + value;
    }
    return lines;
}

TEST(ReportGroups, StoredTotalsCarryTheWithholdingsAndTheCurrencyInWords)
{
    RowValues stored;
    stored.set("SUMA", 1000);
    stored.set("SUBTOTAL", 1160);
    // The total is expected exactly as stored, not worked out again from the taxes around it.
    stored.set("IMPORTE", 1053.33);
    stored.set("IM_IVATR", 160);
    stored.set("TA_IVATR", 16);
    stored.set("IM_IVARE", 106.67);
    stored.set("TA_IVARE", 10.6667);
    stored.set("IM_ISRRE", 100);
    stored.set("TA_ISRRE", 10);
    stored.set("MONEDA", "USD");
    ReportVariables v;
    AddTotalsVariables(v, ReportTotals::Stored(stored));
    const QStringList lines = Lines(v);
    // Only some lines are checked by content, so the count catches one added or dropped. No
    // discount is stored, yet its line is expected with 0.00.
    ASSERT_EQ(lines.size(), 17);
    for (const char* line :
         {"Totales e Impuestos | Subtotal | #1160.00", "Totales e Impuestos | Total | #1053.33",
          "Totales e Impuestos | Imp IVA Ret | #106.67", "Totales e Impuestos | Tas IVA Ret | #10.67",
          "Totales e Impuestos | Imp ISR Ret | #100.00", "Totales e Impuestos | Descuento | #0.00"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // The amount in words closes the group. The expected text takes 1053.33 from a string, so it
    // starts from the exact decimal, and the currency must be the row's USD.
    EXPECT_EQ(lines.last(), "Totales e Impuestos | Importe Letra | " +
                                IMPORTECONLETRA(Decimal::fromString(u"1053.33"), QStringLiteral("USD")));
}

TEST(ReportGroups, StampFromTheStoredRowAndTheReadBackValues)
{
    RowValues stored;
    // The blanks around the seals and the RFC are deliberate: the expected lines hold them
    // trimmed.
    stored.set("SELLO_CFDI", "  SELLO ");
    stored.set("SELLO_SAT", "SAT ");
    stored.set("CADENA_ORI_TIMBRADO", "||1.1|U|");
    stored.set("RFCPAC", "SPR190613I52 ");
    // Certificate numbers, UUID and stamping date come from this map; the seals, the chain and the
    // RFC come from the row.
    const QMap<QString, QString> stamp{
        {"NUMCSDEMI", "3000"}, {"NUMCSDSAT", "3001"}, {"UUID", "U-1"}, {"FECHORTIM", "F"}};
    // Only the payment form is set. The other captured values must still give their lines, with
    // nothing after the last separator.
    CapturedSatData sat;
    sat.paymentForm = QStringLiteral("03 Transferencia");
    ReportVariables v;
    AddSatVariables(v, StampValues::Stored(stored, stamp), sat, VoucherText(QStringLiteral("Honorarios")));
    const QStringList expected{
        "SAT | Certificado | 3000",
        "SAT | Certifiacado del SAT | 3001",
        "SAT | Sello Digital | SELLO",
        "SAT | Sello SAT | SAT",
        "SAT | Cadena Complemento SAT | ||1.1|U|",
        "SAT | UUID | U-1",
        "SAT | Fecha Timbrado | F",
        "SAT | Forma de Pago | 03 Transferencia",
        "SAT | Metodo de Pago | ",
        "SAT | Uso CFDI | ",
        "SAT | Tipo Relacion | ",
        "SAT | UUID Relacionado | ",
        "SAT | RFC PAC | SPR190613I52",
        "SAT | T. Comprobante | INGRESO",
    };
    // Comparing whole lists fixes the order, the number and the exact spelling of the names.
    EXPECT_EQ(Lines(v), expected);
    struct Case {
        const char* kind;
        const char* text;
    };
    // Of these four kinds only the credit note is EGRESO. Its name has an accent, hence the UTF-8
    // conversion.
    for (const Case& c : {Case{"Notas de Crédito", "EGRESO"}, Case{"Notas de Cargo", "INGRESO"},
                          Case{"Facturas", "INGRESO"}, Case{"Arrendamiento", "INGRESO"}})
        EXPECT_EQ(VoucherText(QString::fromUtf8(c.kind)), QString::fromLatin1(c.text)) << c.kind;
}

}  // namespace
