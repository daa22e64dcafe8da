// A fresh company ready to stamp (see PipelineCompany) with the invoice the capture tests start from.
#pragma once

#include "capture/CapturedDocument.h"
#include "documents/PipelineCompany.h"

class InvoiceCompany : public PipelineCompany {
public:
    // An invoice of series A: lines 100.00 (1 x 100) and 50.00 (2.5 x 20), 10 % discount, IVA 16 %,
    // IEPS applied (CAP_DIR_IEPS 8), customer PG, pesos, template Factura.fr3.
    CapturedDocument Invoice() const;
    QString Pesos() const;  // the pesos item of the currency list
    QString Dollars() const;
};
