#pragma once
// The register of signing certificate / private key pairs (table "certificados") without its
// windows: its grid, the expiry label, and the checks and insert of a new pair.
#include "issuer/CertificateFacts.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <memory>
#include <optional>

class DataSource;
class TSQLQuery;

namespace CertificateRegister {

// The register's grid: every pair (CERTIFICADO_FULL, PRIVADA_FULL, FEC_INI_CERT, FEC_FIN_CERT,
// ACTIVO) by end of validity, open and updatable. The active pair is ReadActiveCertificate
// (foundation/ActiveCertificate.h), which the start-up shares.
std::unique_ptr<TSQLQuery> ListQuery(DataSource* db);

struct ExpiryLabel {
    QString text;
    QColor color;
};
// "   30 Días para vencimiento, certificado activo" in blue while the end date is ahead;
// "    5Dias vencidos, certificado activo" in red from the end date on. Empty text without date.
ExpiryLabel ExpiryLabelFor(const QDate& endDate, const QDate& today);

// A pair ready to be stored: the paths as the user chose them and the facts of the certificate.
struct NewPair {
    QString certificatePath;
    QString keyPath;
    CertificateFacts facts;
};

// The checks of a new pair, in this order: the certificate file exists and is a certificate;
// the key file exists; the password opens the key; the key belongs to the certificate.
// Returns the pair, or the refusal text in *refusal.
std::optional<NewPair> CheckNewPair(const QString& certificatePath, const QString& keyPath, const QByteArray& password,
                                    QString* refusal);

// Inserts the pair, inactive, with its validity dates and certificate number. False when the
// insert failed (the data source has said why).
bool InsertPair(DataSource& db, const NewPair& pair);

}  // namespace CertificateRegister
