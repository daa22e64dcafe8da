/*
 * Builds what the report of an invoice, credit note or debit note prints: a dataset with one row
 * per line and a list of variables by category. InvoiceReportData chooses the source by whether a
 * stored row was given. With one, the folio, currency, exchange rate, stamp and totals are read
 * from that row; without one, they come from the window's values and the computed amounts. Both
 * sources fill the same InvoiceCase, so the variables are added along a single path. Lines,
 * series, customer, SAT data and comments come from the captured document in both cases.
 */
#include "capture/InvoiceReportData.h"

#include "documents/ReportGroups.h"

// The names stand in the order in which ConceptRows puts its values, so a field added here needs
// its value at the same place there, and both must be called with the same withCustoms.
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
        // When the amounts list is shorter than the lines, the amount is worked out from quantity
        // and price instead of reading past the end of the list.
        const Decimal amount = i < amounts.size() ? amounts.at(i).amount : LineAmount(line.quantity(), line.price);
        QVariantList row{ReportText(line.code),         ReportText(line.description), ReportText(line.unit),
                         ReportNumber(line.quantity()), ReportNumber(line.price),     ReportNumber(amount),
                         ReportText(line.productKey),   ReportText(line.unitKey)};
        if (withCustoms)
            row << ReportText(line.customsNumber);
        rows << row;
    }
    return rows;
}

namespace {

// The values of one case that differ between a stored document and a preview.
struct InvoiceCase {
    QString folio;         // digits
    QString currency;      // code
    Decimal exchangeRate;  // the one the document carries: 1 for pesos
    StampValues stamp;
    ReportTotals totals;
};

InvoiceCase StoredCase(const InvoiceReportInput& in)
{
    // Dereferenced without a check: InvoiceReportData calls this only when in.stored is set.
    const RowValues& stored = *in.stored;
    InvoiceCase c;
    c.folio = stored.text(QStringLiteral("ORICONSEC"));
    c.currency = stored.text(QStringLiteral("MONEDA"));
    c.exchangeRate = stored.number(QStringLiteral("TIPO_CAMBIO"));
    c.stamp = StampValues::Stored(stored, in.stamp);
    c.totals = ReportTotals::Stored(stored);
    return c;
}

// A preview prints what the window shows: the amounts with two decimals and the rates typed.
InvoiceCase PreviewCase(const InvoiceReportInput& in)
{
    const CapturedDocument& doc = *in.document;
    const InvoiceAmounts& a = *in.amounts;
    const RowValues& params = *in.parameters;
    const bool pesos = doc.currencyCode() == QLatin1String("MXN");
    const bool localOn = params.flag(QStringLiteral("INC_IMP_LOCAL"));
    InvoiceCase c;
    // Going through a number drops leading zeros, so "00012" prints as "12"; text that is not a
    // number prints as "0".
    c.folio = QString::number(doc.folioText.trimmed().toLongLong());
    c.currency = doc.currencyCode();
    c.exchangeRate = pesos ? Decimal(1) : Decimal::fromString(doc.exchangeRateText.trimmed());
    c.stamp = StampValues::Placeholders();
    ReportTotals& t = c.totals;
    t.sum = a.subtotal.round(2);
    t.discount = a.discount.round(2);
    // Taken from the two rounded values, so the printed figures add up: 1000.00 less 100.00 prints
    // 900.00.
    t.subtotal = t.sum - t.discount;
    t.total = a.total.round(2);
    t.ivaTransferred = a.iva.round(2);
    t.ivaTransferredRate = doc.ivaPercent;
    t.iepsTransferred = a.ieps.round(2);
    t.iepsTransferredRate = doc.iepsApplied ? params.number(QStringLiteral("CAP_DIR_IEPS")) : Decimal();
    t.localTransferred = a.localTransferred.round(2);
    t.localTransferredRate = localOn ? doc.localTransferredPercent : Decimal();
    t.localWithheld = a.localWithheld.round(2);
    t.localWithheldRate = localOn ? doc.localWithheldPercent : Decimal();
    t.currency = c.currency;
    return c;
}

}  // namespace

DocumentReportData InvoiceReportData(const InvoiceReportInput& in)
{
    const CapturedDocument& doc = *in.document;
    const bool preview = in.stored == nullptr;
    DocumentReportData data;
    if (preview)
        SetPreviewReportFiles(data, *in.parameters, doc.templateFile);
    else
        SetStoredReportFiles(data, *in.parameters, *in.stored);

    // A single line with a customs number gives the whole dataset the extra column; in the other
    // rows it holds their empty number.
    bool withCustoms = false;
    for (const CapturedLine& line : doc.lines)
        withCustoms = withCustoms || !line.customsNumber.isEmpty();
    data.fieldList = ConceptFieldList(withCustoms);
    data.rows = ConceptRows(doc.lines, in.amounts->lines, withCustoms);

    const InvoiceCase c = preview ? PreviewCase(in) : StoredCase(in);
    ReportVariables v;
    // A document without series prints its folio alone, not "-12".
    const QString series = doc.Series();
    v.text(kReportSat, QStringLiteral("Serie-Folio"), series.isEmpty() ? c.folio : series + QLatin1Char('-') + c.folio);
    v.text(kReportSat, QStringLiteral("Moneda"), c.currency);
    v.number(kReportSat, QStringLiteral("T.C."), c.exchangeRate);
    AddSatVariables(v, c.stamp, doc.sat, VoucherText(doc.typeName));
    AddTotalsVariables(v, c.totals);
    AddIssuerVariables(v, *in.issuer, in.regime);
    AddReceiverVariables(v, doc.customer);
    AddTextVariables(v, doc.comments, preview);
    if (in.parameters->flag(QStringLiteral("DATOS_ADICIONALES")))
        AddAdditionalVariables(v, doc.additionalData);
    data.variables = v.list;
    return data;
}
