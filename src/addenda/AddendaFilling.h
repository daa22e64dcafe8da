#pragma once
// Filling an addenda template, without a window.
//
// A template is the customer's XML text with bracketed placeholders ("[" + field name + "]").
// Each section of the addenda is an element of the template (the section "Comunes" stands for
// the whole template); the filling copies a section's element once per row of that section,
// puts the row's values in place of the placeholders and leaves every other character of the
// template as it is. Values are XML-escaped once as they are placed; numbers are written with
// two decimals, dates as yyyy-mm-dd; an empty value leaves its placeholder, which makes the
// result pending.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct AddendaSectionRows {
    QString name;              // the section as defined (the tab's caption)
    QStringList fieldNames;    // per column, the field whose placeholder it fills ("" fills none)
    QList<QVariantList> rows;  // per row, one value per column
};

struct AddendaFill {
    enum class Status {
        Complete,  // text holds the filled addenda
        Pending,   // text holds the result with placeholders (or brackets) left in it
        Failed,    // error says why (a section missing from the template)
    };
    Status status = Status::Failed;
    QString text;
    QString error;
};

// The name a section's element has in the template: addenda 1 marks "Remision..." sections
// with a trailing "S".
QString AddendaSearchName(int addenda, const QString& section);

// The text a value puts in place of its placeholder; empty when it leaves the placeholder.
QString AddendaValueText(const QVariant& value);

// The text of one row: the section's text with each field's placeholder replaced, in one pass
// (a value that looks like a placeholder is never replaced again).
QString AddendaRowText(const QString& sectionText, const QStringList& fieldNames, const QVariantList& row);

// The check of one section: its rows, each followed by a line feed.
AddendaFill FillAddendaSection(const QString& templateText, int addenda, const AddendaSectionRows& section);

// The whole addenda: every section in order, a line feed in front and the template's final line
// break dropped. A section without rows is removed from the text, except "Comunes", which then
// leaves the template as it is.
AddendaFill FillAddenda(const QString& templateText, int addenda, const QList<AddendaSectionRows>& sections);

// The rows a section marked for articles starts with: one copy of the empty line per line row
// of the document, in which each mapped column {column, field number from 1} takes that field
// of the line row (a number that names no field leaves the cell as it is).
QList<QVariantList> CARGAARTICULOS(const QList<QPair<int, int>>& columnFields, const QVariantList& emptyLine,
                                   const QList<QVariantList>& lineRows);
