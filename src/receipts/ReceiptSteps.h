#pragma once
// The steps of a fee or lease receipt for the document road: its checks, its CFDI (header,
// related document, receiver, lines with their IVA, IVA and ISR withholdings and, on a lease,
// property-tax account, the document's taxes), its stored columns and additional data, and its
// PDF. The amounts come from the lines, computed once when the road validates the receipt: the
// XML, the stored row and the PDF carry the same values.
#include "documents/DocumentPipeline.h"
#include "receipts/CapturedFeeLease.h"
#include "receipts/ReceiptAmounts.h"

#include <functional>

class ReceiptSteps : public DocumentSteps {
public:
    // Keeps a copy of the receipt; the amounts are computed from it and the parameters.
    ReceiptSteps(const CapturedFeeLease& receipt, const PipelineEnvironment& env);

    const ReceiptAmounts& Amounts() const { return m_amounts; }
    const CapturedFeeLease& Receipt() const { return m_doc; }

    // Called after the receipt was stored and printed (the window clears itself).
    std::function<void()> onReset;

    const DocumentIdentity& Identity() const override { return m_doc; }
    QString WaitTitle() const override { return QStringLiteral("Procesando Documento"); }

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override;
    void SetHeader(int handle, const BuildContext& context) override;
    void SetRelated(int handle, const BuildContext& context) override;
    void SetReceiver(int handle, const BuildContext& context) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override;
    void Reset() override;
    std::unique_ptr<DocumentSteps> Clone() const override;  // without onReset

private:
    void Compute(const RowValues& parameters);

    CapturedFeeLease m_doc;
    ReceiptRates m_rates;
    ReceiptAmounts m_amounts;
};
