#pragma once
// Whether a text typed into a record dialog's SAT list may be stored: the lists offer whole
// catalogue entries ("81111500 Ingeniería de software"), and documents take their key from the
// first characters of what is stored, so a free text such as "8111" would reach a document as a
// key the tax authority does not know.
#include <QString>
#include <QStringList>

// True for one of `entries`, for empty text, and for `stored` (the value the row already had: a
// stored entry the catalogue no longer offers is kept as it is when the user leaves it alone).
bool IsOfferedSatEntry(const QString& text, const QStringList& entries, const QString& stored);

// The refusal for a text of the list `label` that is none of its entries, saying what to do.
QString SatEntryRefusal(const QString& label, const QString& text);
