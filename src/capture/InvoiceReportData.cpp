#include "capture/InvoiceReportData.h"

#include "documents/EngineText.h"
#include "foundation/ImporteConLetra.h"
#include "platform/kit/Paths.h"

namespace {

const QString kSat = QStringLiteral("SAT");
const QString kTotals = QStringLiteral("Totales e Impuestos");
const QString kIssuer = QStringLiteral("Emisor");
const QString kReceiver = QStringLiteral("Receptor");
const QString kTexts = QStringLiteral("Textos");
const QString kAdditional = QStringLiteral("Datos Adicionales");

QVariant NumberOrEmpty(const Decimal& value)
{
    return value.isZero() ? QVariant(QString()) : QVariant::fromValue(value);
}

QVariant TextOrEmpty(const QString& value)
{
    return value.isEmpty() ? QVariant(QString()) : QVariant(value);
}

class VariableList {
public:
    void add(const QString& category, const QString& name, const QVariant& value)
    {
        list.append(ReportVariable{category, name, value});
    }
    void text(const QString& category, const QString& name, const QString& value)
    {
        add(category, name, QVariant(value.isNull() ? QString(QLatin1String("")) : value));
    }
    void number(const QString& category, const QString& name, const Decimal& value)
    {
        add(category, name, QVariant::fromValue(value));
    }
    QList<ReportVariable> list;
};

}  // namespace

QString ConceptFieldList(bool withCustoms)
{
    QString list = QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni");
    if (withCustoms)
        list += QStringLiteral(";Numero Pedimento");
    return list;
}

QList<QVariantList> ConceptRows(const QList<CapturedLine>& lines, const QList<LineAmounts>& amounts, bool withCustoms)
{
    QList<QVariantList> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const CapturedLine& line = lines.at(i);
        const Decimal amount = i < amounts.size() ? amounts.at(i).amount : LineAmount(line.quantity(), line.price);
        QVariantList row{TextOrEmpty(line.code),        TextOrEmpty(line.description), TextOrEmpty(line.unit),
                         NumberOrEmpty(line.quantity()), NumberOrEmpty(line.price),      NumberOrEmpty(amount),
                         TextOrEmpty(line.productKey),  TextOrEmpty(line.unitKey)};
        if (withCustoms)
            row << TextOrEmpty(line.customsNumber);
        rows << row;
    }
    return rows;
}

