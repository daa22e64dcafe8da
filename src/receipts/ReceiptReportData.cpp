/*
 * Turns a stamped receipt into the data its print template reads: a field list, one row per line
 * and a list of variables. The lines, customer and SAT items come from the captured receipt, while
 * folio, currency, exchange rate and totals come from the stored row.
 */
#include "receipts/ReceiptReportData.h"

#include "documents/LineAmount.h"
#include "documents/ReportGroups.h"

QString ReceiptConceptFields(ReceiptKind kind)
{
    return kind == ReceiptKind::Lease
               ? QStringLiteral("Clave;Descripción;Cta.Predial;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni")
               : QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni");
}

// The values follow the order of ReceiptConceptFields, so a column added or moved in one has to
// change in the other.
QList<QVariantList> ReceiptConceptRows(const CapturedFeeLease& receipt)
{
    QList<QVariantList> rows;
    for (const ReceiptLine& line : receipt.lines) {
        QVariantList row{ReportText(line.code), ReportText(line.description)};
        // Only a lease has this column, matching "Cta.Predial" after the description.
        if (receipt.lease())
            row << ReportText(line.account);
        row << ReportText(line.unit) << ReportNumber(line.quantity) << ReportNumber(line.price)
            << ReportNumber(LineAmount(line.quantity, line.price)) << ReportText(line.productKey)
            << ReportText(line.unitKey);
        rows << row;
    }
    return rows;
}

DocumentReportData ReceiptReportData(const ReceiptReportInput& in)
{
    // The receipt, stored row, parameters and issuer are dereferenced without a test, so the
    // caller must set them all.
    const CapturedFeeLease& receipt = *in.receipt;
    const RowValues& stored = *in.stored;
    DocumentReportData data;
    SetStoredReportFiles(data, *in.parameters, stored);
    data.fieldList = ReceiptConceptFields(receipt.kind);
    data.rows = ReceiptConceptRows(receipt);

    ReportVariables v;
    // The invoice and credit-note templates the catalogue also gives this road print the
    // identity, the currency and the exchange rate; a receipt without series, its folio alone.
    const QString series = receipt.series.trimmed();
    // Series "A" with folio "15" prints "A-15"; a series of blanks counts as none and prints "15".
    const QString folio = stored.text(QStringLiteral("ORICONSEC"));
    v.text(kReportSat, QStringLiteral("Serie-Folio"), series.isEmpty() ? folio : series + QLatin1Char('-') + folio);
    v.text(kReportSat, QStringLiteral("Moneda"), stored.text(QStringLiteral("MONEDA")));
    v.number(kReportSat, QStringLiteral("T.C."), stored.number(QStringLiteral("TIPO_CAMBIO")));
    AddSatVariables(v, StampValues::Stored(stored, in.stamp), receipt.sat, VoucherText(receipt.typeName));
    AddTotalsVariables(v, ReportTotals::Stored(stored));
    AddIssuerVariables(v, *in.issuer, in.regime);
    AddReceiverVariables(v, receipt.customer);
    AddTextVariables(v, QString(), false);
    if (!receipt.lease())
        AddAdditionalVariables(v, in.additionalRows);
    data.variables = v.list;
    return data;
}
