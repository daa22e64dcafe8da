#pragma once
// The register of signing certificate / private key pairs (table "certificados") without its
// windows: the active pair, the expiry label, and the checks and insert of a new pair.
#include "issuer/CertificateFacts.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

class DataSource;

namespace CertificateRegister {

struct PairPaths
{
    QString certificate;  // CERTIFICADO_FULL
    QString key;          // PRIVADA_FULL
};

// Paths of the first active pair by end of validity; empty paths when no pair is active;
// nullopt when the read failed (the caller then keeps what it had).
std::optional<PairPaths> ActivePair(DataSource &db);

// Number of active pairs; nullopt when the count failed.
std::optional<qint64> ActiveCount(DataSource &db);

struct ExpiryLabel
{
    QString text;
    QColor color;
};
// "   30 Días para vencimiento, certificado activo" in blue while the end date is ahead;
// "    5Dias vencidos, certificado activo" in red from the end date on. Empty text without date.
ExpiryLabel ExpiryLabelFor(const QDate &endDate, const QDate &today);

// A pair ready to be stored: the paths as the user chose them and the facts of the certificate.
struct NewPair
{
    QString certificatePath;
    QString keyPath;
    CertificateFacts facts;
};

// The checks of a new pair, in this order: the certificate file exists and is a certificate;
// the key file exists; the password opens the key; the key belongs to the certificate.
// Returns the pair, or the refusal text in *refusal.
std::optional<NewPair> CheckNewPair(const QString &certificatePath, const QString &keyPath,
                                    const QByteArray &password, QString *refusal);

// Inserts the pair, inactive, with its validity dates and certificate number. False when the
// insert failed (the data source has said why).
bool InsertPair(DataSource &db, const NewPair &pair);

} // namespace CertificateRegister
