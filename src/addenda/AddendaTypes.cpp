/*
 * Holds the fixed list of addenda types and turns the texts stored in field definitions into
 * values the windows can use. The functions share no changing state; AlignmentNames and ALINEA
 * depend on each other through the order of their lists.
 */
#include "addenda/AddendaTypes.h"

#include "platform/kit/Decimal.h"

#include <QDate>

const QList<AddendaType>& AddendaTypes()
{
    // Built once and kept until the program ends, which is why FindAddendaType can hand out
    // pointers into it.
    static const QList<AddendaType> types = {
        {1, QStringLiteral("SORIANA"), QStringLiteral(".\\Plantillas\\ADENDAtemplateSORIANA.xml")},
        {2, QStringLiteral("HOMOLOGADA"), QStringLiteral(".\\Plantillas\\ADENDAtemplateCOMMEX.xml")},
        {3, QStringLiteral("WAL-MART"), QStringLiteral(".\\Plantillas\\ADENDAtemplateWALMART.xml")},
    };
    return types;
}

const AddendaType* FindAddendaType(int number)
{
    for (const AddendaType& type : AddendaTypes())
        if (type.number == number)
            return &type;
    return nullptr;
}

const QStringList& AlignmentNames()
{
    // The position of a name is its meaning to ALINEA: a name added or moved here needs the same
    // change in the list there.
    static const QStringList names = {
        QStringLiteral("taLEFT"),
        QStringLiteral("taRIGHT"),
        QStringLiteral("taCENTER"),
        QStringLiteral("taLEFTHEADERCENTER"),
        QStringLiteral("taLEFTHEADERRIGHT"),
        QStringLiteral("taRIGHTHEADERLEFT"),
        QStringLiteral("taRIGHTHEADERCENTER"),
        QStringLiteral("taCENTERHEADERLEFT"),
        QStringLiteral("taCENTERHEADERRIGHT"),
    };
    return names;
}

ColumnAlignment ALINEA(const QString& name)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    // Cells first, header second, in the order of AlignmentNames. "taRIGHTHEADERCENTER" is at
    // index 6 and so gives {right, centre}.
    const QList<ColumnAlignment> byName = {
        {left, left},  {right, right},  {centre, centre}, {left, centre},  {left, right},
        {right, left}, {right, centre}, {centre, left},   {centre, right},
    };
    const qsizetype i = AlignmentNames().indexOf(name.trimmed());
    return i < 0 ? ColumnAlignment{left, centre} : byName.at(i);
}

AddendaEdit TIPEDICION(const QString& name)
{
    // The comparison is case-sensitive. "beGET" has no test of its own and reaches Free as the
    // fallback.
    const QString n = name.trimmed();
    if (n == QLatin1String("beNONE"))
        return AddendaEdit::ReadOnly;
    if (n == QLatin1String("beGET_LISTBOX"))
        return AddendaEdit::List;
    return AddendaEdit::Free;
}

QStringList CADENATOARREGLO(const QString& text)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    QString item;
    bool quoted = false;
    // Quotes only switch the state and are not kept; blanks are. The line a,"b,c", gives three
    // items: a, then b,c and an empty one. A quote left open makes the rest of the line one item.
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted) {
            items << item;
            item.clear();
        } else
            item += c;
    }
    items << item;
    return items;
}

QVariant INICILIZALINEA(const QString& tipodato, const QString& pordefecto)
{
    // A default wins over the data type and stays text: type "N" with default "5" gives the string
    // "5", not a Decimal.
    if (!pordefecto.isEmpty())
        return pordefecto;
    if (tipodato.startsWith(u'N'))
        return QVariant::fromValue(Decimal());
    if (tipodato.startsWith(u'F'))
        return QDate();
    return QString();
}
