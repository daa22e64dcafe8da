#pragma once
// Readers of the stamped XML of the document being printed (AppData's XMLSinSello), used by
// print templates. Element names include their namespace prefix ("cfdi:Comprobante"). Text is
// Unicode throughout.
#include <QString>

namespace pugi {
class xml_document;
}

// The attribute `attribute` of:
//   - the first child element of the first element named `node`, when `child` begins with "1";
//   - else the n-th element named `node` in document order, when the number in `occurrence` is
//     n > 0;
//   - else the first element named `node`; an attribute whose name begins with "fecha" is then
//     rewritten from yyyy-mm-dd... to dd-mm-yyyy.
// A missing element, child or attribute (or no document at all) gives one blank.
QString LEEXML(const QString& node, const QString& attribute, const QString& child = QStringLiteral("0"),
               const QString& occurrence = QStringLiteral("0"));
QString LEEXML(const pugi::xml_document& document, const QString& node, const QString& attribute,
               const QString& child = QStringLiteral("0"), const QString& occurrence = QStringLiteral("0"));

// The sum of three attributes, each of the first element of its name (a missing element or
// attribute counts 0), formatted with the picture "########.##": eleven characters,
// right-aligned, not trimmed.
QString SUMXML(const QString& node1, const QString& attribute1, const QString& node2, const QString& attribute2,
               const QString& node3, const QString& attribute3);
QString SUMXML(const pugi::xml_document& document, const QString& node1, const QString& attribute1,
               const QString& node2, const QString& attribute2, const QString& node3, const QString& attribute3);
