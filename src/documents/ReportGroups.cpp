/*
 * Turns stored rows, captured data and preview placeholders into the named variables and file
 * paths a report prints from. Values are first gathered into StampValues and ReportTotals, and the
 * Add functions then append them to one ReportVariables list without knowing whether the document
 * is stored or a preview. Variables are appended in call order, and nothing checks for a name that
 * is already there. The last two functions fill the template, QR image and XML fields, one for
 * each of the two cases.
 */
#include "documents/ReportGroups.h"

#include "documents/EngineText.h"
#include "documents/PipelineEnvironment.h"
#include "foundation/ImporteConLetra.h"
#include "platform/kit/Paths.h"

void ReportVariables::text(const QString& category, const QString& name, const QString& value)
{
    // A null text is replaced by an empty one, so a variable is present and holds a non-null
    // string even when its source has no value.
    list.append(ReportVariable{category, name, QVariant(value.isNull() ? QString(QLatin1String("")) : value)});
}

void ReportVariables::number(const QString& category, const QString& name, const Decimal& value)
{
    // Keeps the Decimal itself in the variant, with no detour through text or floating point. Zero
    // stays a number here, unlike in ReportNumber.
    list.append(ReportVariable{category, name, QVariant::fromValue(value)});
}

QVariant ReportText(const QString& value)
{
    // Null and empty texts both end as a null QString inside the variant, so the dataset has a
    // single form of "no text".
    return value.isEmpty() ? QVariant(QString()) : QVariant(value);
}

QVariant ReportNumber(const Decimal& value)
{
    // The variant's type depends on the value: 12.50 travels as a Decimal, but 0 becomes an empty
    // text and its cell prints blank. Code reading the dataset must accept both types.
    return value.isZero() ? QVariant(QString()) : QVariant::fromValue(value);
}

// Joins two sources: the seals, the stamp chain and the PAC's RFC come from the stored row, the
// certificate numbers, UUID and date from the values read back. A name absent from `stamp` gives
// an empty text.
StampValues StampValues::Stored(const RowValues& stored, const QMap<QString, QString>& stamp)
{
    auto column = [&](const char* name) { return stored.trimmed(QString::fromLatin1(name)); };
    auto read = [&](const char* name) { return stamp.value(QString::fromLatin1(name)); };
    // The values are matched to the struct's fields by position. All of them are QString, so a
    // swap, or a field inserted in the struct, would still compile and print under the wrong
    // label.
    return {
        read("NUMCSDEMI"), read("NUMCSDSAT"), column("SELLO_CFDI"), column("SELLO_SAT"), column("CADENA_ORI_TIMBRADO"),
        read("UUID"),      read("FECHORTIM"), column("RFCPAC")};
}

StampValues StampValues::Placeholders()
{
    // Positional too, in the same field order as Stored(). The repeated texts fill their fields
    // with long values: 3 x 54 = 162 characters for the digital seal and 5 x 54 = 270 for the SAT
    // seal.
    return {
        QStringLiteral("CSDE0000000000000000"),
        QStringLiteral("CSDSAT00000000000000"),
        QStringLiteral("SD_").repeated(54),
        QStringLiteral("SSAT_").repeated(54),
        QLatin1Char('[') +
            QStringLiteral("El ancho de la Cadena Original puede variar en función de las partidas - ").repeated(5) +
            QLatin1Char(']'),
        QStringLiteral("00000000-0000-0000-0000-000000000000"),
        QStringLiteral("AAAA-MM-DDT:HH:MM:SS"),
        QStringLiteral("RFC999999PAC")};
}

ReportTotals ReportTotals::Stored(const RowValues& stored)
{
    // Amounts and rates are both read as stored; no rate is worked out from its amount. A NULL
    // column counts as 0.
    auto n = [&](const char* column) { return stored.number(QString::fromLatin1(column)); };
    ReportTotals t;
    t.sum = n("SUMA");
    t.discount = n("DESCUENTO");
    t.subtotal = n("SUBTOTAL");
    t.total = n("IMPORTE");
    t.ivaTransferred = n("IM_IVATR");
    t.ivaTransferredRate = n("TA_IVATR");
    t.iepsTransferred = n("IM_IEPSTR");
    t.iepsTransferredRate = n("TA_IEPSTR");
    t.localTransferred = n("IM_LOCALTR");
    t.localTransferredRate = n("TA_LOCALTR");
    t.localWithheld = n("IM_LOCALRE");
    t.localWithheldRate = n("TA_LOCALRE");
    t.ivaWithheld = n("IM_IVARE");
    t.ivaWithheldRate = n("TA_IVARE");
    t.isrWithheld = n("IM_ISRRE");
    t.isrWithheldRate = n("TA_ISRRE");
    // The currency is not trimmed, and it reaches the amount in words exactly as stored.
    t.currency = stored.text(QStringLiteral("MONEDA"));
    return t;
}

