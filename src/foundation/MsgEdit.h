#pragma once
// MSGEDIT: a modal dialog (320 by 150, centred over the active window) that edits one value.
//
// `value` is a text (QString), a number (int, qint64, double or Decimal; given back as Decimal),
// a date (QDate) or a logical (bool); or a list {value, lower limit, upper limit} (missing
// limits mean none), in which case `value` becomes the value itself at once, whatever happens
// later. The input control follows the type: a one-line edit limited to the length of the given
// text (shown without its trailing blanks; no limit when the text is empty), a right-aligned
// numeric edit with `picture`, a date edit, or a check box with the prompt beside it. In password
// mode the control is a masked one-line edit without a length limit for any type (no value: an
// empty field), and the typed text is given back.
//
// Accept (the default button) checks the value against the limits: below the lower limit the
// information box "El límite inferior es " + limit (title "Valor incorrecto") is shown, above the
// upper one "El límite superior es " + limit, and the dialog stays open with the control's text
// selected. A value within the limits closes the dialog: `value` receives it and the result is
// true. Cancel or the close box give false and leave `value` as it was. A value of another type
// (outside password mode) is refused with "No se puede editar un valor de tipo " + type letter.
#include "foundation/DialogSupport.h"

#include <QString>
#include <QVariant>

bool MSGEDIT(const QString& prompt, const QString& title, QVariant& value, const QString& bitmap = QString(),
             bool password = false, bool acceptOnly = false, const QString& picture = QStringLiteral("@E 999,999.99"));
bool MSGEDIT(QVariant& value);  // prompt "Introduzca un valor", the kit's title

// The text of a limit in MSGEDIT's messages: a number right-aligned in ten characters (with its
// decimals after them, when it has any), a date as dd/mm/yyyy, a text as it is.
QString MsgEditLimitText(const QVariant& limit);
