#pragma once
// CustomerDocumentSteps: what the steps of a document captured for a customer share beyond
// DocumentSteps (invoices and notes, fee and lease receipts). From the captured value
// (CustomerDocument) come the CFDI header (the series and folio only when INC_SERFOL_FE is on;
// the exchange rate 1 for "MXN", else as typed), the related CFDI, the receiver, the stored
// columns of customer, template, currency and SAT items, and the additional data as stored. After
// the document was stored and printed the window's reset runs (onReset); a copy kept for a later
// store has none (CustomerStepsOf).
#include "documents/CustomerDocument.h"
#include "documents/DocumentPipeline.h"
#include "documents/EngineText.h"
#include "documents/StampedReportInput.h"
#include "platform/kit/Decimal.h"

#include <functional>
#include <memory>

class CustomerDocumentSteps : public DocumentSteps {
public:
    // Called after the document was stored and printed (the window clears itself).
    std::function<void()> onReset;

    const DocumentIdentity& Identity() const override { return Document(); }
    void SetHeader(int handle, const BuildContext& context) override;
    void SetRelated(int handle, const BuildContext& context) override;
    void SetReceiver(int handle, const BuildContext& context) override;
    void Reset() override;

protected:
    // The amounts of the header and the width the engine receives them in.
    struct HeaderTotals {
        Decimal subtotal;
        Decimal discount;
        Decimal total;
        EngineText::AmountWidth width = EngineText::AmountWidth::Long;
    };

    virtual const CustomerDocument& Document() const = 0;
    virtual HeaderTotals Totals() const = 0;

    // The stored columns of the customer, template, currency and SAT items.
    void FillCustomerColumns(StoredColumns& row) const;
    // The report's parameters, issuer, regime, the row just stored and the stamp's values.
    static void FillReportInput(StampedReportInput& input, const RowValues& stored, const BuildContext& context,
                                const PipelineEnvironment& env);
    // The additional data, trimmed; none unless DATOS_ADICIONALES is on.
    QList<QPair<QString, QString>> AdditionalData(const BuildContext& context) const;
};

// The base of a road's steps class `Steps`: Clone copies it without the window's reset, for a
// store retried later.
template <class Steps>
class CustomerStepsOf : public CustomerDocumentSteps {
public:
    std::unique_ptr<DocumentSteps> Clone() const override
    {
        auto copy = std::make_unique<Steps>(static_cast<const Steps&>(*this));
        copy->onReset = {};
        return copy;
    }
};
