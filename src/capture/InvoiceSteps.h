#pragma once
// The steps of an invoice, credit note or debit note captured in the invoice window, for the
// document pipeline: its checks, its CFDI (header, related document, receiver, lines with IVA,
// IEPS and customs numbers, document taxes, local taxes), its stored columns, its additional
// data and comments, and its PDF.
#include "capture/CapturedDocument.h"
#include "capture/InvoiceAmounts.h"
#include "documents/CustomerDocumentSteps.h"

class InvoiceSteps : public CustomerStepsOf<InvoiceSteps> {
public:
    // Keeps a copy of the document; the amounts are computed from it at construction.
    InvoiceSteps(const CapturedDocument& document, const PipelineEnvironment& env);

    // The rates of the document and the parameters (IEPS rate, local taxes on).
    static AmountRates RatesOf(const CapturedDocument& document, const RowValues& parameters);
    static InvoiceAmounts AmountsOf(const CapturedDocument& document, const RowValues& parameters);
    const InvoiceAmounts& Amounts() const { return m_amounts; }

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    // The additional data, then the comments.
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override;

    // The unstamped preview of the document (no file written); false when the regime is missing.
    static bool Preview(const CapturedDocument& document, PipelineEnvironment& env);

protected:
    const CustomerDocument& Document() const override { return m_doc; }
    HeaderTotals Totals() const override;  // subtotal, discount and total, eleven integer digits

private:
    bool LocalTaxesOn(const BuildContext& context) const;

    CapturedDocument m_doc;
    InvoiceAmounts m_amounts;
};
