/*
 * Queries the certificate table for the pairs marked active, keeping a failed query distinct from
 * one that found nothing.
 */
#include "foundation/ActiveCertificate.h"

#include "platform/kit/DataSource.h"

std::optional<ActiveCertificate> ReadActiveCertificate(DataSource& db)
{
    const QVariantList row = db.QueryRow(
        QStringLiteral("select certificado_full, privada_full, fec_fin_cert from certificados where activo = 'S'"
                       " order by fec_fin_cert"));
    // Tested before the row's size, because a short row alone would not tell a failed read from
    // having no active pair.
    if (db.LastFailed())
        return std::nullopt;
    if (row.size() < 3)
        return ActiveCertificate{};
    return ActiveCertificate{row.at(0).toString(), row.at(1).toString(), row.at(2).toDate()};
}

std::optional<qint64> CountActiveCertificates(DataSource& db)
{
    const QVariant n = db.QueryValue(QStringLiteral("select count(*) from certificados where activo = 'S'"));
    if (db.LastFailed() || !n.isValid())
        return std::nullopt;
    return n.toLongLong();
}