QString VoucherText(const QString& kindName)
{
    // A case-sensitive test of the beginning only, so any ending after "Notas de Crédito" still
    // gives "EGRESO". Every other name, an empty one included, gives "INGRESO".
    return kindName.startsWith(QStringLiteral("Notas de Crédito")) ? QStringLiteral("EGRESO")
                                                                   : QStringLiteral("INGRESO");
}

// The literals are the names under which the templates find the values, so their spelling must be
// kept exactly, even where it looks odd.
void AddSatVariables(ReportVariables& v, const StampValues& stamp, const CapturedSatData& sat,
                     const QString& voucherType)
{
    v.text(kReportSat, QStringLiteral("Certificado"), stamp.certificate);
    v.text(kReportSat, QStringLiteral("Certifiacado del SAT"), stamp.satCertificate);
    v.text(kReportSat, QStringLiteral("Sello Digital"), stamp.seal);
    v.text(kReportSat, QStringLiteral("Sello SAT"), stamp.satSeal);
    v.text(kReportSat, QStringLiteral("Cadena Complemento SAT"), stamp.stampChain);
    v.text(kReportSat, QStringLiteral("UUID"), stamp.uuid);
    v.text(kReportSat, QStringLiteral("Fecha Timbrado"), stamp.stampDate);
    v.text(kReportSat, QStringLiteral("Forma de Pago"), sat.paymentForm);
    v.text(kReportSat, QStringLiteral("Metodo de Pago"), sat.paymentMethod);
    v.text(kReportSat, QStringLiteral("Uso CFDI"), sat.use);
    v.text(kReportSat, QStringLiteral("Tipo Relacion"), sat.relationType);
    v.text(kReportSat, QStringLiteral("UUID Relacionado"), sat.relatedUuid);
    v.text(kReportSat, QStringLiteral("RFC PAC"), stamp.pacRfc);
    v.text(kReportSat, QStringLiteral("T. Comprobante"), voucherType);
}

void AddTotalsVariables(ReportVariables& v, const ReportTotals& t)
{
    // Each name stands beside its value so that the pairing can be checked by eye; the order of
    // the rows is the order in the report's list.
    const QPair<const char*, Decimal> numbers[] = {
        {"Suma", t.sum},
        {"Descuento", t.discount},
        {"Subtotal", t.subtotal},
        {"Total", t.total},
        {"Imp IVA Tra", t.ivaTransferred},
        {"Tas IVA Tra", t.ivaTransferredRate},
        {"Imp IEPS Tra", t.iepsTransferred},
        {"Tas IEPS Tra", t.iepsTransferredRate},
        {"Imp Local Tra", t.localTransferred},
        {"Tas Local Tra", t.localTransferredRate},
        {"Imp Local Ret", t.localWithheld},
        {"Tas Local Ret", t.localWithheldRate},
        {"Imp IVA Ret", t.ivaWithheld},
        {"Tas IVA Ret", t.ivaWithheldRate},
        {"Imp ISR Ret", t.isrWithheld},
        {"Tas ISR Ret", t.isrWithheldRate},
    };
    for (const auto& [name, value] : numbers)
        v.number(kReportTotals, QString::fromLatin1(name), value);
    // Written from the same `total` as the "Total" variable, so the figure and the words cannot
    // come from different amounts.
    v.text(kReportTotals, QStringLiteral("Importe Letra"), IMPORTECONLETRA(t.total, t.currency));
}

