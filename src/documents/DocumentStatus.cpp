#include "documents/DocumentStatus.h"

#include "documents/DocumentCodes.h"

namespace DocumentStatus {

namespace {

// The characters QString::trimmed() takes from a stored text's ends that SQL's trim is told of.
QString TrimmedSql(const QString& column)
{
    return QStringLiteral("trim(coalesce(%1, ''), ' ' || char(9, 10, 11, 12, 13))").arg(column);
}

}  // namespace

bool IsCancelled(const QString& documentStatus)
{
    return documentStatus.trimmed().startsWith(DocumentCodes::kDocumentCancelled, Qt::CaseInsensitive);
}

QString CancelledSql(const QString& column)
{
    return QStringLiteral("(%1 like '%2%')").arg(TrimmedSql(column), DocumentCodes::kDocumentCancelled);
}

QString NotCancelledSql(const QString& column)
{
    return QStringLiteral("(%1 not like '%2%')").arg(TrimmedSql(column), DocumentCodes::kDocumentCancelled);
}

}  // namespace DocumentStatus
