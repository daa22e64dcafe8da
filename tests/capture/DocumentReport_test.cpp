// The data handed to a document's print template: the "Conceptos" dataset and the variables by
// category, after stamping (from the stored row) and in a preview (placeholders), as golden tables.
#include "capture/InvoiceReportData.h"
#include "foundation/ImporteConLetra.h"

#include <gtest/gtest.h>

namespace {

// Parses the literal's text, so a value such as 0.15 never passes through a binary double on its
// way into a Decimal.
Decimal D(const char* t)
{
    return Decimal::fromString(QString::fromLatin1(t));
}

// One credit note seen from each side the report reads: the captured document, its amounts, the
// parameters, the issuer, the stored row and the stamp. The amounts are worked out once, in the
// constructor, so a test that later changes doc.lines or a rate still reports the amounts of the
// two original lines.
struct Fixture {
    CapturedDocument doc;
    InvoiceAmounts amounts;
    RowValues params;
    RowValues issuer;
    RowValues stored;
    QMap<QString, QString> stamp;

    Fixture()
    {
        doc.typeName = QStringLiteral("Notas de Crédito");
        // The blanks check trimming: the expected Serie-Folio is "NC-12", with none left around
        // the series.
        doc.series = QStringLiteral(" NC ");
        doc.folioText = QStringLiteral("12");
        doc.templateFile = QStringLiteral("NotaCredito.fr3");
        doc.currencyItem = QStringLiteral("USD Dólar americano");
        // A preview has no stored row to take the rate from, so this text is what it turns into
        // "#17.50".
        doc.exchangeRateText = QStringLiteral("17.5");
        // Filled by position, so the values must follow the declared order of the customer's
        // members. The golden table shows where they land: the empty seventh value prints as R.
        // NoInt., and the ninth, 26015, as R. CP. The apostrophe and brackets in the name must
        // reach the report unchanged.
        doc.customer = {QStringLiteral("C1"),
                        QStringLiteral("O'REILLY [SA]"),
                        QStringLiteral("XAXX010101000"),
                        QStringLiteral("MÉXICO"),
                        QStringLiteral("JUAREZ"),
                        QStringLiteral("10"),
                        QString(),
                        QStringLiteral("CENTRO"),
                        QStringLiteral("26015"),
                        QStringLiteral("PN"),
                        QStringLiteral("PN"),
                        QStringLiteral("COAHUILA")};
        doc.sat.paymentForm = QStringLiteral("03 Transferencia");
        doc.sat.paymentMethod = QStringLiteral("PUE Pago en una sola exhibición");
        doc.sat.use = QStringLiteral("G02 Devoluciones");
        doc.sat.relationType = QStringLiteral("01 Nota de crédito");
        doc.sat.relatedUuid = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
        doc.ivaPercent = Decimal(16);
        doc.comments = QStringLiteral("  Devolución parcial  ");
        // The label has blanks on both sides, while the expected variable is named "Pedido".
        doc.additionalData = {{QStringLiteral(" Pedido "), QStringLiteral("PO-1")}};
        CapturedLine line;
        line.code = QStringLiteral("X1");
        line.description = QStringLiteral("PIEZA");
        line.unit = QStringLiteral("PZA");
        line.quantityText = QStringLiteral("2");
        line.price = D("50");
        line.productKey = QStringLiteral("31161500 Tornillos");
        line.unitKey = QStringLiteral("H87 Pieza");
        // A copy that keeps the price of 50, so its amount of zero comes from the quantity alone
        // (0 x 50). It also has no code, which makes it the row that checks how empty values are
        // handed over.
        CapturedLine free = line;
        free.code.clear();
        free.quantityText = QStringLiteral("0");
        // The double blanks belong to the number; the dataset test expects them back as they are,
        // not collapsed.
        free.customsNumber = QStringLiteral("21  47  3807  8003832");
        doc.lines = {line, free};
        AmountRates rates;
        rates.ivaPercent = Decimal(16);
        // The amounts go in the order of doc.lines: 2 x 50 = 100 and 0 x 50 = 0. With 16 % IVA the
        // total is 116, the same as IMPORTE in the stored row below, so both modes print the same
        // total.
        amounts = ComputeInvoiceAmounts({D("100"), D("0")}, rates);

        params.set("RUTA_FR3", ".\\Plantillas");
        params.set("DATOS_ADICIONALES", true);
        // This rate shows up once a test sets doc.iepsApplied; the preview test then expects it as
        // "#8.00".
        params.set("CAP_DIR_IEPS", 8);
        issuer.set("EMISORRFC", "EKU9003173C9  ");
        issuer.set("EMISORNOMBRE", "ESCUELA KEMPER URGATE");
        // The other address columns stay unset on purpose: the golden table expects their
        // variables to be present with an empty value, not left out.
        issuer.set("EMISORCALLE", "REFORMA");
        issuer.set("LUGAREXPEDICION", "26015");

        stored.set("ORICONSEC", 12);
        stored.set("FORMATO_PDF", "NotaCredito.fr3 ");
        stored.set("MONEDA", "USD");
        stored.set("TIPO_CAMBIO", 17.5);
        stored.set("CBB", ".\\XML\\NC12_CD.xml.png ");
        stored.set("XML_TIMBRADO_CFDI", "<cfdi:Comprobante/>");
        stored.set("SELLO_CFDI", " SELLO ");
        stored.set("SELLO_SAT", "SELLOSAT");
        stored.set("CADENA_ORI_TIMBRADO", "||1.1|U|");
        stored.set("RFCPAC", "SPR190613I52");
        // SUMA and SUBTOTAL agree because DESCUENTO is 0: 100 - 0 = 100, and IMPORTE adds the 16
        // of IVA to reach 116. The IEPS, local and withheld columns are not set at all, and the
        // report must show them as 0.00.
        for (const char* c : {"SUMA", "SUBTOTAL"})
            stored.set(c, 100);
        stored.set("DESCUENTO", 0);
        stored.set("IMPORTE", 116);
        stored.set("IM_IVATR", 16);
        stored.set("TA_IVATR", 16);
        stamp = {{"NUMCSDEMI", "30001000000500003416"},
                 {"NUMCSDSAT", "30001000000500003456"},
                 {"UUID", "11111111-2222-3333-4444-555555555555"},
                 {"FECHORTIM", "2026-12-01T10:11:12"}};
    }

