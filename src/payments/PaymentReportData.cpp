#include "payments/PaymentReportData.h"

#include "foundation/ImporteConLetra.h"

namespace {

const QString kPayment = QStringLiteral("Pago");

}  // namespace

QString PaidDocumentsFieldList()
{
    return QStringLiteral(
        "Serie;Folio;UUID;Met.Pago;Moneda;Tip.Cambio;Imp.Total;Sal.Anterior;Núm.Pago;Imp.Pago;Sal.Insoluto");
}

DocumentReportData PaymentReportFrame(const RowValues& parameters, const RowValues& stored)
{
    DocumentReportData data;
    SetStoredReportFiles(data, parameters, stored);
    data.fieldList = PaidDocumentsFieldList();
    return data;
}

PaymentGroupValues PaymentGroupValues::Stored(const RowValues& stored, const QString& form, const QString& dateTime)
{
    return {stored.number(QStringLiteral("IMPORTE")), form, stored.text(QStringLiteral("MONEDA")),
            stored.number(QStringLiteral("TIPO_CAMBIO")), dateTime};
}

void AddPaymentGroup(ReportVariables& v, const PaidDocumentVariables& paid, const PaymentGroupValues& payment)
{
    v.text(kPayment, QStringLiteral("UUID PDR"), paid.uuid);
    v.text(kPayment, QStringLiteral("Metodo de Pago PDR"), paid.method);
    v.text(kPayment, QStringLiteral("Serie PDR"), paid.series);
    v.text(kPayment, QStringLiteral("Folio PDR"), paid.folio);
    v.number(kPayment, QStringLiteral("Importe Total"), paid.total);
    v.number(kPayment, QStringLiteral("Num. Pago"), Decimal(paid.part));
    v.number(kPayment, QStringLiteral("Importe Pago"), payment.amount);
    v.number(kPayment, QStringLiteral("Saldo Anterior"), paid.balanceBefore);
    v.number(kPayment, QStringLiteral("Saldo Neto Insoluto"), paid.balanceAfter);
    v.text(kPayment, QStringLiteral("Forma de Pago"), payment.form);
    v.text(kPayment, QStringLiteral("Moneda"), payment.currency);
    v.number(kPayment, QStringLiteral("T.C."), payment.rate);
    v.text(kPayment, QStringLiteral("Fecha Pago"), payment.dateTime);
    v.text(kPayment, QStringLiteral("Importe Letra"), IMPORTECONLETRA(payment.amount, payment.currency));
}
