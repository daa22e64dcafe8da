#pragma once
// What the common dialogs share: the kit's captions, the type letter of a value, the accept and
// cancel buttons, and the application's busy flag.
#include "platform/kit/GridColumn.h"  // IsNumberValue

#include "platform/kit/Bitmaps.h"

#include <QChar>
#include <QString>
#include <QVariant>
#include <functional>

inline const QString kKitTitle = QStringLiteral("¡ATENCIÓN!");
inline const QString kKitAccept = QStringLiteral("&Aceptar");
inline const QString kKitCancel = QStringLiteral("&Cancelar");
inline const QString kKitPrint = QStringLiteral("Imprimir");

// The classic type letter of a value: "C" text, "N" number, "D" date, "L" logical, "A" list,
// "U" no value, "O" anything else.
QChar ValueTypeLetter(const QVariant& value);

// The application's busy flag: while it is on every control shows the wait cursor. Each change
// processes the pending window events; switching it off puts the normal cursor back.
void SetApplicationBusy(bool busy);
bool ApplicationBusy();

class QBoxLayout;
class QPushButton;
class TForm;

// The kit's accept button (the default button, named "accept") and, when `withCancel`, its
// cancel button (named "cancel") added to `row`. Accept runs `onAccept`; when that returns true
// (no function: always) *accepted becomes true and the form closes. Cancel closes the form.
struct AcceptCancel {
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;
};
AcceptCancel AddAcceptCancel(TForm& form, QBoxLayout* row, bool withCancel, bool* accepted,
                             std::function<bool()> onAccept = {});
