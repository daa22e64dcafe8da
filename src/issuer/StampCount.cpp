/*
 * Counts the used stamps and reads the bought count, stored or typed, as a number.
 */
#include "issuer/StampCount.h"

#include "platform/kit/DataSource.h"

qint64 StampsUsed(DataSource& db)
{
    return db.QueryValue(QStringLiteral("select count(*) from controlfacturas where status = 'P'")).toLongLong();
}

qint64 StampsBought(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QString)
        return BoughtFromText(stored.toString().trimmed()).value_or(0);
    bool ok = false;
    const qint64 value = stored.toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<qint64> BoughtFromText(const QString& text)
{
    // Checked before converting: ten digits reach at most 9,999,999,999, which fits qint64, so
    // toLongLong cannot overflow.
    if (text.size() > kMaxBoughtDigits)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.isEmpty() ? 0 : text.toLongLong();
}
