// bench_engine: documents per second that the engine builds, seals and stamps (XML and QR image
// written) with 1, 10, 100, 1000 and 5000 lines; beside it, in the same run, the cost of the two
// RSA-2048 signatures a document needs (its seal and the stamp's), the ratio of the two, the time
// of everything but the signatures, the time of the engine's own original string, and the time of
// the checks a provider would make (schema facets and rules) beside that of writing the XML text.
// Then, for each size, a pipeline of public libraries (the peer) on the document the engine wrote:
// libxslt applying the tax authority's published original-string transform, compiled once, then
// one RSA-2048 SHA-256 signature of its result; its original string must equal the engine's.
// Every document keeps its own files (XML, QR image, log) in its run's folder while the bench
// runs, as a user's documents stay; the folder goes only when the program ends. The engine makes
// its files and image on a background thread while it signs, so "qr" and "files", timed alone on
// one thread, are what they would cost without it, not parts of "other".
#include "platform/cfdi_engine/CfdiDocument.h"
#include "platform/cfdi_engine/CfdiXml.h"
#include "platform/cfdi_engine/EngineFiles.h"
#include "platform/cfdi_engine/OriginalString.h"
#include "platform/cfdi_engine/ProviderChecks.h"
#include "platform/cfdi_engine/QrImage.h"
#include "platform/cfdi_engine/VirtualXML.h"
#include "support/TestCertificates.h"

#include "OriginalStringTransform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order stays as it was. With an even count it takes the upper
// of the two middle values: for 400 rounds that is index 200. An empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Works in whole cents to keep binary rounding out of the amounts: 12345 gives "123.45" and 143200
// gives "1432.00". It expects zero or more, since a negative remainder would print a sign of its
// own.
std::string amount(long long cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", cents / 100, cents % 100);
    return text;
}

// Fills a document of n lines of 123.45 + IVA through the C interface.
void fill(int h, int lines, const std::string& date)
{
    const long long line = 12345, iva = 1975;  // 16 % of 123.45, rounded
    const std::string sub = amount(line * lines), tax = amount(iva * lines), total = amount((line + iva) * lines);
    VirtualXML_SetVirtualPACInfo(h, "PRUEBAS", "Timbre$Prueba");
    VirtualXML_SetComprobanteInfo_cfdi33(h, "B", "1", date.c_str(), "03", "", sub.c_str(), "0.00", "MXN", "1",
                                         total.c_str(), "I", "PUE", "06300", "");
    VirtualXML_SetEmisorInfo_cfdi33(h, "EKU9003173C9", "ESCUELA KEMPER URGATE SA DE CV", "601");
    VirtualXML_SetReceptorInfo_cfdi33(h, "XAXX010101000", "PUBLICO EN GENERAL", "", "", "G03");
    for (int i = 0; i < lines; ++i) {
        const std::string code = "ART-" + std::to_string(i);
        VirtualXML_AddConcepto_cfdi33(h, "50202306", code.c_str(), "1.00", "H87", "Pieza",
                                      "Artículo de prueba con descripción & detalle", "123.45", "123.45", "0.00");
        VirtualXML_AddConceptoTraslado_cfdi33(h, "123.45", "002", "Tasa", "0.160000", "19.75");
    }
    VirtualXML_SetImpuestosInfo_cfdi33(h, tax.c_str(), nullptr);
    VirtualXML_AddTraslado_cfdi33(h, "002", "Tasa", "0.160000", tax.c_str());
}

// The same document in memory, for timing the original string alone.
cfdi::Document memoryDocument(int lines, const std::string& date)
{
    cfdi::Document d;
    auto& c = d.comprobante;
    c[cfdi::comprobante::Version] = "3.3";
    c[cfdi::comprobante::Fecha] = date;
    c[cfdi::comprobante::NoCertificado] = "30001000000500000001";
    c[cfdi::comprobante::SubTotal] = amount(12345LL * lines);
    c[cfdi::comprobante::Descuento] = "0.00";
    c[cfdi::comprobante::Moneda] = "MXN";
    c[cfdi::comprobante::Total] = amount(14320LL * lines);
    c[cfdi::comprobante::TipoDeComprobante] = "I";
    c[cfdi::comprobante::LugarExpedicion] = "06300";
    d.hasIssuer = d.hasReceiver = d.hasTaxes = true;
    d.issuer[cfdi::emisor::Rfc] = "EKU9003173C9";
    d.issuer[cfdi::emisor::RegimenFiscal] = "601";
    d.receiver[cfdi::receptor::Rfc] = "XAXX010101000";
    d.receiver[cfdi::receptor::UsoCFDI] = "G03";
    for (int i = 0; i < lines; ++i) {
        cfdi::Concepto k;
        k.attributes.values = {"50202306", "ART-" + std::to_string(i),
                               "1.00",     "H87",
                               "Pieza",    "Artículo de prueba con descripción & detalle",
                               "123.45",   "123.45",
                               "0.00"};
        k.transfers.push_back({{"123.45", "002", "Tasa", "0.160000", "19.75"}});
        d.concepts.push_back(std::move(k));
    }
    d.totalTransferred = amount(1975LL * lines);
    d.transfers.push_back({{"002", "Tasa", "0.160000", d.totalTransferred}});
    return d;
}

