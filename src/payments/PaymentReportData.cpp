/*
 * Turns a payment receipt into the named variables that its PDF template prints. The frame holds
 * the stored files and the column list of the paid documents, the payment's values come from the
 * stored row, and AddPaymentGroup joins them with the paid document's figures in one category. No
 * balance is computed or rounded here: the figures go on as the caller hands them over.
 */
#include "payments/PaymentReportData.h"

#include "foundation/ImporteConLetra.h"

void AddTexts(ReportVariables& v, const QString& category, std::initializer_list<QPair<const char*, QString>> texts)
{
    // The names arrive as plain char pointers and are read as UTF-8, so a name with an accent must
    // be UTF-8 in the source too.
    for (const auto& [name, value] : texts)
        v.text(category, QString::fromUtf8(name), value);
}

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
    // The braces fill the struct by position, so this list must keep the member order of the
    // header: amount, form, currency, rate, dateTime. The form and the date come from the caller,
    // the other three from the row.
    return {stored.number(QStringLiteral("IMPORTE")), form, stored.text(QStringLiteral("MONEDA")),
            stored.number(QStringLiteral("TIPO_CAMBIO")), dateTime};
}

void AddPaymentGroup(ReportVariables& v, const PaidDocumentVariables& paid, const PaymentGroupValues& payment)
{
    v.text(kPaymentCategory, QStringLiteral("UUID PDR"), paid.uuid);
    v.text(kPaymentCategory, QStringLiteral("Metodo de Pago PDR"), paid.method);
    v.text(kPaymentCategory, QStringLiteral("Serie PDR"), paid.series);
    v.text(kPaymentCategory, QStringLiteral("Folio PDR"), paid.folio);
    v.number(kPaymentCategory, QStringLiteral("Importe Total"), paid.total);
    v.number(kPaymentCategory, QStringLiteral("Num. Pago"), Decimal(paid.part));
    v.number(kPaymentCategory, QStringLiteral("Importe Pago"), payment.amount);
    v.number(kPaymentCategory, QStringLiteral("Saldo Anterior"), paid.balanceBefore);
    v.number(kPaymentCategory, QStringLiteral("Saldo Neto Insoluto"), paid.balanceAfter);
    v.text(kPaymentCategory, QStringLiteral("Forma de Pago"), payment.form);
    v.text(kPaymentCategory, QStringLiteral("Moneda"), payment.currency);
    v.number(kPaymentCategory, QStringLiteral("T.C."), payment.rate);
    v.text(kPaymentCategory, QStringLiteral("Fecha Pago"), payment.dateTime);
    v.text(kPaymentCategory, QStringLiteral("Importe Letra"), IMPORTECONLETRA(payment.amount, payment.currency));
}
