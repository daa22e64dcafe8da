#include "receipts/ReceiptReportData.h"

#include "documents/LineAmount.h"
#include "documents/ReportGroups.h"

namespace {

QVariant NumberOrEmpty(const Decimal& value)
{
    return value.isZero() ? QVariant(QString()) : QVariant::fromValue(value);
}

QVariant TextOrEmpty(const QString& value)
{
    return value.isEmpty() ? QVariant(QString()) : QVariant(value);
}

}  // namespace

QString ReceiptConceptFields(ReceiptKind kind)
{
    return kind == ReceiptKind::Lease
        ? QStringLiteral("Clave;Descripción;Cta.Predial;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni")
        : QStringLiteral("Clave;Descripción;Unidad;Cantidad;Valor Unitario;Importe;CvePrdSer;CveUni");
}

QList<QVariantList> ReceiptConceptRows(const CapturedReceipt& receipt)
{
    QList<QVariantList> rows;
    for (const ReceiptLine& line : receipt.lines) {
        QVariantList row{TextOrEmpty(line.code), TextOrEmpty(line.description)};
        if (receipt.lease())
            row << TextOrEmpty(line.account);
        row << TextOrEmpty(line.unit) << NumberOrEmpty(line.quantity) << NumberOrEmpty(line.price)
            << NumberOrEmpty(LineAmount(line.quantity, line.price)) << TextOrEmpty(line.productKey)
            << TextOrEmpty(line.unitKey);
        rows << row;
    }
    return rows;
}

DocumentReportData ReceiptReportData(const ReceiptReportInput& in)
{
    const CapturedReceipt& receipt = *in.receipt;
    const RowValues& stored = *in.stored;
    DocumentReportData data;
    SetStoredReportFiles(data, *in.parameters, stored);
    data.fieldList = ReceiptConceptFields(receipt.kind);
    data.rows = ReceiptConceptRows(receipt);

    ReportVariables v;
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
