// The SPEI transfer receipt a user names in the payment window: any bytes give either the three
// values or a reason, never both and never a crash; each value is the first attribute of its
// name in document order, as an XPath over the same document finds it; the file gives what the
// bytes give.
#include "FuzzSupport.h"

#include "payments/SpeiReceipt.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const SpeiReading r = ReadSpeiReceipt(bytes);
    CHECK(r.ok == r.error.isEmpty());
    if (!r.ok) {
        CHECK(r.values.certificate.isEmpty() && r.values.chain.isEmpty() && r.values.seal.isEmpty());
    } else {
        CHECK(!r.values.certificate.trimmed().isEmpty() && !r.values.chain.trimmed().isEmpty() &&
              !r.values.seal.trimmed().isEmpty());
        pugi::xml_document doc;
        CHECK(doc.load_buffer(bytes.constData(), std::size_t(bytes.size())));
        const QPair<const char*, const QString*> values[] = {
            {"(//@numeroCertificado)[1]", &r.values.certificate},
            {"(//@cadenaCDA)[1]", &r.values.chain},
            {"(//@sello)[1]", &r.values.seal},
        };
        for (const auto& [query, value] : values)
            CHECK(QString::fromUtf8(doc.select_node(query).attribute().value()) == *value);
    }
    const SpeiReading again = ReadSpeiReceiptFile(fuzz::WriteScratch(QStringLiteral("spei.xml"), bytes));
    CHECK(again.ok == r.ok && again.values == r.values);
    return 0;
}
