#pragma once
// The three addenda types a customer may ask for, and the small vocabularies of their field
// definitions (alignment names, edit types, lists of values, the initial value of a cell).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct AddendaType {
    int number;            // stored in every addenda table as its digits
    QString caption;       // page and window caption ("SORIANA")
    QString templatePath;  // the customer's template, relative to the working folder
};

// Types 1 to 3, in page order.
const QList<AddendaType>& AddendaTypes();
// nullptr when no type has that number.
const AddendaType* FindAddendaType(int number);

// The nine alignment names, in the order the definition window offers them.
const QStringList& AlignmentNames();

struct ColumnAlignment {
    Qt::Alignment cells;
    Qt::Alignment header;
};
// The alignment a name gives a grid column; empty or unknown: cells left, header centred.
ColumnAlignment ALINEA(const QString& name);

enum class AddendaEdit { ReadOnly, Free, List };
// "beNONE" read-only, "beGET_LISTBOX" a drop-down list, anything else free entry (blanks around
// the name do not count).
AddendaEdit TIPEDICION(const QString& name);

// One comma-separated line of values: an item may be enclosed in double quotes (and then hold
// commas); a comma at the end adds an empty item; an empty line is no item.
QStringList CADENATOARREGLO(const QString& text);

// The value a new cell starts with: the stored default when there is one (as text), otherwise by
// the data type: "N..." the number 0, "F..." an empty date, anything else the empty text.
QVariant INICILIZALINEA(const QString& tipodato, const QString& pordefecto);
