// The CFDI engine through its C interface, driven by a stream of calls: any values, in any order,
// on any handle (unknown, released, released twice) never fail; a document is stamped exactly
// when its status is the success text; a refused one leaves no XML; a written XML is well formed,
// valid by the published schema (where the tax authority's resources are) and is the stamped XML
// the engine gives back.
//
// Input: records of one byte (a call, or one of the handle and processing steps after the calls)
// followed by that call's texts, each ending at a zero byte; "@AHORA" stands for an hour ago. File paths (certificate,
// key, XML, log) are never taken from the input: the engine would write wherever they point.
#include "FuzzSupport.h"

#include "platform/cfdi_engine/VirtualXML.h"
#include "support/TestCertificates.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <pugixml.hpp>

#include <array>
#include <functional>
#include <vector>

namespace {

using Texts = std::array<QByteArray, 15>;  // the most texts a call takes

struct Call {
    int arity;
    std::function<void(int handle, const Texts& t)> run;
};

#define T(i) t[i].constData()

const std::vector<Call>& Calls()
{
    static const std::vector<Call> calls = {
        {2, [](int h, const Texts& t) { VirtualXML_SetVirtualPACInfo(h, T(0), T(1)); }},
        {14,
         [](int h, const Texts& t) {
             VirtualXML_SetComprobanteInfo_cfdi33(h, T(0), T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10),
                                                  T(11), T(12), T(13));
         }},
        {1, [](int h, const Texts& t) { VirtualXML_SetCfdiRelacionados_cfdi33(h, T(0)); }},
        {1, [](int h, const Texts& t) { VirtualXML_AddCfdiRelacionado_cfdi33(h, T(0)); }},
        {3, [](int h, const Texts& t) { VirtualXML_SetEmisorInfo_cfdi33(h, T(0), T(1), T(2)); }},
        {5, [](int h, const Texts& t) { VirtualXML_SetReceptorInfo_cfdi33(h, T(0), T(1), T(2), T(3), T(4)); }},
        {9,
         [](int h, const Texts& t) {
             VirtualXML_AddConcepto_cfdi33(h, T(0), T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8));
         }},
        {5, [](int h, const Texts& t) { VirtualXML_AddConceptoTraslado_cfdi33(h, T(0), T(1), T(2), T(3), T(4)); }},
        {5, [](int h, const Texts& t) { VirtualXML_AddConceptoRetencion_cfdi33(h, T(0), T(1), T(2), T(3), T(4)); }},
        {1, [](int h, const Texts& t) { VirtualXML_AddConceptoInformacionAduanera_cfdi33(h, T(0)); }},
        {1, [](int h, const Texts& t) { VirtualXML_AddConceptoCuentaPredial_cfdi33(h, T(0)); }},
        {2, [](int h, const Texts& t) { VirtualXML_SetImpuestosInfo_cfdi33(h, T(0), T(1)); }},
        {4, [](int h, const Texts& t) { VirtualXML_AddTraslado_cfdi33(h, T(0), T(1), T(2), T(3)); }},
        {2, [](int h, const Texts& t) { VirtualXML_AddRetencion_cfdi33(h, T(0), T(1)); }},
        {15,
         [](int h, const Texts& t) {
             VirtualXML_Pagos10SetPago(h, T(0), T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10), T(11),
                                       T(12), T(13), T(14));
         }},
        {10,
         [](int h, const Texts& t) {
             VirtualXML_Pagos10AddPagoDoctoRelacionado(h, T(0), T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9));
         }},
        {2, [](int h, const Texts& t) { VirtualXML_SetImpuestosLocalesInfo(h, T(0), T(1)); }},
        {3, [](int h, const Texts& t) { VirtualXML_AddImpuestoLocalRetenido(h, T(0), T(1), T(2)); }},
        {3, [](int h, const Texts& t) { VirtualXML_AddImpuestoLocalTrasladado(h, T(0), T(1), T(2)); }},
        {3, [](int, const Texts& t) { VirtualXML_CheckValue(T(0), T(1), T(2)); }},
        {1, [](int h, const Texts& t) { VirtualXML_SetAddendaText_cfdi33(h, T(0)); }},
        {1, [](int h, const Texts& t) { VirtualXML_AddComplemento_cfdi33(h, T(0)); }},
        {0, [](int h, const Texts&) { VirtualXML_SetPagos10(h); }},
    };
    return calls;
}

#undef T

struct Environment {
    TestCertificates::CertificateFiles issuer;
    QString xmlPath, logPath;
};

const Environment& Env()
{
    static const Environment env = [] {
        Environment e;
        const QString folder = fuzz::ScratchFolder();
        const auto provider = TestCertificates::MakeProvider(QDir(folder).filePath(QStringLiteral("proveedor")));
        e.issuer = TestCertificates::MakeIssuer(QDir(folder).filePath(QStringLiteral("emisor")));
        CHECK(provider.isValid() && e.issuer.isValid());
        const QString settings = fuzz::WriteScratch(
            QStringLiteral("settings.ini"),
            TestCertificates::StampingSettings(provider, QDir(folder).filePath(QStringLiteral("timbres.txt")))
                .toUtf8());
        qputenv("TALMIRA_SETTINGS", settings.toUtf8());
        e.xmlPath = QDir(folder).filePath(QStringLiteral("documento.xml"));
        e.logPath = QDir(folder).filePath(QStringLiteral("documento.log"));
        return e;
    }();
    return env;
}

QString value(int handle, int number)
{
    return QString::fromUtf8(VirtualXML_GetValue(handle, number));
}