EVP_PKEY* openKey(const TestCertificates::CertificateFiles& pair)
{
    QFile f(pair.keyPath);
    f.open(QIODevice::ReadOnly);
    const QByteArray der = f.readAll();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509_SIG* sig = d2i_X509_SIG(nullptr, &p, der.size());
    const QByteArray pass = pair.password.toUtf8();
    PKCS8_PRIV_KEY_INFO* info = sig ? PKCS8_decrypt(sig, pass.constData(), pass.size()) : nullptr;
    EVP_PKEY* key = info ? EVP_PKCS82PKEY(info) : nullptr;
    PKCS8_PRIV_KEY_INFO_free(info);
    X509_SIG_free(sig);
    return key;
}

// A signing context set up once, copied for each signature: the cheapest way to make an
// RSA-SHA256 signature with OpenSSL, so that the ratio never flatters the engine.
class Signer {
public:
    explicit Signer(EVP_PKEY* key) : m_template(EVP_MD_CTX_new())
    {
        EVP_DigestSignInit(m_template, nullptr, EVP_sha256(), nullptr, key);
    }
    ~Signer() { EVP_MD_CTX_free(m_template); }
    Signer(const Signer&) = delete;
    Signer& operator=(const Signer&) = delete;

    std::size_t sign(const std::string& data) const
    {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        unsigned char signature[512];
        std::size_t length = sizeof signature;
        EVP_MD_CTX_copy_ex(ctx, m_template);
        EVP_DigestSignUpdate(ctx, data.data(), data.size());
        EVP_DigestSignFinal(ctx, signature, &length);
        EVP_MD_CTX_free(ctx);
        return length;
    }

private:
    EVP_MD_CTX* m_template;
};

// What the peer made of one size's document, for the table after the engine's.
struct PeerRow {
    int lines = 0;
    double peer = 0, engine = 0, signature = 0, transform = 0;
    bool same = false;
};

