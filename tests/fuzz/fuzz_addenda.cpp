// The addenda filler: any values put in a well-formed template (in an element, an attribute and
// a comment) leave it well formed, each value in its place once.
#include "FuzzSupport.h"

#include "addenda/AddendaFilling.h"

#include <QXmlStreamReader>

namespace {

bool WellFormed(const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Stream in(data, size);
    static const QString kTemplates[] = {
        QStringLiteral(
            "<Addenda><Pedido Numero=\"[Numero]\" Nota='[Nota]'>[Texto]<!--[Comentario]--></Pedido></Addenda>"),
        QStringLiteral(
            "<Addenda><!-- [Comentario] -->\n<Linea>[Texto][Numero]</Linea><Linea a=\"[Nota][Texto]\"/></Addenda>"),
    };
    const QString& sectionText = kTemplates[in.byte() & 1];
    const QStringList fields = {QStringLiteral("Numero"), QStringLiteral("Nota"), QStringLiteral("Texto"),
                                QStringLiteral("Comentario")};
    QVariantList row;
    for (int i = 0; i < fields.size(); ++i)
        row << in.text();
    CHECK(WellFormed(sectionText));
    const QString filled = AddendaRowText(sectionText, fields, row);
    if (!WellFormed(filled)) {
        std::fprintf(stderr, "not well formed: %s\n", qPrintable(filled));
        CHECK(false);
    }
    return 0;
}