DocumentReportData InvoiceReportData(const InvoiceReportInput& in)
{
    const CapturedDocument& doc = *in.document;
    const InvoiceAmounts& amounts = *in.amounts;
    const RowValues& params = *in.parameters;
    const RowValues& issuer = *in.issuer;
    const bool preview = in.stored == nullptr;
    DocumentReportData data;
    data.preview = preview;

    bool withCustoms = false;
    for (const CapturedLine& line : doc.lines)
        withCustoms = withCustoms || !line.customsNumber.isEmpty();
    data.fieldList = ConceptFieldList(withCustoms);
    data.rows = ConceptRows(doc.lines, amounts.lines, withCustoms);

    const QString templateFolder = ResolvePath(params.trimmed(QStringLiteral("RUTA_FR3")));
    const QString templateFile = preview ? doc.templateFile.trimmed() : in.stored->trimmed(QStringLiteral("FORMATO_PDF"));
    data.templatePath = ResolvePath(JoinPath(templateFolder, templateFile));
    const QString currency = preview ? doc.currencyCode() : in.stored->text(QStringLiteral("MONEDA"));
    const Decimal total = preview ? amounts.total.round(2) : in.stored->number(QStringLiteral("IMPORTE"));
    if (preview) {
        data.qrPath = ResolvePath(QStringLiteral(".\\PLANTILLAS\\CBB_Previo.png"));
    } else {
        data.qrPath = in.stored->trimmed(QStringLiteral("CBB"));
        data.stampedXml = in.stored->text(QStringLiteral("XML_TIMBRADO_CFDI"));
    }
    const bool iepsOn = doc.iepsApplied;
    const Decimal iepsRate = params.number(QStringLiteral("CAP_DIR_IEPS"));
    const bool localOn = params.flag(QStringLiteral("INC_IMP_LOCAL"));
    auto stamp = [&](const QString& name, const QString& placeholder) {
        return preview ? placeholder : in.stamp.value(name);
    };
    auto stored = [&](const QString& column, const QString& placeholder) {
        return preview ? placeholder : in.stored->trimmed(column);
    };

    VariableList v;
    const QString folio = preview ? QString::number(doc.folioText.trimmed().toLongLong())
                                  : in.stored->text(QStringLiteral("ORICONSEC"));
    // A document without series prints its folio alone, not "-12".
    const QString series = doc.series.trimmed();
    v.text(kSat, QStringLiteral("Serie-Folio"), series.isEmpty() ? folio : series + QLatin1Char('-') + folio);
    v.text(kSat, QStringLiteral("Moneda"), currency);
    // The exchange rate printed is the one the document carries: 1 for pesos.
    const Decimal rate = preview ? (doc.currencyCode() == QLatin1String("MXN") ? Decimal(1)
                                                                                : Decimal::fromString(doc.exchangeRateText.trimmed()))
                                 : in.stored->number(QStringLiteral("TIPO_CAMBIO"));
    v.number(kSat, QStringLiteral("T.C."), rate);
    v.text(kSat, QStringLiteral("Certificado"), stamp(QStringLiteral("NUMCSDEMI"), QStringLiteral("CSDE0000000000000000")));
    v.text(kSat, QStringLiteral("Certifiacado del SAT"), stamp(QStringLiteral("NUMCSDSAT"), QStringLiteral("CSDSAT00000000000000")));
    v.text(kSat, QStringLiteral("Sello Digital"), stored(QStringLiteral("SELLO_CFDI"), QStringLiteral("SD_").repeated(54)));
    v.text(kSat, QStringLiteral("Sello SAT"), stored(QStringLiteral("SELLO_SAT"), QStringLiteral("SSAT_").repeated(54)));
    v.text(kSat, QStringLiteral("Cadena Complemento SAT"),
           stored(QStringLiteral("CADENA_ORI_TIMBRADO"),
                  QLatin1Char('[')
                      + QStringLiteral("El ancho de la Cadena Originsl puede variar en función de las partidas - ").repeated(5)
                      + QLatin1Char(']')));
    v.text(kSat, QStringLiteral("UUID"), stamp(QStringLiteral("UUID"), QStringLiteral("00000000-0000-0000-0000-000000000000")));
    v.text(kSat, QStringLiteral("Fecha Timbrado"), stamp(QStringLiteral("FECHORTIM"), QStringLiteral("AAAA-MM-DDT:HH:MM:SS")));
    v.text(kSat, QStringLiteral("Forma de Pago"), doc.sat.paymentForm);
    v.text(kSat, QStringLiteral("Metodo de Pago"), doc.sat.paymentMethod);
    v.text(kSat, QStringLiteral("Uso CFDI"), doc.sat.use);
    v.text(kSat, QStringLiteral("Tipo Relacion"), doc.sat.relationType);
    v.text(kSat, QStringLiteral("UUID Relacionado"), doc.sat.relatedUuid);
    v.text(kSat, QStringLiteral("RFC PAC"), stored(QStringLiteral("RFCPAC"), QStringLiteral("RFC999999PAC")));
    v.text(kSat, QStringLiteral("T. Comprobante"),
           doc.typeName == QStringLiteral("Notas de Crédito") ? QStringLiteral("EGRESO") : QStringLiteral("INGRESO"));

    auto amount = [&](const QString& column, const Decimal& previewValue) {
        return preview ? previewValue : in.stored->number(column);
    };
    const Decimal subtotal = amounts.subtotal.round(2);
    const Decimal discount = amounts.discount.round(2);
    v.number(kTotals, QStringLiteral("Suma"), amount(QStringLiteral("SUMA"), subtotal));
    v.number(kTotals, QStringLiteral("Descuento"), amount(QStringLiteral("DESCUENTO"), discount));
    v.number(kTotals, QStringLiteral("Subtotal"), amount(QStringLiteral("SUBTOTAL"), subtotal - discount));
    v.number(kTotals, QStringLiteral("Total"), total);
    v.number(kTotals, QStringLiteral("Imp IVA Tra"), amount(QStringLiteral("IM_IVATR"), amounts.iva.round(2)));
    v.number(kTotals, QStringLiteral("Tas IVA Tra"), amount(QStringLiteral("TA_IVATR"), doc.ivaPercent));
    v.number(kTotals, QStringLiteral("Imp IEPS Tra"), amount(QStringLiteral("IM_IEPSTR"), amounts.ieps.round(2)));
    v.number(kTotals, QStringLiteral("Tas IEPS Tra"), amount(QStringLiteral("TA_IEPSTR"), iepsOn ? iepsRate : Decimal()));
    v.number(kTotals, QStringLiteral("Imp Local Tra"), amount(QStringLiteral("IM_LOCALTR"), amounts.localTransferred.round(2)));
    v.number(kTotals, QStringLiteral("Tas Local Tra"),
             amount(QStringLiteral("TA_LOCALTR"), localOn ? doc.localTransferredPercent : Decimal()));
    v.number(kTotals, QStringLiteral("Imp Local Ret"), amount(QStringLiteral("IM_LOCALRE"), amounts.localWithheld.round(2)));
    v.number(kTotals, QStringLiteral("Tas Local Ret"),
             amount(QStringLiteral("TA_LOCALRE"), localOn ? doc.localWithheldPercent : Decimal()));
    v.number(kTotals, QStringLiteral("Imp IVA Ret"), amount(QStringLiteral("IM_IVARE"), Decimal()));
    v.number(kTotals, QStringLiteral("Tas IVA Ret"), amount(QStringLiteral("TA_IVARE"), Decimal()));
    v.number(kTotals, QStringLiteral("Imp ISR Ret"), amount(QStringLiteral("IM_ISRRE"), Decimal()));
    v.number(kTotals, QStringLiteral("Tas ISR Ret"), amount(QStringLiteral("TA_ISRRE"), Decimal()));
    v.text(kTotals, QStringLiteral("Importe Letra"), IMPORTECONLETRA(total, currency));

    const QList<QPair<QString, QString>> issuerColumns{
        {QStringLiteral("E. RFC"), QStringLiteral("EMISORRFC")},
        {QStringLiteral("E. Nombre"), QStringLiteral("EMISORNOMBRE")},
        {QStringLiteral("E. Calle"), QStringLiteral("EMISORCALLE")},
        {QStringLiteral("E. NoExt."), QStringLiteral("EMISORNOEXTERIOR")},
        {QStringLiteral("E. NoInt."), QStringLiteral("EMISORNOINTERIOR")},
        {QStringLiteral("E. Colonia"), QStringLiteral("EMISORCOLONIA")},
        {QStringLiteral("E. Localidad"), QStringLiteral("EMISORLOCALIDAD")},
        {QStringLiteral("E. Mcpio."), QStringLiteral("EMISORMUNICIPIO")},
        {QStringLiteral("E. Estado"), QStringLiteral("EMISORESTADO")},
        {QStringLiteral("E. Pais"), QStringLiteral("EMISORPAIS")},
        {QStringLiteral("E. CP"), QStringLiteral("EMISORCODIGOPOSTAL")},
        {QStringLiteral("Lugar de exp."), QStringLiteral("LUGAREXPEDICION")},
    };
    for (const auto& [name, column] : issuerColumns)
        v.text(kIssuer, name, EngineText::RightTrimmed(issuer.text(column)));
    v.text(kIssuer, QStringLiteral("Regimen Fiscal"), in.regime);

    const CapturedCustomer& c = doc.customer;
    const QList<QPair<QString, QString>> receiver{
        {QStringLiteral("R. RFC"), c.rfc},           {QStringLiteral("R. Nombre"), c.name},
        {QStringLiteral("R. Calle"), c.street},      {QStringLiteral("R. NoExt."), c.exteriorNumber},
        {QStringLiteral("R. NoInt."), c.interiorNumber}, {QStringLiteral("R. Colonia"), c.colony},
        {QStringLiteral("R. Localidad"), c.locality}, {QStringLiteral("R. Mcpio."), c.municipality},
        {QStringLiteral("R. Estado"), c.state},      {QStringLiteral("R. Pais"), c.country},
        {QStringLiteral("R. CP"), c.postalCode},
    };
    for (const auto& [name, value] : receiver)
        v.text(kReceiver, name, value);
    v.text(kReceiver, QStringLiteral("R. Clave"), c.key);

    v.text(kTexts, QStringLiteral("Comentarios"), doc.comments.trimmed());
    v.text(kTexts, QStringLiteral("Documento Previo"), preview ? QStringLiteral("Documento SIN validez") : QString());
    if (params.flag(QStringLiteral("DATOS_ADICIONALES")))
        for (const auto& [label, value] : doc.additionalData)
            v.text(kAdditional, label.trimmed(), value);
    data.variables = v.list;
    return data;
}
