/*
 * Reads the register of certificate pairs, words its expiry label, and checks and stores a new
 * pair. A new pair takes two calls: CheckNewPair turns two typed paths and a password into a
 * NewPair or a refusal text, and InsertPair writes that NewPair without checking it again.
 * InsertPair must therefore be given only what CheckNewPair returned.
 */
#include "issuer/CertificateRegister.h"

#include "platform/kit/DataSource.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/Paths.h"
#include "platform/kit/Picture.h"
#include "platform/kit/SQLQuery.h"

#include <QFileInfo>

namespace CertificateRegister {

namespace {
// A blank path is turned away before ResolvePath sees it, and a folder does not count as a file.
bool IsFile(const QString& path)
{
    return !path.trimmed().isEmpty() && QFileInfo(ResolvePath(path.trimmed())).isFile();
}
}  // namespace

std::unique_ptr<TSQLQuery> ListQuery(DataSource* db)
{
    auto query = std::make_unique<TSQLQuery>(
        db, QStringLiteral("select certificado_full, privada_full, fec_ini_cert, fec_fin_cert, Activo from certificados"
                           " order by fec_fin_cert"));
    query->Open();
    return query;
}

ExpiryLabel ExpiryLabelFor(const QDate& endDate, const QDate& today)
{
    // Without both dates the label is empty and its colour is an invalid QColor.
    if (!endDate.isValid() || !today.isValid())
        return {};
    // Signed count of days: with today 1 March, an end date of 31 March gives 30 (blue) and 24
    // February gives -6 or -7 (red, shown without the sign). An end date of today gives 0, which
    // falls to the red branch.
    const qint64 ahead = today.daysTo(endDate);
    const QString picture = QStringLiteral("#,###");
    if (ahead > 0)
        return {FormatPicture(Decimal(int(ahead)), picture) +
                    QStringLiteral(" Días para vencimiento, certificado activo"),
                QColor(0, 0, 255)};
    return {FormatPicture(Decimal(int(-ahead)), picture) + QStringLiteral("Dias vencidos, certificado activo"),
            QColor(255, 0, 0)};
}

std::optional<NewPair> CheckNewPair(const QString& certificatePath, const QString& keyPath, const QByteArray& password,
                                    QString* refusal)
{
    const QString cer = certificatePath.trimmed();
    const QString key = keyPath.trimmed();
    auto refuse = [refusal](const QString& text) -> std::optional<NewPair> {
        if (refusal)
            *refusal = text;
        return std::nullopt;
    };
    // The certificate is read before the key is looked at, so when both are wrong the user hears
    // about the certificate first.
    const std::optional<CertificateFacts> facts =
        IsFile(cer) ? CertificateReader::Read(ResolvePath(cer)) : std::nullopt;
    if (!facts)
        return refuse(QStringLiteral("Proporcione o verifique su Certificado."));
    if (!IsFile(key))
        return refuse(QStringLiteral("Proporcione o verifique su Llave Privada."));
    // CheckKeyPair gets paths, not the facts read above, so the certificate can still turn out
    // unreadable here and keeps its own case.
    switch (CertificateReader::CheckKeyPair(ResolvePath(cer), ResolvePath(key), password)) {
    case KeyPairStatus::Matches:
        // The paths are kept trimmed but not resolved; ResolvePath is applied only when a file is
        // opened.
        return NewPair{cer, key, *facts};
    case KeyPairStatus::WrongPassword:
        return refuse(QStringLiteral("La contraseña de la Llave Privada de los Parámetros no abre "
                                     "esta Llave Privada."));
    case KeyPairStatus::KeyOfAnotherCertificate:
        return refuse(QStringLiteral("La Llave Privada no corresponde al Certificado."));
    case KeyPairStatus::CertificateUnreadable:
        return refuse(QStringLiteral("Proporcione o verifique su Certificado."));
    case KeyPairStatus::KeyEncryptionRefused:
        return refuse(QStringLiteral("La Llave Privada pide más rondas de cifrado de las que usan las llaves "
                                     "de sello (se admiten hasta 100,000): no es una llave emitida para "
                                     "sellar y no se abre."));
    case KeyPairStatus::NotAKey:
    case KeyPairStatus::KeyUnreadable:
        break;
    }
    return refuse(QStringLiteral("Proporcione o verifique su Llave Privada."));
}

bool InsertPair(DataSource& db, const NewPair& pair)
{
    // The values are bound by position and must stay in the order of the column list.
    return db.Execute(QStringLiteral("insert into certificados (certificado_full, privada_full, fec_ini_cert,"
                                     " fec_fin_cert, no_certificado) values (?, ?, ?, ?, ?)"),
                      {pair.certificatePath, pair.keyPath, pair.facts.validFrom, pair.facts.validTo, pair.facts.number},
                      QStringLiteral("Error al insertar el Certificado: "));
}

}  // namespace CertificateRegister
