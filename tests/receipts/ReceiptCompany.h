// A fresh company ready to stamp (see PipelineCompany) with the receipt templates, a customer that
// leases two properties, and the fee and lease receipts the tests start from.
#pragma once

#include "documents/PipelineCompany.h"
#include "receipts/CapturedFeeLease.h"

#include <ostream>

inline void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.toString(6).toStdString();
}

class ReceiptCompany : public PipelineCompany {
public:
    ReceiptCompany();

    // A fee receipt of series H to customer ARR: 1 x 1,000.00 and 1 x 500.00 marked S/R, both
    // withholdings, pesos, template Honorarios.fr3.
    CapturedFeeLease Fee() const;
    // A lease receipt of series R to customer ARR: 2 x 5,000.00 on account 0123456789 and
    // 1 x 3,000.00 on account 9876543210, IVA 16 %, both withholdings.
    CapturedFeeLease Lease() const;
    QString Pesos() const;
    QString Dollars() const;
};