// The libraries' messages on one line.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Prints where two original strings part, with some text of each around the place.
void printDifference(int lines, const std::string& engine, const std::string& peer)
{
    const std::size_t at =
        std::mismatch(engine.begin(), engine.begin() + std::min(engine.size(), peer.size()), peer.begin()).first -
        engine.begin();
    const std::size_t from = at > 40 ? at - 40 : 0;
    std::printf("peer: THE ORIGINAL STRINGS DIFFER at %d lines (engine %zu bytes, transform %zu), from byte %zu:\n"
                "  engine:    ...%s...\n  transform: ...%s...\n",
                lines, engine.size(), peer.size(), at, engine.substr(from, 120).c_str(), peer.substr(from, 120).c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto issuer = TestCertificates::MakeIssuer(dir.filePath(QStringLiteral("emisor")));
    const auto provider = TestCertificates::MakeProvider(dir.filePath(QStringLiteral("proveedor")));
    QFile settings(dir.filePath(QStringLiteral("settings.ini")));
    if (!issuer.isValid() || !provider.isValid() || !settings.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_engine: could not prepare certificates\n");
        return 1;
    }
    settings.write(TestCertificates::StampingSettings(provider, dir.filePath(QStringLiteral("timbres.txt")),
                                                      QStringLiteral("PRUEBAS"), QStringLiteral("Timbre$Prueba"))
                       .toUtf8());
    settings.close();
    qputenv("TALMIRA_SETTINGS", settings.fileName().toUtf8());
    const std::string date =
        QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    const std::string cer = issuer.cerPath.toStdString(), key = issuer.keyPath.toStdString(),
                      password = issuer.password.toStdString();
    EVP_PKEY *issuerKey = openKey(issuer), *providerKey = openKey(provider);
    if (!issuerKey || !providerKey) {
        std::fprintf(stderr, "bench_engine: could not open the keys\n");
        return 1;
    }

    // The peer's stylesheet, compiled once for the whole run; the peer is skipped without it.
    const std::string stylesheet = TALMIRA_SHARED_DIR "/sat/xml/3/cadenaoriginal_3_3/cadenaoriginal_3_3.xslt";
    std::optional<OriginalStringTransform> peer;
    std::string peerSkipped;
    if (!QFileInfo::exists(QString::fromStdString(stylesheet)))
        peerSkipped = "the tax authority's transform is not in " + stylesheet;
    else if (peer.emplace(stylesheet); !peer->isValid())
        peerSkipped = "libxslt could not compile " + stylesheet + ": " + oneLine(peer->messages());
    std::vector<PeerRow> peerRows;

    std::printf("%6s %9s %9s %9s %7s %10s %11s %10s %12s %11s %8s %9s %10s %8s\n", "lines", "docs/s", "ms/doc",
                "2 sig ms", "ratio", "other ms", "other us/ln", "cadena ms", "best ratio", "best other", "qr ms",
                "files ms", "checks ms", "xml ms");
    // Line counts to measure: the arguments, else 1, 10, 100 and 1000.
    std::vector<int> lineCounts;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0)
            lineCounts.push_back(n);
    if (lineCounts.empty())
        lineCounts = {1, 10, 100, 1000, 5000};
    const Signer issuerSigner(issuerKey), providerSigner(providerKey);
    for (std::size_t run = 0; run < lineCounts.size(); ++run) {
        const int lines = lineCounts[run];
        const int rounds = lines >= 1000 ? 40 : lines >= 100 ? 200 : 400;
        constexpr int kWarmUp = 5;  // opens and caches the keys, warms the caches
        // Each document writes files of its own, as in real use.
        const QString folder = dir.filePath(QStringLiteral("docs%1_%2").arg(lines).arg(run));
        const cfdi::Document memory = memoryDocument(lines, date);
        const std::string original = cfdi::documentOriginalString(memory);
        const std::string stampString = "||1.1|6F1D3E2A-0B5C-4D6E-8F70-A1B2C3D4E5F6|" + date + "|SPR190613I52|" +
                                        std::string(344, 'A') + "|30001000000500000099||";
        // A document and its two signatures alone are timed in turn, round after round, so that a
        // change of the machine's speed touches both alike; medians keep the figures steady on a
        // machine that other work shares.
        std::vector<double> documents, signatures, cadenas;
        std::size_t sink = 0;
        // The first document made is the one the peer reads, with the engine's original string of it.
        const std::string peerDocument = QDir(folder).filePath(QStringLiteral("B0.xml")).toStdString();
        std::string engineOriginal;
        for (int r = -kWarmUp; r < rounds; ++r) {
            const std::string stem = QDir(folder).filePath(QStringLiteral("B%1").arg(r + kWarmUp)).toStdString();
            const std::string xml = stem + ".xml", log = stem + ".log";
            auto start = Clock::now();
            const int h = VirtualXML_New("3.3");
            fill(h, lines, date);
            VirtualXML_SetLogFile(h, log.c_str());
            const int stamped = VirtualXML_ProcesaDocumento(h, cer.c_str(), key.c_str(), password.c_str(), xml.c_str());
            if (stamped != 1) {
                std::fprintf(stderr, "bench_engine: %s\n", VirtualXML_GetValue(h, VIRTUALXML_VALUE_ERROR));
                return 1;
            }
            if (r == -kWarmUp)
                engineOriginal = VirtualXML_GetValue(h, VIRTUALXML_VALUE_ORIGINAL_STRING);
            VirtualXML_Free(h);
            const double document = secondsSince(start);
            start = Clock::now();
            sink += issuerSigner.sign(original) + providerSigner.sign(stampString);
            const double pair = secondsSince(start);
            if (r >= 0) {
                documents.push_back(document);
                signatures.push_back(pair);
            }
        }
        // Parts of "other", timed alone: the original string, the QR image, and writing the XML
        // and the image.
        const std::string address = cfdi::verificationAddress(
            "https://verificacfdi.facturaelectronica.sat.gob.mx/default.aspx", "6F1D3E2A-0B5C-4D6E-8F70-A1B2C3D4E5F6",
            "EKU9003173C9", "XAXX010101000", memory.comprobante[cfdi::comprobante::Total], std::string(344, 'A'));
        const std::string xmlText = cfdi::documentXml(memory);
        const std::string moment = cfdi::localMomentNow();
        {
            cfdi::Document copy = memory;
            if (const cfdi::Refusal r = cfdi::checkDocument(copy, moment); r.refused()) {
                std::fprintf(stderr, "bench_engine: the checks refuse the document: %s\n", r.explanation.c_str());
                return 1;
            }
        }
        std::vector<double> qrs, files, checks, xmls;
        for (int r = 0; r < rounds; ++r) {
            cfdi::Document copy = memory;
            auto started = Clock::now();
            sink += cfdi::checkDocument(copy, moment).refused() ? 1 : 0;
            checks.push_back(secondsSince(started));
            started = Clock::now();
            sink += cfdi::documentXml(memory).size();
            xmls.push_back(secondsSince(started));
            auto start = Clock::now();
            sink += cfdi::documentOriginalString(memory).size();
            cadenas.push_back(secondsSince(start));
            start = Clock::now();
            const std::string png = cfdi::qrPng(address);
            qrs.push_back(secondsSince(start));
            const std::string stem = QDir(folder).filePath(QStringLiteral("F%1").arg(r)).toStdString();
            start = Clock::now();
            cfdi::writeFileReplacing(stem + ".xml", xmlText);
            cfdi::writeFileDirectly(stem + ".xml.png", png);
            files.push_back(secondsSince(start));
        }
        const double perDocument = median(documents), pair = median(signatures), other = perDocument - pair;
        const double bestDocument = *std::min_element(documents.begin(), documents.end()),
                     bestPair = *std::min_element(signatures.begin(), signatures.end());
        const double best = bestDocument / bestPair;
        std::printf("%6d %9.1f %9.3f %9.3f %7.2f %10.3f %11.2f %10.4f %12.2f %11.3f %8.3f %9.3f %10.4f %8.4f\n", lines,
                    1.0 / perDocument, perDocument * 1e3, pair * 1e3, perDocument / pair, other * 1e3,
                    other * 1e6 / lines, median(cadenas) * 1e3 + (sink == 0 ? 1 : 0), best,
                    (bestDocument - bestPair) * 1e3, median(qrs) * 1e3, median(files) * 1e3, median(checks) * 1e3,
                    median(xmls) * 1e3);

        // The peer on the engine's document: parsing its text, the transform and the result
        // string, then the seal's signature of that string; the two parts timed in each round.
        if (!peer || !peer->isValid())
            continue;
        QFile written(QString::fromStdString(peerDocument));
        if (!written.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench_engine: could not read %s\n", peerDocument.c_str());
            return 1;
        }
        const QByteArray writtenText = written.readAll();
        const std::string writtenXml(writtenText.constData(), static_cast<std::size_t>(writtenText.size()));
        std::vector<double> peers, peerSignatures, transforms;
        std::optional<std::string> peerOriginal;
        for (int r = -kWarmUp; r < rounds; ++r) {
            const auto start = Clock::now();
            peerOriginal = peer->apply(writtenXml);
            if (!peerOriginal) {
                std::fprintf(stderr, "bench_engine: libxslt could not transform %s: %s\n", peerDocument.c_str(),
                             oneLine(peer->messages()).c_str());
                return 1;
            }
            const auto transformed = Clock::now();
            sink += issuerSigner.sign(*peerOriginal);
            const auto signedAt = Clock::now();
            if (r >= 0) {
                peers.push_back(std::chrono::duration<double>(signedAt - start).count());
                transforms.push_back(std::chrono::duration<double>(transformed - start).count());
                peerSignatures.push_back(std::chrono::duration<double>(signedAt - transformed).count());
            }
        }
        const bool same = *peerOriginal == engineOriginal;
        if (!same)
            printDifference(lines, engineOriginal, *peerOriginal);
        peerRows.push_back({lines, median(peers), perDocument, median(peerSignatures), median(transforms), same});
    }
    std::printf("Medians per document. ratio = a whole document / its two RSA-2048 signatures; other = the "
                "difference (everything but the signatures); cadena = the engine's own original string;\n"
                "best ratio = fastest document / fastest signature pair (steadier on a busy machine), best other = "
                "their difference in ms;\n"
                "qr, files = two parts of other timed alone: the QR image, and writing the XML and the image;\n"
                "checks = the schema facets and the provider's rules before sealing; xml = building the XML text.\n");
    if (!peerSkipped.empty()) {
        std::printf("peer: skipped, %s\n", peerSkipped.c_str());
    } else if (!peerRows.empty()) {
        std::printf("\n%6s %9s %10s %11s %12s %17s %12s\n", "lines", "peer ms", "engine ms", "peer ratio",
                    "peer sig ms", "peer other us/ln", "same cadena");
        for (const PeerRow& row : peerRows)
            std::printf("%6d %9.3f %10.3f %11.2f %12.3f %17.2f %12s\n", row.lines, row.peer * 1e3, row.engine * 1e3,
                        row.peer / row.engine, row.signature * 1e3, row.transform * 1e6 / row.lines,
                        row.same ? "yes" : "NO");
        std::printf("peer = a public-library pipeline on the XML the engine wrote for that size: libxslt applies the "
                    "tax authority's original-string transform (compiled once) to the text, parsed in each round,\n"
                    "and OpenSSL makes one RSA-2048 SHA-256 signature of its result (the seal); engine ms = ms/doc "
                    "above; peer ratio = peer ms / engine ms;\n"
                    "peer sig ms = its signature alone; peer other = the rest (parsing, transform, result string) a "
                    "line; same cadena = the transform's original string equals the engine's.\n");
    }
    EVP_PKEY_free(issuerKey);
    EVP_PKEY_free(providerKey);
    return 0;
}
