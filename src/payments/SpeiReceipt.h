#pragma once
// The SPEI transfer receipt that the payer's bank issues (an XML file, "comprobante electrónico
// de pago"): the three values a payment by transfer carries, read with an XML reader. Each is
// the first attribute of that name in document order, whatever element holds it, its entities
// decoded: numeroCertificado (CertPago), cadenaCDA (CadPago) and sello (SelloPago). A file that
// is no readable XML, or that lacks any of the three, gives no values and says why.
#include "payments/CapturedPayment.h"

#include <QByteArray>
#include <QString>

struct SpeiReading {
    bool ok = false;
    SpeiValues values;  // certificate, chain and seal; `file` is the caller's
    QString error;      // why nothing was read
};

// The largest receipt read (a bank's receipt is a few kilobytes).
inline constexpr qint64 kMaxSpeiFileBytes = 4 * 1024 * 1024;

SpeiReading ReadSpeiReceipt(const QByteArray& xml);
SpeiReading ReadSpeiReceiptFile(const QString& path);
