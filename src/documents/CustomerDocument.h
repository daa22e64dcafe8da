#pragma once
// What a document captured for a customer in a window with article lines carries beside its
// identity (invoices and notes, fee and lease receipts): the currency with the exchange rate as
// typed, the customer, the SAT data and the additional data. Plain data; each road's captured
// value derives from it and adds its own.
#include "documents/CapturedParties.h"
#include "documents/DocumentIdentity.h"

#include <QList>
#include <QPair>
#include <QString>

struct CustomerDocument : DocumentIdentity {
    QString currencyItem;      // currency list text: code + " " + name; empty when none chosen
    QString exchangeRateText;  // "Tipo de Cambio" as typed, up to six decimals

    CapturedCustomer customer;
    CapturedSatData sat;

    QList<QPair<QString, QString>> additionalData;  // {label, value} in list order

    QString currencyCode() const { return currencyItem.left(3); }
};
