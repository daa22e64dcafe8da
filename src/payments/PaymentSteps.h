#pragma once
// The steps of a payment receipt for one paid document, captured in the payment window, for
// the document road: the paid document looked up again from the stored documents and payments
// (its balance and part number are never taken from the window), the checks of everything the
// provider would refuse, the Pago with its one DoctoRelacionado, the stored row and the PDF.
#include "payments/PaidDocumentLookup.h"
#include "payments/PaymentReceiptSteps.h"

class PaymentSteps : public PaymentReceiptSteps {
public:
    explicit PaymentSteps(const CapturedPayment& payment);

    // After Validate: the paid document and what is sent for it.
    const std::optional<PaidDocumentState>& Paid() const { return m_paid; }
    Decimal BalanceBefore() const;
    Decimal BalanceAfter() const;
    int Part() const;

    QString WaitTitle() const override { return QStringLiteral("Procesando Pago"); }
    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override;
    void SetReceiver(int handle, const BuildContext& context) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override;
    std::unique_ptr<DocumentSteps> Clone() const override;  // without onReset

    // The payment's rate as sent (TipoCambioP): empty for a document in pesos.
    QString PaymentRateText() const;

private:
    std::optional<CaptureRefusal> ValidatePaid(const PaidDocumentLookup::Result& found, DataSource& db) const;

    CapturedPayment m_payment;
    std::optional<PaidDocumentState> m_paid;
};