// The published schema of a document with its complements, where the tax authority's resources
// are (TALMIRA_SHARED_DIR/sat); without them written XML is checked for being well formed only.
xmlSchemaPtr PublishedSchema()
{
    static xmlSchemaPtr schema = [] {
        const QByteArray path = TALMIRA_SHARED_DIR "/sat/xml/cfdi33-with-complements.xsd";
        if (!QFile::exists(QString::fromUtf8(path)))
            return xmlSchemaPtr(nullptr);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
        xmlSchemaPtr parsed = xmlSchemaParse(parser);
        xmlSchemaFreeParserCtxt(parser);
        return parsed;
    }();
    return schema;
}

// Why the published schema refuses the XML; empty when it passes (or there is no schema).
QString SchemaRefusal(const QByteArray& xml)
{
    xmlSchemaPtr schema = PublishedSchema();
    if (!schema)
        return {};
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "documento.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("libxml2 no lo lee");
    QString why;
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(
        validator,
        [](void* out, xmlErrorPtr error) {
            auto* text = static_cast<QString*>(out);
            if (text->isEmpty() && error && error->message)
                *text = QString::fromUtf8(error->message).trimmed();
        },
        &why);
    const int result = xmlSchemaValidateDoc(validator, doc);
    xmlSchemaFreeValidCtxt(validator);
    xmlFreeDoc(doc);
    return result == 0 ? QString() : (why.isEmpty() ? QStringLiteral("no válido") : why);
}

// One processing run and what its outcome must be.
void Process(int handle, const QByteArray& password, bool rightPassword)
{
    const Environment& env = Env();
    QFile::remove(env.xmlPath);
    QFile::remove(env.xmlPath + QStringLiteral(".png"));
    QFile::remove(env.logPath);
    VirtualXML_SetLogFile(handle, env.logPath.toUtf8().constData());
    const QByteArray key = rightPassword ? env.issuer.password.toUtf8() : password;
    const int result = VirtualXML_ProcesaDocumento(handle, env.issuer.cerPath.toUtf8().constData(),
                                                   env.issuer.keyPath.toUtf8().constData(), key.constData(),
                                                   env.xmlPath.toUtf8().constData());
    const QString status = value(handle, VIRTUALXML_VALUE_STATUS);
    const bool written = QFile::exists(env.xmlPath);
    // TALMIRA_FUZZ_TRACE=1 shows what each processing gave, to check that the seeds get stamped.
    static const bool trace = qEnvironmentVariableIsSet("TALMIRA_FUZZ_TRACE");
    if (trace)
        std::fprintf(stderr, "%s | %s\n", qPrintable(status), qPrintable(value(handle, VIRTUALXML_VALUE_ERROR)));
    if (status.startsWith(QStringLiteral(VIRTUALXML_STATUS_OK))) {
        CHECK(result == VIRTUALXML_STAMPED);
        CHECK(written);
        CHECK(!value(handle, VIRTUALXML_VALUE_UUID).isEmpty());
    } else if (status == QStringLiteral(VIRTUALXML_STATUS_STAMPED_NOT_WRITTEN)) {
        CHECK(result == VIRTUALXML_STAMPED_NOT_WRITTEN);
        CHECK(!value(handle, VIRTUALXML_VALUE_STAMPED_XML).isEmpty());
    } else {
        CHECK(result == VIRTUALXML_NOT_STAMPED);
        CHECK(!written);
        CHECK(!value(handle, VIRTUALXML_VALUE_ERROR).isEmpty());
    }
    if (written) {
        QFile file(env.xmlPath);
        CHECK(file.open(QIODevice::ReadOnly));
        const QByteArray xml = file.readAll();
        pugi::xml_document document;
        CHECK(document.load_buffer(xml.constData(), std::size_t(xml.size())));
        CHECK(QString::fromUtf8(xml) == value(handle, VIRTUALXML_VALUE_STAMPED_XML));
        const QString refusal = SchemaRefusal(xml);
        if (!refusal.isEmpty())
            std::fprintf(stderr, "schema: %s\n", qPrintable(refusal));
        CHECK(refusal.isEmpty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    Env();
    PublishedSchema();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    std::vector<int> handles;
    int current = VirtualXML_New("3.3");
    handles.push_back(current);
    int steps = 0;
    while (!in.atEnd() && ++steps < 400) {
        const std::uint8_t op = in.byte();
        const std::size_t count = Calls().size();
        if (op < count) {
            const Call& call = Calls()[op];
            Texts t;
            for (int i = 0; i < call.arity; ++i) {
                t[std::size_t(i)] = in.bytes();
                // The seeds date their documents "now": the provider stamps nothing older than 72 hours.
                if (t[std::size_t(i)] == "@AHORA")
                    t[std::size_t(i)] =
                        QDateTime::currentDateTime().addSecs(-3600).toString(Qt::ISODate).left(19).toUtf8();
            }
            call.run(current, t);
            continue;
        }
        switch (op - count) {
        case 0: {  // a new document (any version text)
            current = VirtualXML_New(in.bytes().constData());
            handles.push_back(current);
            break;
        }
        case 1:  // released, possibly again later
            VirtualXML_Free(current);
            break;
        case 2: {  // another handle: one made here, or any number
            const std::uint8_t pick = in.byte();
            current = pick < 200 && !handles.empty() ? handles[pick % handles.size()] : int(pick) - 230;
            break;
        }
        case 3:
            VirtualXML_GetValue(current, int(in.byte()) - 10);
            break;
        case 4:
            Process(current, QByteArray(), true);
            break;
        case 5:
            Process(current, in.bytes(), false);
            break;
        default:
            break;
        }
    }
    for (int h : handles)
        VirtualXML_Free(h);
    return 0;
}
