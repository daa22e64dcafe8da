/*
 * Fills an addenda template by copying a section's text once per row and replacing each [name]
 * with that row's value. FillAddendaSection returns the copies of one section alone, while
 * FillAddenda passes a single text through all the sections, each search working on what the
 * previous ones left. Both end by checking for leftover brackets, which make the result pending
 * instead of complete. No state is kept between calls.
 */
#include "addenda/AddendaFilling.h"

#include "foundation/TextHelpers.h"
#include "platform/kit/Decimal.h"
#include "platform/kit/Picture.h"

#include <QDate>
#include <QHash>
#include <optional>

namespace {

// Two decimals, no grouping; wide enough for any amount a Decimal holds.
const QString kNumberPicture = QStringLiteral("#############.##");

// Matches by prefix; such a section stands for the entire template, so no element of that name is
// looked for.
bool IsWholeTemplate(const QString& section)
{
    return section.startsWith(QLatin1String("Comunes"));
}

struct Span {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where the section's element lies: from its opening tag to its closing tag, and the carriage
// return of a CR LF line end after it (so copies joined by a line feed keep their line ends).
std::optional<Span> FindSection(const QString& text, const QString& searchName)
{
    const QString open = QLatin1Char('<') + searchName;
    qsizetype start = text.indexOf(open);
    while (start >= 0) {
        const qsizetype next = start + open.size();
        // The name must end right after the match, or a search for "Remision" would stop at
        // "<RemisionS>".
        if (next < text.size()) {
            const QChar c = text.at(next);
            if (c.isSpace() || c == u'>' || c == u'/')
                break;
        }
        start = text.indexOf(open, next);
    }
    if (start < 0)
        return std::nullopt;
    const QString close = QStringLiteral("</") + searchName + QLatin1Char('>');
    const qsizetype closeAt = text.indexOf(close, start);
    if (closeAt < 0)
        return std::nullopt;
    qsizetype end = closeAt + close.size();
    // Only the CR is taken: two copies joined by LF read X CR LF X CR, and the LF still in the
    // text ends the second.
    if (text.mid(end, 2) == QLatin1String("\r\n"))
        ++end;
    return Span{start, end - start};
}

QString MissingSection(const QString& section)
{
    return QStringLiteral("La Sección ") + section + QStringLiteral(" no se encuentra en la plantilla de la Adenda");
}

bool HasBrackets(const QString& text)
{
    return text.contains(u'[') || text.contains(u']');
}

// Undoes the name AddendaSearchName uses for addenda 1. It replaces throughout the text, so it
// must run after the last search: earlier, "<RemisionS" would no longer be found.
void RestoreRemision(int addenda, QString& text)
{
    if (addenda == 1)
        text.replace(QStringLiteral("RemisionS"), QStringLiteral("Remision"));
}

AddendaFill Finished(QString text)
{
    AddendaFill fill;
    // One leftover bracket is enough, paired or not.
    fill.status = HasBrackets(text) ? AddendaFill::Status::Pending : AddendaFill::Status::Complete;
    fill.text = std::move(text);
    return fill;
}

AddendaFill Failure(const QString& error)
{
    AddendaFill fill;
    fill.error = error;
    return fill;
}

// The section's own text within `text`, or nullopt when the template lacks it.
std::optional<QString> SectionText(const QString& text, int addenda, const QString& section, Span* span = nullptr)
{
    // The span covers all of the text, so replacing it replaces the whole document.
    if (IsWholeTemplate(section)) {
        if (span)
            *span = Span{0, text.size()};
        return text;
    }
    const std::optional<Span> found = FindSection(text, AddendaSearchName(addenda, section));
    if (!found)
        return std::nullopt;
    if (span)
        *span = *found;
    return text.mid(found->start, found->length);
}

}  // namespace

QString AddendaSearchName(int addenda, const QString& section)
{
    if (addenda == 1 && section.startsWith(QLatin1String("Remision")))
        return section + QLatin1Char('S');
    return section;
}

QString AddendaValueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Decimal is a registered type with no case in the switch, so it is tested first; the exact
    // type check keeps out values that are merely convertible to it.
    if (value.canConvert<Decimal>() && value.userType() == qMetaTypeId<Decimal>())
        return FormatPicture(value.value<Decimal>(), kNumberPicture).trimmed();
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? value.toDate().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    // Whole numbers go through the same two-decimal picture as amounts.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return FormatPicture(Decimal::fromVariant(value), kNumberPicture).trimmed();
    default:
        break;
    }
    const QString text = value.toString();
    // Blank text counts as no value; other text keeps its outer spaces and is escaped.
    return text.trimmed().isEmpty() ? QString() : EscapeTemplateValue(text);
}

