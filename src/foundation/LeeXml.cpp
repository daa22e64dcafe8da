#include "foundation/LeeXml.h"

#include "foundation/AppDataAccess.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/Picture.h"

#include <pugixml.hpp>

namespace {

// Stands for "not found"; an attribute that exists but is empty gives empty text instead.
const QString kBlank = QStringLiteral(" ");

// The n-th (1-based) element named `name` in document order; an empty node when there is none.
pugi::xml_node nthElement(const pugi::xml_document& document, const QByteArray& name, int n)
{
    pugi::xml_node found;
    int seen = 0;
    // The walk ends when the predicate returns true. The counter comes last in the condition so
    // that only matching elements raise it. Names are compared whole, including any namespace
    // prefix.
    document.find_node([&](pugi::xml_node candidate) {
        if (candidate.type() == pugi::node_element && name == candidate.name() && ++seen == n) {
            found = candidate;
            return true;
        }
        return false;
    });
    return found;
}

// The whole number at the start of a text, as the classic Val() reads it ("3", " 2x" -> 2).
int leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    qsizetype end = i;
    // Nine digits at most, so that toInt cannot overflow. Text without leading digits gives 0,
    // which LEEXML takes as no occurrence asked for.
    while (end < t.size() && t[end].isDigit() && end - i < 9)
        ++end;
    return t.left(end).toInt();
}

// The attribute's value; *found tells whether the element and the attribute exist.
QString attributeOf(pugi::xml_node element, const QString& attribute, bool* found)
{
    const pugi::xml_attribute a = element ? element.attribute(attribute.toUtf8().constData()) : pugi::xml_attribute();
    *found = bool(a);
    return a ? QString::fromUtf8(a.value()) : QString();
}

// Looks only at the first element of that name; a missing attribute or a text that is no number
// counts as zero.
Decimal numericAttribute(const pugi::xml_document& document, const QString& node, const QString& attribute)
{
    bool found = false;
    const QString text = attributeOf(nthElement(document, node.toUtf8(), 1), attribute, &found);
    bool ok = false;
    const Decimal value = Decimal::fromString(text, &ok);
    return found && ok ? value : Decimal();
}

}  // namespace

QString LEEXML(const pugi::xml_document& document, const QString& node, const QString& attribute, const QString& child,
               const QString& occurrence)
{
    const QByteArray name = node.toUtf8();
    const pugi::xml_node first = nthElement(document, name, 1);
    if (!first)
        return kBlank;
    bool found = false;
    QString value;
    if (child.startsWith(u'1')) {
        value = attributeOf(first.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }),
                            attribute, &found);
    } else if (const int n = leadingNumber(occurrence); n > 0) {
        value = attributeOf(nthElement(document, name, n), attribute, &found);
    } else {
        value = attributeOf(first, attribute, &found);
        if (found && attribute.startsWith(QStringLiteral("fecha")))
            value = value.mid(8, 2) + u'-' + value.mid(5, 2) + u'-' + value.left(4);
    }
    return found ? value : kBlank;
}

QString LEEXML(const QString& node, const QString& attribute, const QString& child, const QString& occurrence)
{
    const pugi::xml_document* document = CurrentAppData().XMLSinSello();
    return document ? LEEXML(*document, node, attribute, child, occurrence) : kBlank;
}

QString SUMXML(const pugi::xml_document& document, const QString& node1, const QString& attribute1,
               const QString& node2, const QString& attribute2, const QString& node3, const QString& attribute3)
{
    const Decimal sum = numericAttribute(document, node1, attribute1) + numericAttribute(document, node2, attribute2) +
                        numericAttribute(document, node3, attribute3);
    return FormatPicture(sum, QStringLiteral("########.##"));
}

QString SUMXML(const QString& node1, const QString& attribute1, const QString& node2, const QString& attribute2,
               const QString& node3, const QString& attribute3)
{
    static const pugi::xml_document empty;
    const pugi::xml_document* document = CurrentAppData().XMLSinSello();
    return SUMXML(document ? *document : empty, node1, attribute1, node2, attribute2, node3, attribute3);
}