    // Builds the report afresh on each call, so a test can change doc, params or stored between
    // two calls and see the effect in the next result. The input holds the addresses of the
    // fixture's members, so the fixture has to be alive during the call.
    DocumentReportData Data(bool preview) const
    {
        InvoiceReportInput in;
        in.document = &doc;
        in.amounts = &amounts;
        in.parameters = &params;
        in.issuer = &issuer;
        in.regime = QStringLiteral("601 General de Ley Personas Morales");
        // A null stored row is what makes this a preview.
        in.stored = preview ? nullptr : &stored;
        // The real stamp is passed in a preview too, yet the preview test expects placeholders. So
        // the missing stored row decides, and a stamp that is present must not leak into the
        // preview.
        in.stamp = stamp;
        return InvoiceReportData(in);
    }
};

// Marks a Decimal with "#" and two decimals, so that the golden table checks the type as well as
// the value: a report that handed over the text "100.00" would not match "#100.00".
QString Shown(const QVariant& v)
{
    // canConvert also accepts types that merely convert to Decimal; the comparison of type ids
    // limits the mark to a variant that holds one.
    if (v.canConvert<Decimal>() && v.typeId() == qMetaTypeId<Decimal>())
        return QStringLiteral("#") + v.value<Decimal>().toString(2);
    return v.toString();
}

// Runs to the longer of the two lists. Past the end of the shorter one value(i) gives an empty
// string, which never equals a line built by Lines because those contain the bars, so a missing or
// extra variable fails at its own index.
void ExpectLines(const QStringList& got, const QStringList& want)
{
    for (qsizetype i = 0; i < qMax(got.size(), want.size()); ++i)
        EXPECT_EQ(got.value(i).toStdString(), want.value(i).toStdString()) << "variable " << i;
}

// Flattens the variables in the order the report gives them, which makes that order part of what
// the golden table checks.
QStringList Lines(const DocumentReportData& data)
{
    QStringList lines;
    for (const ReportVariable& v : data.variables)
        lines << v.category + QStringLiteral(" | ") + v.name + QStringLiteral(" | ") + Shown(v.value);
    return lines;
}

TEST(DocumentReport, VariablesAfterStamping)
{
    const Fixture f;
    // The words come from the function itself, so this table checks that the total and the
    // currency reach it, not how it words them.
    const QString words = IMPORTECONLETRA(Decimal(116), QStringLiteral("USD"));
    // Order, category and label spelling are compared literally. A row with nothing after its last
    // bar is a variable that must exist with an empty value.
    const QStringList expected{
        "SAT | Serie-Folio | NC-12",
        "SAT | Moneda | USD",
        "SAT | T.C. | #17.50",
        "SAT | Certificado | 30001000000500003416",
        "SAT | Certifiacado del SAT | 30001000000500003456",
        "SAT | Sello Digital | SELLO",
        "SAT | Sello SAT | SELLOSAT",
        "SAT | Cadena Complemento SAT | ||1.1|U|",
        "SAT | UUID | 11111111-2222-3333-4444-555555555555",
        "SAT | Fecha Timbrado | 2026-12-01T10:11:12",
        "SAT | Forma de Pago | 03 Transferencia",
        "SAT | Metodo de Pago | PUE Pago en una sola exhibición",
        "SAT | Uso CFDI | G02 Devoluciones",
        "SAT | Tipo Relacion | 01 Nota de crédito",
        "SAT | UUID Relacionado | AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE",
        "SAT | RFC PAC | SPR190613I52",
        "SAT | T. Comprobante | EGRESO",
        "Totales e Impuestos | Suma | #100.00",
        "Totales e Impuestos | Descuento | #0.00",
        "Totales e Impuestos | Subtotal | #100.00",
        "Totales e Impuestos | Total | #116.00",
        "Totales e Impuestos | Imp IVA Tra | #16.00",
        "Totales e Impuestos | Tas IVA Tra | #16.00",
        "Totales e Impuestos | Imp IEPS Tra | #0.00",
        "Totales e Impuestos | Tas IEPS Tra | #0.00",
        "Totales e Impuestos | Imp Local Tra | #0.00",
        "Totales e Impuestos | Tas Local Tra | #0.00",
        "Totales e Impuestos | Imp Local Ret | #0.00",
        "Totales e Impuestos | Tas Local Ret | #0.00",
        "Totales e Impuestos | Imp IVA Ret | #0.00",
        "Totales e Impuestos | Tas IVA Ret | #0.00",
        "Totales e Impuestos | Imp ISR Ret | #0.00",
        "Totales e Impuestos | Tas ISR Ret | #0.00",
        "Totales e Impuestos | Importe Letra | " + words,
        "Emisor | E. RFC | EKU9003173C9",
        "Emisor | E. Nombre | ESCUELA KEMPER URGATE",
        "Emisor | E. Calle | REFORMA",
        "Emisor | E. NoExt. | ",
        "Emisor | E. NoInt. | ",
        "Emisor | E. Colonia | ",
        "Emisor | E. Localidad | ",
        "Emisor | E. Mcpio. | ",
        "Emisor | E. Estado | ",
        "Emisor | E. Pais | ",
        "Emisor | E. CP | ",
        "Emisor | Lugar de exp. | 26015",
        "Emisor | Regimen Fiscal | 601 General de Ley Personas Morales",
        "Receptor | R. RFC | XAXX010101000",
        "Receptor | R. Nombre | O'REILLY [SA]",
        "Receptor | R. Calle | JUAREZ",
        "Receptor | R. NoExt. | 10",
        "Receptor | R. NoInt. | ",
        "Receptor | R. Colonia | CENTRO",
        "Receptor | R. Localidad | PN",
        "Receptor | R. Mcpio. | PN",
        "Receptor | R. Estado | COAHUILA",
        "Receptor | R. Pais | MÉXICO",
        "Receptor | R. CP | 26015",
        "Receptor | R. Clave | C1",
        "Textos | Comentarios | Devolución parcial",
        "Textos | Documento Previo | ",
        "Datos Adicionales | Pedido | PO-1",
    };
    const DocumentReportData data = f.Data(false);
    ExpectLines(Lines(data), expected);
    EXPECT_FALSE(data.preview);
    // Where the relative folder is resolved depends on the run, so just the end of the path is
    // compared. It has a forward slash although the parameter was written with a backslash.
    EXPECT_TRUE(data.templatePath.endsWith(QStringLiteral("Plantillas/NotaCredito.fr3")))
        << data.templatePath.toStdString();
    // The stored path loses its trailing blank but keeps its relative form and backslashes.
    EXPECT_EQ(data.qrPath, QStringLiteral(".\\XML\\NC12_CD.xml.png"));
    EXPECT_EQ(data.stampedXml, QStringLiteral("<cfdi:Comprobante/>"));
}

TEST(DocumentReport, PreviewUsesPlaceholdersAndTheWindowValues)
{
    Fixture f;
    // Affects the printed rate alone: the amounts were computed without IEPS, so the total below
    // is still 116.00 while the rate reads 8.00.
    f.doc.iepsApplied = true;
    const DocumentReportData data = f.Data(true);
    const QStringList lines = Lines(data);
    // Matches a whole line, so the category, the name and the value must all be right at once.
    const auto has = [&](const QString& line) { return lines.contains(line); };
    EXPECT_TRUE(has("SAT | Certificado | CSDE0000000000000000"));
    EXPECT_TRUE(has("SAT | Certifiacado del SAT | CSDSAT00000000000000"));
    // 54 repeats of three characters make a placeholder of 162; the one for the SAT seal has 54 x
    // 5 = 270.
    EXPECT_TRUE(has("SAT | Sello Digital | " + QStringLiteral("SD_").repeated(54)));
    EXPECT_TRUE(has("SAT | Sello SAT | " + QStringLiteral("SSAT_").repeated(54)));
    EXPECT_TRUE(has("SAT | UUID | 00000000-0000-0000-0000-000000000000"));
    EXPECT_TRUE(has("SAT | Fecha Timbrado | AAAA-MM-DDT:HH:MM:SS"));
    EXPECT_TRUE(has("SAT | RFC PAC | RFC999999PAC"));
    EXPECT_TRUE(has("SAT | T.C. | #17.50"));
    EXPECT_TRUE(has("Totales e Impuestos | Total | #116.00"));
    EXPECT_TRUE(has("Totales e Impuestos | Tas IEPS Tra | #8.00"));
    EXPECT_TRUE(has("Textos | Documento Previo | Documento SIN validez"));
    EXPECT_TRUE(data.qrPath.endsWith(QStringLiteral("PLANTILLAS/CBB_Previo.png"), Qt::CaseInsensitive));
    EXPECT_TRUE(data.stampedXml.isEmpty());
    // Both modes must offer the same number of variables, so that one template serves either.
    EXPECT_EQ(lines.size(), Lines(f.Data(false)).size());
}

TEST(DocumentReport, PesosPrintExchangeRateOneAndNoAdditionalDataWhenDisabled)
{
    Fixture f;
    f.doc.currencyItem = QStringLiteral("MXN Peso Mexicano");
    f.doc.exchangeRateText = QStringLiteral("17.5");  // typed, but pesos carry 1
    // The loop covers both modes, so the stored row gets the peso rate as well as the window's
    // document.
    f.stored.set("TIPO_CAMBIO", 1);
    // The document still holds its "Pedido" entry; the parameter alone has to empty the category.
    f.params.set("DATOS_ADICIONALES", false);
    for (bool preview : {false, true}) {
        const QStringList lines = Lines(f.Data(preview));
        EXPECT_TRUE(lines.contains("SAT | T.C. | #1.00")) << preview;
        EXPECT_TRUE(lines.filter(QStringLiteral("Datos Adicionales")).isEmpty()) << preview;
    }
}

TEST(DocumentReport, ADocumentWithoutSeriesPrintsItsFolioAlone)
{
    Fixture f;
    // Two blanks, not an empty text: the series must be trimmed before it is tested for being
    // empty, or the result would start with a separator instead of being "12".
    f.doc.series = QStringLiteral("  ");
    for (bool preview : {false, true}) {
        const QStringList lines = Lines(f.Data(preview));
        EXPECT_TRUE(lines.contains("SAT | Serie-Folio | 12"))
            << preview << " " << lines.filter("Serie-Folio").join(",").toStdString();
    }
}

TEST(DocumentReport, ConceptsDataset)
{
    const Fixture f;
    const DocumentReportData data = f.Data(false);
    EXPECT_EQ(data.datasetName, QStringLiteral("Conceptos"));
    EXPECT_EQ(
        data.fieldList,
        QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni;Numero Pedimento"));
    ASSERT_EQ(data.rows.size(), 2);
    // The first line has no customs number, yet its row has nine fields because the second line
    // has one. The width is decided for the whole dataset, so each row matches the field list.
    EXPECT_EQ(data.rows[0].size(), 9);
    EXPECT_EQ(data.rows[0][0].toString(), "X1");
    EXPECT_EQ(data.rows[0][3].value<Decimal>(), Decimal(2));
    // 2 x 50, handed over as a Decimal and not as text.
    EXPECT_EQ(data.rows[0][5].value<Decimal>(), Decimal(100));
    EXPECT_EQ(data.rows[0][8].toString(), "");  // no customs number: empty in the ninth field
    // Quantity 0 and amount 0 are handed as empty text; so is an empty code.
    EXPECT_EQ(data.rows[1][0].typeId(), QMetaType::QString);
    EXPECT_EQ(data.rows[1][3].typeId(), QMetaType::QString);
    EXPECT_TRUE(data.rows[1][3].toString().isEmpty());
    EXPECT_TRUE(data.rows[1][5].toString().isEmpty());
    EXPECT_EQ(data.rows[1][8].toString(), "21  47  3807  8003832");

    Fixture plain;
    // Removes the line that carried the customs number, so the ninth column disappears from the
    // field list and from the rows together.
    plain.doc.lines.removeLast();
    EXPECT_EQ(plain.Data(false).fieldList, ConceptFieldList(false));
    EXPECT_EQ(plain.Data(false).rows[0].size(), 8);
}

}  // namespace
