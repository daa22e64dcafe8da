#include "LocalStampProvider.h"

#include "Credentials.h"
#include "EngineFiles.h"
#include "OriginalString.h"

#include <openssl/rand.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace cfdi {

std::string newUuid()
{
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1)
        return {};
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

namespace {

// Why a count file cannot count the next stamp; empty when it can (or when no count is kept).
std::string countProblem(const std::string& path, Counter::State state)
{
    switch (state) {
    case Counter::State::Counted:
        return {};
    case Counter::State::Broken:
        return "El archivo de conteo de timbres " + path +
               " está dañado: no contiene un número entero de timbres. "
               "Corríjalo, o bórrelo para empezar la cuenta en cero.";
    case Counter::State::Full:
        return "El conteo de timbres del archivo " + path + " llegó al máximo que se puede llevar.";
    case Counter::State::Unwritable:
        return "No se pudo escribir el archivo de conteo de timbres " + path + ".";
    }
    return {};
}

// Adds one stamp to the count file; gives the new count, or empty when no count is kept. The
// stamp exists already: a count that cannot be kept is only recorded in the log.
std::string countStamp(const std::string& path, CounterFile* file, EngineLog& log)
{
    if (!file) {
        log.line("Aviso: la instalación no indica el archivo de conteo de timbres (stamp_count_file).");
        return {};
    }
    const Counter counter = file->increment();
    if (!counter.ok()) {
        log.line("Aviso: " + countProblem(path, counter.state) + " El timbre no quedó contado.");
        return {};
    }
    return std::to_string(counter.value);
}

}  // namespace

LocalStampProvider::LocalStampProvider(std::shared_ptr<const EngineSettings> settings)
    : m_settings(std::move(settings)), m_countPath(m_settings->value("stamp_count_file"))
{
    m_ready.start([this] {
        m_pair = Credentials::open(m_settings->value("provider_cer"), m_settings->value("provider_key"),
                                   m_settings->value("provider_key_password"), "del proveedor de certificación",
                                   m_pairRefusal);
        if (m_pair && !m_countPath.empty())
            m_count.emplace(m_countPath);
    });
}

Refusal LocalStampProvider::stamp(Document& d, const std::string& uuid, EngineLog& log, StampResult& result)
{
    m_ready.await();
    if (!m_pair) {
        Refusal refusal = m_pairRefusal;
        refusal.code = "PAC";
        refusal.explanation = "El proveedor de certificación de pruebas no está configurado: " + refusal.explanation;
        return refusal;
    }
    const EngineSettings& settings = *m_settings;
    const std::string rfc = settings.value("provider_rfc");
    if (rfc.empty())
        return {"PAC", "El proveedor de certificación de pruebas no está configurado: falta su RFC (provider_rfc)."};

    // The count is looked at before the stamp is made, so that a broken count costs no stamp; the
    // file stays open until the stamp is counted.
    if (m_count) {
        if (const std::string problem = countProblem(m_countPath, m_count->counter().state); !problem.empty())
            return {"TIMBRES", problem + " El documento no se timbró."};
    }

    Attributes<timbre::Count> stamp;
    stamp[timbre::Version] = "1.1";
    stamp[timbre::UUID] = uuid;
    stamp[timbre::FechaTimbrado] = localDateTime();
    stamp[timbre::RfcProvCertif] = rfc;
    stamp[timbre::SelloCFD] = d.comprobante[comprobante::Sello];
    stamp[timbre::NoCertificadoSAT] = m_pair->number();
    result.originalString = stampOriginalString(stamp);
    stamp[timbre::SelloSAT] = m_pair->sign(result.originalString);
    if (stamp[timbre::SelloSAT].empty())
        return {"PAC", "El proveedor de certificación no pudo firmar el timbre."};

    d.stamp = stamp;
    d.stamped = true;
    result.stampCount = countStamp(m_countPath, m_count ? &*m_count : nullptr, log);
    result.providerName = settings.value("provider_name");
    log.line("Timbrado por el proveedor de pruebas " + rfc + ": UUID " + uuid);
    return {};
}

}  // namespace cfdi
