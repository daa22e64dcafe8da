// Certificates (.cer) and private keys (.key) as the register and the engine read them: any
// bytes are read or refused without a failure, no key takes long to try, and a pair that the
// engine opens to seal with is a pair that the register finds matching.
//
// Input: a block (two-byte length) with the certificate, a block with the key, the password.
#include "FuzzSupport.h"

#include "issuer/CertificateFacts.h"
#include "platform/cfdi_engine/Credentials.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    const QByteArray certificate = in.block();
    const QByteArray key = in.block();
    const QByteArray password = in.rest();

    CertificateReader::FromBytes(certificate);
    const KeyPairStatus status = CertificateReader::CheckKeyPairBytes(certificate, key, password);

    const QString cer = fuzz::WriteScratch(QStringLiteral("sello.cer"), certificate);
    const QString keyPath = fuzz::WriteScratch(QStringLiteral("sello.key"), key);
    cfdi::Refusal refusal;
    const auto credentials = cfdi::Credentials::open(cer.toStdString(), keyPath.toStdString(), password.toStdString(),
                                                     "del emisor", refusal);
    CHECK(bool(credentials) != refusal.refused());
    if (credentials) {
        CHECK(!credentials->number().empty());
        CHECK(!credentials->sign("||3.3|A|1||").empty());
        CHECK(status == KeyPairStatus::Matches);
    }
    return 0;
}
