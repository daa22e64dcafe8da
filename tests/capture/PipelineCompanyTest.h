// Base of the tests that stamp an invoice on a fresh company.
#pragma once

#include "InvoiceCompany.h"
#include "documents/StampingCompanyTest.h"

using PipelineCompanyTest = StampingCompanyTest<InvoiceCompany>;
