// The stamped XML kept in a document's row: any text gives the report data of the stored
// document and the template readers' values without failing; the readers give the attribute of
// the element they name, and one blank for what is not there.
#include "FuzzSupport.h"

#include "documents/StoredDocumentReport.h"
#include "foundation/LeeXml.h"
#include "platform/kit/DataSource.h"

#include <QFile>
#include <QSet>
#include <pugixml.hpp>

namespace {

// A company database with the tables the report data read (empty).
DataSource& Company()
{
    static std::unique_ptr<DataSource> db = [] {
        // SQLite takes an empty file as an empty database.
        const QString path = fuzz::WriteScratch(QStringLiteral("empresa.db"), {});
        QFile schema(QStringLiteral(TALMIRA_SOURCE_DIR "/resources/base/schema.sql"));
        schema.open(QIODevice::ReadOnly);
        std::unique_ptr<DataSource> opened = DataSource::Open(path);
        CHECK(opened && opened->Execute(QString::fromUtf8(schema.readAll())));
        return opened;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    Company();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    static const char* kTypes[] = {"FAC", "NCD", "NCG", "RHO", "RAR", "PAG", "", "XYZ"};
    const char* type = kTypes[in.byte() & 7];
    const QByteArray xml = in.rest();

    RowValues stored;
    stored.set(QStringLiteral("XML_TIMBRADO_CFDI"), QString::fromUtf8(xml));
    stored.set(QStringLiteral("TIPODOCUMENTO"), QString::fromLatin1(type));
    stored.set(QStringLiteral("ORIGEN"), QStringLiteral("CD"));
    stored.set(QStringLiteral("ORISERIE"), QStringLiteral("A"));
    stored.set(QStringLiteral("ORICONSEC"), 1);
    StoredDocumentReportData(Company(), RowValues(), RowValues(), stored);

    pugi::xml_document document;
    if (!document.load_buffer(xml.constData(), std::size_t(xml.size())))
        return 0;
    // The first elements of each name, and their attributes, as the template readers see them.
    int elements = 0;
    QSet<QByteArray> names;
    document.find_node([&](pugi::xml_node node) {
        if (node.type() != pugi::node_element || ++elements > 40)
            return elements > 40;
        const QByteArray name(node.name());
        const bool first = !names.contains(name);
        names.insert(name);
        const QString node16 = QString::fromUtf8(name);
        if (node16.toUtf8() != name)
            return false;  // a name that is not valid UTF-8 cannot be asked for by its text
        for (pugi::xml_attribute a : node.attributes()) {
            const QString attribute = QString::fromUtf8(a.name());
            if (attribute.toUtf8() != QByteArray(a.name()))
                continue;
            const QString value = LEEXML(document, node16, attribute, QStringLiteral("0"), QStringLiteral("0"));
            // (of attributes given twice, the first counts)
            if (first && !attribute.startsWith(QStringLiteral("fecha")))
                CHECK(value == QString::fromUtf8(node.attribute(a.name()).value()));
            LEEXML(document, node16, attribute, QStringLiteral("1"), QStringLiteral("0"));
            LEEXML(document, node16, attribute, QStringLiteral("0"), QString::number(elements));
        }
        CHECK(LEEXML(document, node16, QStringLiteral("atributo-que-no-hay")) == QStringLiteral(" "));
        const QString sum = SUMXML(document, node16, QStringLiteral("Total"), node16, QStringLiteral("SubTotal"),
                                   node16, QStringLiteral("Descuento"));
        CHECK(sum.size() == 11);
        return false;
    });
    return 0;
}
