#pragma once
// The signing pair in use: the row of table "certificados" marked active (ACTIVO = 'S'); should
// more than one be marked, the first to expire. The start-up reads it for the shared certificate
// and key paths, the certificate register for its expiry label and after each change.
#include <QDate>
#include <QString>
#include <optional>

class DataSource;

struct ActiveCertificate {
    QString certificate;  // CERTIFICADO_FULL
    QString key;          // PRIVADA_FULL
    QDate validTo;        // FEC_FIN_CERT

    bool IsNone() const { return certificate.isEmpty() && key.isEmpty(); }
};

// The active pair; a pair with empty paths when none is active; nullopt when the read failed
// (the caller then keeps what it had).
std::optional<ActiveCertificate> ReadActiveCertificate(DataSource& db);

// The number of active pairs; nullopt when the count failed (so that nothing is activated then).
std::optional<qint64> CountActiveCertificates(DataSource& db);
