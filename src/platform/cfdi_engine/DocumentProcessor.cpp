#include "DocumentProcessor.h"

#include "CfdiXml.h"
#include "CheckNumbers.h"
#include "Credentials.h"
#include "EngineFiles.h"
#include "EngineLog.h"
#include "EngineSettings.h"
#include "LocalStampProvider.h"
#include "OriginalString.h"
#include "ProviderChecks.h"
#include "QrImage.h"
#include "RunFiles.h"

namespace cfdi {

namespace {

void clearSeal(Document& d)
{
    d.comprobante[comprobante::NoCertificado].clear();
    d.comprobante[comprobante::Certificado].clear();
    d.comprobante[comprobante::Sello].clear();
    d.stamped = false;
    d.stamp = {};
}

Refusal accountRefusal(const ProcessRequest& request, const EngineSettings& settings)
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

// The UUID of the stamped document that contents hold; empty when they hold none.
std::string stampedUuidIn(const std::string& contents)
{
    const auto stamp = contents.find("TimbreFiscalDigital");
    if (stamp == std::string::npos)
        return {};
    const auto uuid = contents.find("UUID=\"", stamp);
    const auto end = uuid == std::string::npos ? uuid : contents.find('"', uuid + 6);
    return end == std::string::npos ? std::string("(sin UUID legible)") : contents.substr(uuid + 6, end - uuid - 6);
}

// A stamped XML at the target is never replaced; what is there and holds no stamp may be.
Refusal targetRefusal(const std::string& xmlPath, bool& targetExists)
{
    targetExists = pathExists(xmlPath);
    if (!targetExists)
        return {};
    std::string contents;
    if (!readFile(xmlPath, contents))
        return {"XML_EXISTENTE", "Ya existe " + xmlPath +
                                     " y no se pudo leer; no se reemplaza. El documento no se "
                                     "timbró."};
    const std::string uuid = stampedUuidIn(contents);
    if (uuid.empty())
        return {};
    return {"XML_EXISTENTE", "Ya existe el XML timbrado " + xmlPath + " (UUID " + uuid +
                                 "); un XML timbrado "
                                 "nunca se reemplaza. El documento no se timbró."};
}

// StampedNotWritten is kept apart from Refused because the stamp already exists: its values must
// reach the caller and the document must not be stamped again.
enum class Outcome { Refused, Stamped, StampedNotWritten };

Outcome run(Document& d, const ProcessRequest& request, EngineLog& log, RunFiles& files,
            std::map<int, std::string>& values, Refusal& refusal)
{
    const auto refuse = [&](Refusal r) {
        refusal = std::move(r);
        return Outcome::Refused;
    };
    if (d.stamped)
        return refuse({"307", "El CFDI contiene un timbre previo: este documento ya fue timbrado."});
    if (request.xmlPath.empty())
        return refuse({"ARCHIVO", "No se indicó la ruta del XML timbrado."});
    bool targetExists = false;
    if (Refusal r = targetRefusal(request.xmlPath, targetExists); r.refused())
        return refuse(std::move(r));
    files.start(targetExists);
    const std::shared_ptr<const EngineSettings> loaded = EngineSettings::load();
    const EngineSettings& settings = *loaded;
    LocalStampProvider provider(loaded);
    completeLocalTaxes(d);
    const auto& c = d.comprobante;
    log.line("Comprobante tipo " + c[comprobante::TipoDeComprobante] + ", serie " + c[comprobante::Serie] + ", folio " +
             c[comprobante::Folio] + ", fecha " + c[comprobante::Fecha] + ", total " + c[comprobante::Total] + " " +
             c[comprobante::Moneda] + ", " + std::to_string(d.concepts.size()) + " concepto(s).");

    if (Refusal r = checkDocument(d, localMomentNow()); r.refused())
        return refuse(std::move(r));
    log.line("Validación del comprobante: correcta.");

    log.line("Certificado: " + request.cerPath);
    log.line("Llave privada: " + request.keyPath);
    const auto issuer = Credentials::open(request.cerPath, request.keyPath, request.keyPassword, "del emisor", refusal);
    if (!issuer)
        return Outcome::Refused;
    const std::string& fecha = d.comprobante[comprobante::Fecha];
    if (!issuer->validAt(fecha))
        return refuse({"305", "La fecha de emisión (" + fecha + ") no está dentro de la vigencia del certificado " +
                                  issuer->number() + " del emisor (" + issuer->validityText() + ")."});
    log.line("Certificado del emisor " + issuer->number() + ", vigente " + issuer->validityText() + ".");
    if (issuer->rfc() != d.issuer[emisor::Rfc])
        return refuse({"303", "El RFC del emisor (" + d.issuer[emisor::Rfc] +
                                  ") no es el RFC del certificado de sello " + issuer->number() + " (" +
                                  (issuer->rfc().empty() ? std::string("no indica ninguno") : issuer->rfc()) + ")."});

    d.comprobante[comprobante::NoCertificado] = issuer->number();
    d.comprobante[comprobante::Certificado] = issuer->certificateBase64();
    std::string originalString = documentOriginalString(d);
    d.comprobante[comprobante::Sello] = issuer->sign(originalString);
    if (d.comprobante[comprobante::Sello].empty())
        return refuse({"302", "No se pudo generar el sello del comprobante con la llave privada del emisor."});
    log.line("Comprobante sellado.");

    if (Refusal r = accountRefusal(request, settings); r.refused())
        return refuse(std::move(r));
    const std::string uuid = newUuid();
    if (uuid.empty())
        return refuse({"PAC", "No se pudo generar el UUID del timbre."});
    // The image shows the seal, not the stamp: it is drawn while the stamp is signed.
    const std::string qrBase = settings.value("sat_qr_url");
    if (!qrBase.empty())
        files.startQrImage(verificationAddress(qrBase, uuid, d.issuer[emisor::Rfc], d.receiver[receptor::Rfc],
                                               d.comprobante[comprobante::Total], d.comprobante[comprobante::Sello]));

    StampResult stamp;
    if (Refusal r = provider.stamp(d, uuid, log, stamp); r.refused())
        return refuse(std::move(r));

    // From here on the stamp exists: whatever happens to the files, its values are handed out.
    const std::string& xml = values[VIRTUALXML_VALUE_STAMPED_XML] = documentXml(d);
    values[VIRTUALXML_VALUE_CERTIFICATE_NUMBER] = issuer->number();
    values[VIRTUALXML_VALUE_SEAL] = d.comprobante[comprobante::Sello];
    values[VIRTUALXML_VALUE_ORIGINAL_STRING] = std::move(originalString);
    values[VIRTUALXML_VALUE_SAT_CERTIFICATE_NUMBER] = d.stamp[timbre::NoCertificadoSAT];
    values[VIRTUALXML_VALUE_SAT_SEAL] = d.stamp[timbre::SelloSAT];
    values[VIRTUALXML_VALUE_STAMP_ORIGINAL_STRING] = stamp.originalString;
    values[VIRTUALXML_VALUE_UUID] = d.stamp[timbre::UUID];
    values[VIRTUALXML_VALUE_STAMP_DATE] = d.stamp[timbre::FechaTimbrado];
    values[VIRTUALXML_VALUE_STAMP_COUNT] = stamp.stampCount;
    values[VIRTUALXML_VALUE_PROVIDER_NAME] = stamp.providerName;
    values[VIRTUALXML_VALUE_PROVIDER_RFC] = d.stamp[timbre::RfcProvCertif];

    // A target that did not exist before is not replaced if one appears meanwhile.
    const Existing existing = targetExists ? Existing::Replace : Existing::Keep;
    std::string error;
    const bool written = files.writeXml(xml, existing, error);
    if (written)
        log.line("XML timbrado escrito: " + request.xmlPath);

    if (qrBase.empty()) {
        log.line("Aviso: la instalación no indica la dirección de verificación (sat_qr_url); no se generó el QR.");
    } else {
        const std::string qrPath = files.qrPath();
        log.line(files.finishQrImage(written) ? "Imagen QR escrita: " + qrPath
                                              : "Aviso: no se pudo escribir la imagen QR " + qrPath);
    }
    if (written)
        return Outcome::Stamped;
    refusal = {"ARCHIVO", "El documento fue timbrado (UUID " + uuid + ") pero " + error +
                              ". El XML timbrado se entrega con los datos del timbre y debe escribirse de nuevo; "
                              "el documento no debe timbrarse otra vez."};
    return Outcome::StampedNotWritten;
}

}  // namespace

void completeLocalTaxes(Document& d)
{
    if (!d.hasLocalTaxes)
        return;
    d.localTaxes[localTaxes::Version] = "1.0";
    const auto fill = [](std::string& total, const std::vector<Attributes<localTax::Count>>& items) {
        if (!total.empty())
            return;
        Wide sum = 0;  // exact: no count of amounts can reach its limit
        for (const auto& t : items)
            sum += number(t[localTax::Importe]).micros;
        total = formatWide(sum, 2);
    };
    fill(d.localTaxes[localTaxes::TotaldeRetenciones], d.localWithheld);
    fill(d.localTaxes[localTaxes::TotaldeTraslados], d.localTransferred);
}

int processDocument(Document& d, const ProcessRequest& request, std::map<int, std::string>& values)
{
    values.clear();
    EngineLog log;
    log.line("Inicia el proceso del documento.");
    const bool wasStamped = d.stamped;
    Refusal refusal;
    RunFiles files(request.xmlPath, request.logPath);
    const Outcome outcome = run(d, request, log, files, values, refusal);
    switch (outcome) {
    case Outcome::Stamped:
        values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_OK;
        log.line("Proceso terminado: " + std::string(VIRTUALXML_STATUS_OK));
        break;
    case Outcome::StampedNotWritten:
        values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN;
        values[VIRTUALXML_VALUE_ERROR] = refusal.code + ": " + refusal.explanation;
        log.line("Error " + values[VIRTUALXML_VALUE_ERROR]);
        log.line("Proceso terminado: " + std::string(VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN));
        break;
    case Outcome::Refused:
        files.dropQrImage();
        values.clear();
        if (!wasStamped)
            clearSeal(d);
        values[VIRTUALXML_VALUE_STATUS] = VIRTUALXML_STATUS_ERROR " " + refusal.code;
        values[VIRTUALXML_VALUE_ERROR] = refusal.code + ": " + refusal.explanation;
        log.line("Error " + values[VIRTUALXML_VALUE_ERROR]);
        log.line("El documento no se timbró; no se escribió el XML.");
        break;
    }
    files.writeLog(log.text());
    return outcome == Outcome::Stamped             ? VIRTUALXML_STAMPED
           : outcome == Outcome::StampedNotWritten ? VIRTUALXML_STAMPED_NOT_WRITTEN
                                                   : VIRTUALXML_NOT_STAMPED;
}

}  // namespace cfdi
