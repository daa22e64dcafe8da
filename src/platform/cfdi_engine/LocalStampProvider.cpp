#include "LocalStampProvider.h"

#include "Credentials.h"
#include "EngineFiles.h"
#include "OriginalString.h"

#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>

namespace cfdi {

std::string newUuid()
{
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1)
        return {};
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

namespace {

// Adds one stamp to the count file; gives the new count, or empty when no count is kept.
std::string countStamp(const std::string &path, EngineLog &log)
{
    if (path.empty()) {
        log.line("Aviso: la instalación no indica el archivo de conteo de timbres (stamp_count_file).");
        return {};
    }
    const long long count = incrementCounterFile(path);
    if (count < 0) {
        log.line("Aviso: no se pudo escribir " + path + "; el timbre no quedó contado.");
        return {};
    }
    return std::to_string(count);
}

}  // namespace

Refusal stampLocally(Document &d, const std::string &uuid, const EngineSettings &settings, EngineLog &log,
                     StampResult &result)
{
    Refusal refusal;
    const auto provider = Credentials::open(settings.value("provider_cer"), settings.value("provider_key"),
                                            settings.value("provider_key_password"),
                                            "del proveedor de certificación", refusal);
    if (!provider) {
        refusal.code = "PAC";
        refusal.explanation = "El proveedor de certificación de pruebas no está configurado: " + refusal.explanation;
        return refusal;
    }
    const std::string rfc = settings.value("provider_rfc");
    if (rfc.empty())
        return {"PAC", "El proveedor de certificación de pruebas no está configurado: falta su RFC (provider_rfc)."};

    Attributes<timbre::Count> stamp;
    stamp[timbre::Version] = "1.1";
    stamp[timbre::UUID] = uuid;
    stamp[timbre::FechaTimbrado] = localDateTime();
    stamp[timbre::RfcProvCertif] = rfc;
    stamp[timbre::SelloCFD] = d.comprobante[comprobante::Sello];
    stamp[timbre::NoCertificadoSAT] = provider->number();
    result.originalString = stampOriginalString(stamp);
    stamp[timbre::SelloSAT] = provider->sign(result.originalString);
    if (stamp[timbre::SelloSAT].empty())
        return {"PAC", "El proveedor de certificación no pudo firmar el timbre."};

    d.stamp = stamp;
    d.stamped = true;
    result.stampCount = countStamp(settings.value("stamp_count_file"), log);
    result.providerName = settings.value("provider_name");
    log.line("Timbrado por el proveedor de pruebas " + rfc + ": UUID " + uuid);
    return {};
}

}  // namespace cfdi