void AddIssuerVariables(ReportVariables& v, const RowValues& issuer, const QString& regime)
{
    // Pairs the variable name with the issuer column it is read from. An absent or NULL column
    // still adds its variable, with an empty text.
    const QPair<const char*, const char*> columns[] = {
        {"E. RFC", "EMISORRFC"},
        {"E. Nombre", "EMISORNOMBRE"},
        {"E. Calle", "EMISORCALLE"},
        {"E. NoExt.", "EMISORNOEXTERIOR"},
        {"E. NoInt.", "EMISORNOINTERIOR"},
        {"E. Colonia", "EMISORCOLONIA"},
        {"E. Localidad", "EMISORLOCALIDAD"},
        {"E. Mcpio.", "EMISORMUNICIPIO"},
        {"E. Estado", "EMISORESTADO"},
        {"E. Pais", "EMISORPAIS"},
        {"E. CP", "EMISORCODIGOPOSTAL"},
        {"Lugar de exp.", "LUGAREXPEDICION"},
    };
    // Only the right end is trimmed: "  Centro  " keeps its two leading spaces.
    for (const auto& [name, column] : columns)
        v.text(kReportIssuer, QString::fromLatin1(name),
               EngineText::RightTrimmed(issuer.text(QString::fromLatin1(column))));
    v.text(kReportIssuer, QStringLiteral("Regimen Fiscal"), regime);
}

void AddReceiverVariables(ReportVariables& v, const CapturedCustomer& c)
{
    // Holds pointers to the customer's fields instead of copies; they are used only within this
    // function, while `c` is certain to exist.
    const QPair<const char*, const QString*> values[] = {
        {"R. RFC", &c.rfc},
        {"R. Nombre", &c.name},
        {"R. Calle", &c.street},
        {"R. NoExt.", &c.exteriorNumber},
        {"R. NoInt.", &c.interiorNumber},
        {"R. Colonia", &c.colony},
        {"R. Localidad", &c.locality},
        {"R. Mcpio.", &c.municipality},
        {"R. Estado", &c.state},
        {"R. Pais", &c.country},
        {"R. CP", &c.postalCode},
        {"R. Clave", &c.key},
    };
    for (const auto& [name, value] : values)
        v.text(kReportReceiver, QString::fromLatin1(name), *value);
}

void AddTextVariables(ReportVariables& v, const QString& comments, bool preview)
{
    v.text(kReportTexts, QStringLiteral("Comentarios"), comments.trimmed());
    // Added in both cases, empty for a stored document, so a template can refer to it without
    // knowing which kind it prints.
    v.text(kReportTexts, QStringLiteral("Documento Previo"),
           preview ? QStringLiteral("Documento SIN validez") : QString());
}

void AddAdditionalVariables(ReportVariables& v, const QList<QPair<QString, QString>>& rows)
{
    // Only the label is trimmed; the value goes as typed. Labels that differ just in outer spaces,
    // such as "Pedido" and "Pedido ", give two variables with the same name.
    for (const auto& [label, value] : rows)
        v.text(kReportAdditional, label.trimmed(), value);
}

namespace {

QString TemplatePath(const RowValues& parameters, const QString& templateFile)
{
    // The folder is resolved first, then joined with the file name, and the result is resolved
    // again.
    return ResolvePath(JoinPath(ResolvePath(parameters.trimmed(QStringLiteral("RUTA_FR3"))), templateFile));
}

}  // namespace

// Sets the same four fields as SetPreviewReportFiles, so data reused from a preview keeps none of
// its paths. The template comes from the row, not from the window's current choice.
void SetStoredReportFiles(DocumentReportData& data, const RowValues& parameters, const RowValues& stored)
{
    data.preview = false;
    data.templatePath = TemplatePath(parameters, stored.trimmed(QStringLiteral("FORMATO_PDF")));
    // The image path is used as the row has it, trimmed but not resolved; the preview's
    // placeholder path is resolved.
    data.qrPath = stored.trimmed(QStringLiteral("CBB"));
    data.stampedXml = stored.text(QStringLiteral("XML_TIMBRADO_CFDI"));
}

void SetPreviewReportFiles(DocumentReportData& data, const RowValues& parameters, const QString& templateFile)
{
    data.preview = true;
    data.templatePath = TemplatePath(parameters, templateFile.trimmed());
    data.qrPath = ResolvePath(QStringLiteral(".\\PLANTILLAS\\CBB_Previo.png"));
    // An unstamped document has no XML; clearing it keeps that of an earlier document out of the
    // preview.
    data.stampedXml.clear();
}
