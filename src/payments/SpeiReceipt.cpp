/*
 * Reads three attributes from a bank's SPEI receipt and gives back all of them or an error text.
 * ReadSpeiReceiptFile opens and measures the file and passes its bytes to ReadSpeiReceipt, which
 * walks the XML tree once and fills the values through a small table of pointers. The ok flag is
 * set last, so it stays false on each early return.
 */
#include "payments/SpeiReceipt.h"

#include "platform/kit/Paths.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <pugixml.hpp>

namespace {

// One wanted attribute: its name, where its text goes and whether it was met. The pointer leads
// into the reading being built, which must outlive the walk.
struct Found {
    const char* name;
    QString* value;
    bool seen = false;
};

}  // namespace

SpeiReading ReadSpeiReceipt(const QByteArray& xml)
{
    SpeiReading reading;
    pugi::xml_document doc;
    // pugixml detects the encoding and holds the text as UTF-8, which is why names and values are
    // read with fromUtf8 later.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(xml.constData(), size_t(xml.size()), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        reading.error = QStringLiteral("El archivo no es un XML legible (") + QString::fromUtf8(parsed.description()) +
                        QStringLiteral(", posición ") + QString::number(parsed.offset) + QStringLiteral(").");
        return reading;
    }
    Found wanted[] = {
        {"numeroCertificado", &reading.values.certificate},
        {"cadenaCDA", &reading.values.chain},
        {"sello", &reading.values.seal},
    };
    // Elements in document order; the first attribute of each name wins.
    struct Walker : pugi::xml_tree_walker {
        Found* begin;
        Found* end;
        bool for_each(pugi::xml_node& node) override
        {
            // True keeps the walk going; false would end the whole traversal at the first text or
            // comment node.
            if (node.type() != pugi::node_element)
                return true;
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
                for (Found* f = begin; f != end; ++f)
                    if (!f->seen && std::strcmp(a.name(), f->name) == 0) {
                        *f->value = QString::fromUtf8(a.value());
                        // Set even when the value is empty, so a later attribute cannot replace
                        // it: a first sello="" followed by sello="abc" is reported as missing.
                        f->seen = true;
                    }
            return true;
        }
    } walker;
    // The walker gets the table through pointers because a local struct cannot use the variables
    // of the function around it.
    walker.begin = std::begin(wanted);
    walker.end = std::end(wanted);
    doc.traverse(walker);
    QStringList missing;
    for (const Found& f : wanted)
        if (!f.seen || f.value->trimmed().isEmpty())
            missing << QString::fromLatin1(f.name);
    if (!missing.isEmpty()) {
        reading.error = QStringLiteral("El archivo no es un comprobante SPEI: le falta ") +
                        missing.join(QStringLiteral(", ")) + QLatin1Char('.');
        // A partial set is thrown away: with a certificate and a seal but no chain, all three come
        // back empty, so a caller cannot send two of the three.
        reading.values = {};
        return reading;
    }
    reading.ok = true;
    return reading;
}

SpeiReading ReadSpeiReceiptFile(const QString& path)
{
    SpeiReading reading;
    const QString file = ResolvePath(path.trimmed());
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        reading.error = QStringLiteral("No se puede leer el archivo ") + QDir::toNativeSeparators(file) +
                        QStringLiteral(": ") + in.errorString();
        return reading;
    }
    // A file of exactly 4194304 bytes still passes; one byte more is refused before anything is
    // loaded.
    if (in.size() > kMaxSpeiFileBytes) {
        reading.error = QStringLiteral("El archivo ") + QDir::toNativeSeparators(file) +
                        QStringLiteral(" es demasiado grande para un comprobante SPEI.");
        return reading;
    }
    // The read has the same limit as the check, so a file that grows in between cannot fill more
    // memory.
    reading = ReadSpeiReceipt(in.read(kMaxSpeiFileBytes));
    // The path is put in front here because ReadSpeiReceipt sees bytes and cannot name the file.
    if (!reading.ok)
        reading.error = QDir::toNativeSeparators(file) + QStringLiteral(": ") + reading.error;
    return reading;
}
