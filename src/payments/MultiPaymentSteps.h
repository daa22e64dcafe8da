#pragma once
// The steps of a payment receipt that pays several documents of one receiver at once (the
// multi-document window): one Pago whose Monto is the sum of the amounts paid (each converted to
// the payment's currency where the document's differs), one DoctoRelacionado per paid document
// with its balance and part number looked up again from the stored documents and payments, only
// stamped, valid documents payable in parts (PPD) of the receiver chosen. Each paid document is
// stored as a row of "pagosdocumentos" in the same transaction as the receipt, so that every
// later look-up of that document counts this payment.
#include "payments/PaidDocumentLookup.h"
#include "payments/PaymentReceiptSteps.h"

class MultiPaymentSteps : public PaymentReceiptSteps {
public:
    // Columns of the grid, as the window numbers them (the focus of a refusal of a row).
    enum Column {
        kSerie,
        kFolio,
        kUuid,
        kMetodo,
        kMoneda,
        kTipoCambio,
        kImporteTotal,
        kSaldoAnterior,
        kParcialidad,
        kImportePago,
        kSaldoInsoluto,
        kColumnas
    };

    explicit MultiPaymentSteps(const CapturedMultiPayment& payment);

    // An amount in a document's currency in the payment's currency: amount / rate, rounded up to
    // the cent, so that the payment always covers what it pays; the amount itself without a rate.
    static Decimal InPaymentCurrency(const Decimal& amount, const Decimal& rate);
    // Monto: the sum of the amounts paid in the payment's currency.
    Decimal Amount() const;

    std::optional<CaptureRefusal> Validate(const PipelineEnvironment& env) override;
    void SetReceiver(int handle, const BuildContext& context) override;
    void AddBody(int handle, const BuildContext& context) override;
    void FillColumns(StoredColumns& row, const BuildContext& context) override;
    QList<QPair<QString, QString>> AdditionalRows(const BuildContext& context) const override;
    QList<JournalRow> FurtherRows(const BuildContext& context) const override;
    PdfOutcome RenderPdf(const StoredColumns& row, const BuildContext& context, PipelineEnvironment& env) override;
    std::unique_ptr<DocumentSteps> Clone() const override;  // without onReset

    // After Validate: each paid document as it is sent.
    struct Paid {
        PaidDocumentState state;
        Decimal amount;
        Decimal rate;  // TipoCambioDR, zero when none is sent
        Decimal before() const { return state.Balance().round(2); }
        Decimal after() const { return before() - amount; }
    };
    const QList<Paid>& PaidDocuments() const { return m_paid; }

private:
    std::optional<CaptureRefusal> ValidateRow(int row, const PaidDocumentLookup& lookup, DataSource& db);
    bool PesosPayment() const { return m_payment.currency == QLatin1String("MXN"); }

    CapturedMultiPayment m_payment;
    QList<Paid> m_paid;
};