// Works in one pass over the section text: inserted values are never scanned again, so a value
// cannot bring in another placeholder.
QString AddendaRowText(const QString& sectionText, const QStringList& fieldNames, const QVariantList& row)
{
    QHash<QString, QString> values;
    for (qsizetype j = 0; j < fieldNames.size(); ++j) {
        const QString& name = fieldNames.at(j);
        // The first non-empty value of a repeated name wins: columns A, A holding "" and "x" give
        // x, while "x" and "y" give x.
        if (name.isEmpty() || values.contains(name))
            continue;
        const QString text = AddendaValueText(j < row.size() ? row.at(j) : QVariant());
        // Empty values are left out of the map, so their placeholders stay in the text and the
        // result ends as pending.
        if (!text.isEmpty())
            values.insert(name, text);
    }
    QString out;
    out.reserve(sectionText.size());
    qsizetype i = 0;
    while (i < sectionText.size()) {
        const qsizetype open = sectionText.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : sectionText.indexOf(u']', open + 1);
        // Without a complete pair of brackets ahead, the rest is copied unchanged.
        if (close < 0) {
            out += QStringView(sectionText).mid(i);
            break;
        }
        out += QStringView(sectionText).mid(i, open - i);
        // In "[x[Folio]" the name read first is "x[Folio"; it is unknown, so the search resumes at
        // x and still finds [Folio].
        const QString name = sectionText.mid(open + 1, close - open - 1);
        const auto value = values.constFind(name);
        if (value != values.constEnd()) {
            out += *value;
            i = close + 1;
        } else {
            // Not a placeholder of this row: keep the bracket and look again after it.
            out += u'[';
            i = open + 1;
        }
    }
    return out;
}

AddendaFill FillAddendaSection(const QString& templateText, int addenda, const AddendaSectionRows& section)
{
    const std::optional<QString> sectionText = SectionText(templateText, addenda, section.name);
    if (!sectionText)
        return Failure(MissingSection(section.name));
    QString result;
    // Each copy ends in a line feed, the last included; a section without rows gives an empty
    // text, which counts as complete.
    for (const QVariantList& row : section.rows)
        result += AddendaRowText(*sectionText, section.fieldNames, row) + QLatin1Char('\n');
    RestoreRemision(addenda, result);
    return Finished(result);
}

AddendaFill FillAddenda(const QString& templateText, int addenda, const QList<AddendaSectionRows>& sections)
{
    QString text = templateText;
    // Order matters: a whole-template row also fills placeholders of the same name inside sections
    // that come later.
    for (const AddendaSectionRows& section : sections) {
        Span span;
        const std::optional<QString> sectionText = SectionText(text, addenda, section.name, &span);
        if (!sectionText)
            return Failure(MissingSection(section.name));
        // With no rows the replacement below would be empty. That removes an ordinary element, but
        // here it would erase the whole template.
        if (section.rows.isEmpty() && IsWholeTemplate(section.name))
            continue;
        QStringList copies;
        for (const QVariantList& row : section.rows)
            copies << AddendaRowText(*sectionText, section.fieldNames, row);
        // The span holds offsets into the current text, so it is valid only until this replacement
        // and is found anew for each section.
        text.replace(span.start, span.length, copies.join(QLatin1Char('\n')));
    }
    // At most one line end is dropped, CR LF counting as one.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    text.prepend(QLatin1Char('\n'));
    RestoreRemision(addenda, text);
    return Finished(text);
}

QList<QVariantList> CARGAARTICULOS(const QList<QPair<int, int>>& columnFields, const QVariantList& emptyLine,
                                   const QList<QVariantList>& lineRows)
{
    QList<QVariantList> rows;
    for (const QVariantList& line : lineRows) {
        // The empty line sets the row's width and the values of columns that no pair fills.
        QVariantList row = emptyLine;
        for (const auto& [column, field] : columnFields)
            if (column >= 0 && column < row.size() && field >= 1 && field <= line.size())
                row[column] = line.at(field - 1);
        rows << row;
    }
    return rows;
}
