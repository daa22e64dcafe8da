// The one company the tests of every road stamp on (invoices and notes, payment receipts, fee and
// lease receipts): a PipelineCompany with the print templates of every road, the demo company's
// customer PG, article CONS and series (A, NC, ND, H, R, P), the customer ARR that leases two
// properties, and the captured values each road starts from. Invoices to pay are stamped through
// the invoice road. It stands above the three roads: only their tests and benchmarks link it.
#pragma once

#include "capture/CapturedDocument.h"
#include "documents/DocumentPipeline.h"
#include "documents/PipelineCompany.h"
#include "payments/CapturedPayment.h"
#include "receipts/CapturedFeeLease.h"

#include <QString>

class RoadCompany : public PipelineCompany {
public:
    RoadCompany();

    QString Pesos() const;  // the pesos item of the currency list
    QString Dollars() const;

    // An invoice of series A: lines 100.00 (1 x 100) and 50.00 (2.5 x 20), 10 % discount, IVA 16 %,
    // IEPS applied (CAP_DIR_IEPS 8), customer PG, pesos, template Factura.fr3.
    CapturedDocument Invoice() const;
    // A payment receipt of series P the road accepts, as the window shows it: 400.00 of invoice
    // A-1 (`paidUuid`, balance 1000.00, part 1) by transfer, with the bank data, template Pago.fr3.
    CapturedPayment Payment(const QString& paidUuid) const;
    // A payment receipt of series P for several documents of customer PG (`rows`), as its window
    // shows it: in pesos, paid in cash, template Pago.fr3.
    CapturedMultiPayment MultiPayment(const QList<CapturedPaidRow>& rows) const;
    // A fee receipt of series H to customer ARR: 1 x 1,000.00 and 1 x 500.00 marked S/R, both
    // withholdings, pesos, template Honorarios.fr3.
    CapturedFeeLease Fee() const;
    // A lease receipt of series R to customer ARR: 2 x 5,000.00 on account 0123456789 and
    // 1 x 3,000.00 on account 9876543210, IVA 16 %, both withholdings, template Arrendamiento.fr3.
    CapturedFeeLease Lease() const;

    // The invoice of series A, folio `folio`, payable in parts (PPD), one line of `price` with
    // IVA at `ivaPercent` (862.07 at 16 % gives 1000.00), in `currencyItem` (pesos when empty),
    // stamped and stored through the invoice road: a document to pay.
    GenerationResult StampInvoice(int folio, const QString& price, int ivaPercent = 16,
                                  const QString& method = QStringLiteral("PPD Pago en parcialidades o diferido"),
                                  const QString& currencyItem = QString(),
                                  const QString& exchangeRate = QStringLiteral("1"));
};

// Readers of what a road wrote.
// The value of `attribute` of the n-th element (from 0) whose name is `element` ("pago10:Pago",
// "cfdi:Comprobante"), in document order; "<none>" when there is no such element or attribute.
QString XmlAttribute(const QString& xml, const char* element, const char* attribute, int n = 0);
// Number of elements named `element`.
int XmlCount(const QString& xml, const char* element);
QString ReadText(const QString& path);
