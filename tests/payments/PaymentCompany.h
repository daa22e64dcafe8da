// A fresh company ready to stamp (see PipelineCompany) with the payment template, stamped
// invoices to pay, and readers of a stamped receipt's XML.
#pragma once

#include "capture/InvoiceCompany.h"
#include "documents/DocumentPipeline.h"

#include <QString>

class PaymentCompany : public InvoiceCompany {
public:
    PaymentCompany();

    // An invoice of series A, folio `folio`, payable in parts (PPD), one line of `price` with
    // IVA at `ivaPercent` (862.07 at 16 % gives 1000.00), in `currencyItem` (pesos when empty),
    // stamped and stored through the invoice road.
    GenerationResult StampInvoice(int folio, const QString& price, int ivaPercent = 16,
                                  const QString& method = QStringLiteral("PPD Pago en parcialidades o diferido"),
                                  const QString& currencyItem = QString(),
                                  const QString& exchangeRate = QStringLiteral("1"));
};

// The value of `attribute` of the n-th element (from 0) whose name is `element` ("pago10:Pago",
// "cfdi:Comprobante"), in document order; "<none>" when there is no such element or attribute.
QString XmlAttribute(const QString& xml, const char* element, const char* attribute, int n = 0);
// Number of elements named `element`.
int XmlCount(const QString& xml, const char* element);
QString ReadText(const QString& path);
// check-cfdi of the published resources on a stamped file: empty when it passes or is absent
// (`skipped` then says why), else its report.
QString CheckCfdiFailure(const QString& xmlPath, QString* skipped);
