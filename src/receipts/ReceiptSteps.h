#pragma once
// The steps of a fee or lease receipt for the document road: its checks, its CFDI (header,
// related document, receiver, lines with their IVA, IVA and ISR withholdings and, on a lease,
// property-tax account, the document's taxes), its stored columns and additional data, and its
// PDF. The amounts come from the lines, computed once when the road validates the receipt: the
// XML, the stored row and the PDF carry the same values.
#include "documents/CustomerDocumentSteps.h"
#include "receipts/CapturedFeeLease.h"
#include "receipts/ReceiptAmounts.h"

class ReceiptSteps : public CustomerStepsOf<ReceiptSteps> {
public:
    // Keeps a copy of the receipt; the amounts are computed from it and the parameters.
    ReceiptSteps(const CapturedFeeLease& receipt, const PipelineEnvironment& env);

    const ReceiptAmounts& Amounts() const { return m_amounts; }
    const CapturedFeeLease& Receipt() const { return m_doc; }

    QString WaitTitle() const override { return QStringLiteral("Procesando Documento"); }

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    // A lease receipt stores no additional data.
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override;

protected:
    const CustomerDocument& Document() const override { return m_doc; }
    HeaderTotals Totals() const override;  // the fees or rent with no discount, eight integer digits

private:
    void Compute(const RowValues& parameters);

    CapturedFeeLease m_doc;
    ReceiptRates m_rates;
    ReceiptAmounts m_amounts;
};
