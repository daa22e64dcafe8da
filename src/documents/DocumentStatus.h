#pragma once
// The one rule for a cancelled document: its STATUS_DOCUMENTO, trimmed, begins with "CANCELADO"
// (as SQL's like compares it: without case for ASCII letters). Every reader of the stored
// documents, in code and in SQL, asks here.
#include <QString>

namespace DocumentStatus {

bool IsCancelled(const QString& documentStatus);

// The SQL condition "the document of `column` is cancelled" (a NULL status is not), and its
// negation; `column` is this program's own column text ("STATUS_DOCUMENTO", "c.STATUS_DOCUMENTO").
QString CancelledSql(const QString& column = QStringLiteral("STATUS_DOCUMENTO"));
QString NotCancelledSql(const QString& column = QStringLiteral("STATUS_DOCUMENTO"));

}  // namespace DocumentStatus
