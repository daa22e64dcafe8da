#include "DocumentProcessor.h"

#include "Amount.h"
#include "CfdiXml.h"
#include "Credentials.h"
#include "EngineFiles.h"
#include "EngineLog.h"
#include "EngineSettings.h"
#include "LocalStampProvider.h"
#include "OriginalString.h"
#include "ProviderChecks.h"
#include "QrImage.h"

namespace cfdi {

namespace {

// Totals of the local taxes that the caller did not give are the sums of their entries.
void completeLocalTaxes(Document &d)
{
    if (!d.hasLocalTaxes)
        return;
    d.localTaxes[localTaxes::Version] = "1.0";
    const auto fill = [](std::string &total, const std::vector<Attributes<localTax::Count>> &items) {
        if (!total.empty())
            return;
        std::int64_t sum = 0;
        for (const auto &t : items)
            if (const auto a = parseAmount(t[localTax::Importe]))
                sum += a->micros;
        total = formatMicros(sum, 2);
    };
    fill(d.localTaxes[localTaxes::TotaldeRetenciones], d.localWithheld);
    fill(d.localTaxes[localTaxes::TotaldeTraslados], d.localTransferred);
}

void clearSeal(Document &d)
{
    d.comprobante[comprobante::NoCertificado].clear();
    d.comprobante[comprobante::Certificado].clear();
    d.comprobante[comprobante::Sello].clear();
    d.stamped = false;
    d.stamp = {};
}

Refusal accountRefusal(const ProcessRequest &request, const EngineSettings &settings)
{
    if (request.accountUser.empty())
        return {"CUENTA", "No se indicó la cuenta de timbrado (usuario)."};
    const std::string testUser = settings.value("stamp_test_user");
    if (!testUser.empty() && request.accountUser == testUser) {
        if (request.accountPassword != settings.value("stamp_test_password"))
            return {"CUENTA", "La contraseña de la cuenta de timbrado de pruebas no es correcta."};
        return {};
    }
    return {"PAC", "La cuenta de timbrado indicada requiere un proveedor de certificación remoto, que no se puede "
                   "alcanzar desde este equipo. El documento quedó sellado pero no timbrado, y no se escribió el XML."};
}

Refusal run(Document &d, const ProcessRequest &request, EngineLog &log, std::map<int, std::string> &values)
{
    if (d.stamped)
        return {"307", "El CFDI contiene un timbre previo: este documento ya fue timbrado."};
    if (request.xmlPath.empty())
        return {"ARCHIVO", "No se indicó la ruta del XML timbrado."};
    const std::shared_ptr<const EngineSettings> loaded = EngineSettings::load();
    const EngineSettings &settings = *loaded;
    completeLocalTaxes(d);
    const auto &c = d.comprobante;
    log.line("Comprobante tipo " + c[comprobante::TipoDeComprobante] + ", serie " + c[comprobante::Serie] + ", folio " +
             c[comprobante::Folio] + ", fecha " + c[comprobante::Fecha] + ", total " + c[comprobante::Total] + " " +
             c[comprobante::Moneda] + ", " + std::to_string(d.concepts.size()) + " concepto(s).");

    if (Refusal r = checkDocument(d, localMomentNow()); r.refused())
        return r;
    log.line("Validación del comprobante: correcta.");

    Refusal refusal;
    log.line("Certificado: " + request.cerPath);
    log.line("Llave privada: " + request.keyPath);
    const auto issuer = Credentials::open(request.cerPath, request.keyPath, request.keyPassword, "del emisor", refusal);
    if (!issuer)
        return refusal;
    const std::string &fecha = d.comprobante[comprobante::Fecha];
    if (!issuer->validAt(fecha))
        return {"305", "La fecha de emisión (" + fecha + ") no está dentro de la vigencia del certificado " +
                           issuer->number() + " del emisor (" + issuer->validityText() + ")."};
    log.line("Certificado del emisor " + issuer->number() + ", vigente " + issuer->validityText() + ".");
    if (issuer->rfc() != d.issuer[emisor::Rfc])
        return {"303", "El RFC del emisor (" + d.issuer[emisor::Rfc] + ") no es el RFC del certificado de sello " +
                           issuer->number() + " (" + (issuer->rfc().empty() ? std::string("no indica ninguno")
                                                                            : issuer->rfc()) + ")."};

    d.comprobante[comprobante::NoCertificado] = issuer->number();
    d.comprobante[comprobante::Certificado] = issuer->certificateBase64();
    const std::string originalString = documentOriginalString(d);
    d.comprobante[comprobante::Sello] = issuer->sign(originalString);
    if (d.comprobante[comprobante::Sello].empty())
        return {"302", "No se pudo generar el sello del comprobante con la llave privada del emisor."};
    log.line("Comprobante sellado.");

    if (Refusal r = accountRefusal(request, settings); r.refused())
        return r;
    const std::string uuid = newUuid();
    if (uuid.empty())
        return {"PAC", "No se pudo generar el UUID del timbre."};

    StampResult stamp;
    if (Refusal r = stampLocally(d, uuid, settings, log, stamp); r.refused())
        return r;

    std::string error;
    if (!writeFileReplacing(request.xmlPath, documentXml(d), &error))
        return {"ARCHIVO", "El documento fue timbrado (UUID " + uuid + ") pero " + error + "."};
    log.line("XML timbrado escrito: " + request.xmlPath);

    const std::string qrBase = settings.value("sat_qr_url");
    if (qrBase.empty()) {
        log.line("Aviso: la instalación no indica la dirección de verificación (sat_qr_url); no se generó el QR.");
    } else {
        const std::string png = qrPng(verificationAddress(qrBase, uuid, d.issuer[emisor::Rfc], d.receiver[receptor::Rfc],
                                                          d.comprobante[comprobante::Total],
                                                          d.comprobante[comprobante::Sello]));
        if (png.empty() || !writeFileDirectly(request.xmlPath + ".png", png))
            log.line("Aviso: no se pudo escribir la imagen QR " + request.xmlPath + ".png");
        else
            log.line("Imagen QR escrita: " + request.xmlPath + ".png");
    }

    values[VIRTUALXML_VALUE_CERTIFICATE_NUMBER] = issuer->number();
    values[VIRTUALXML_VALUE_SEAL] = d.comprobante[comprobante::Sello];
    values[VIRTUALXML_VALUE_ORIGINAL_STRING] = originalString;
    values[VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER] = d.stamp[timbre::NoCertificadoSAT];
    values[VIRTUALXML_VALUE_SAT_SEAL] = d.stamp[timbre::SelloSAT];
    values[VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING] = stamp.originalString;
    values[VIRTUALXML_VALUE_UUID] = d.stamp[timbre::UUID];
    values[VIRTUALXML_VALUE_STAMP_DATE] = d.stamp[timbre::FechaTimbrado];
    values[VIRTUALXML_VALUE_STAMP_COUNT] = stamp.stampCount;
    values[VIRTUALXML_VALUE_PROVIDER_NAME] = stamp.providerName;
    values[VIRTUALXML_VALUE_PROVIDER_RFC] = d.stamp[timbre::RfcProvCertif];
    return {};
}

}  // namespace

bool processDocument(Document &d, const ProcessRequest &request, std::map<int, std::string> &values)
{
    values.clear();
    EngineLog log;
    log.line("Inicia el proceso del documento.");
    const bool wasStamped = d.stamped;
    const Refusal refusal = run(d, request, log, values);
    if (refusal.refused()) {
        values.clear();
        if (!wasStamped)
            clearSeal(d);
        values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_ERROR " " + refusal.code;
        values[VIRTUALXML_VALUE_ERROR] = refusal.code + ": " + refusal.explanation;
        log.line("Error " + values[VIRTUALXML_VALUE_ERROR]);
        log.line("El documento no se timbró; no se escribió el XML.");
    } else {
        values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_OK;
        log.line("Proceso terminado: " + std::string(VIRTUALXML_STATUS_OK));
    }
    log.writeTo(request.logPath);
    return !refusal.refused();
}

}  // namespace cfdi
