/*
 * Asks for a pair of dates in a modal form. The fields start from the caller's dates, ShowModal
 * holds the call until the form closes, and the flag handed to AddAcceptCancel decides whether the
 * fields are read back. The short overload only supplies fixed texts and leaves the rest to the
 * other's default arguments.
 */
#include "foundation/MsgDate.h"

#include "foundation/DialogSupport.h"
#include "platform/kit/TDateEdit.h"
#include "platform/kit/TForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

bool MSGDATE(QDate& start, QDate& end)
{
    return MSGDATE(QStringLiteral("Límites de fechas"), QStringLiteral("Introduzca fechas"), start, end);
}

bool MSGDATE(const QString& label, const QString& title, QDate& start, QDate& end, const QString& startLabel,
             const QString& endLabel, const QString& bitmap, bool acceptOnly)
{
    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgDate"));
    form.setWindowTitle(title);
    form.setFixedSize(320, 175);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QLabel(label, &form));
    auto* fields = new QFormLayout;
    auto* from = new TDateEdit(&form, true);
    from->setObjectName(QStringLiteral("start"));
    from->SetDate(start);
    auto* to = new TDateEdit(&form, true);
    to->setObjectName(QStringLiteral("end"));
    to->SetDate(end);
    fields->addRow(startLabel, from);
    fields->addRow(endLabel, to);
    layout->addLayout(fields);

    auto* buttons = new QHBoxLayout;
    if (!bitmap.isEmpty()) {
        auto* picture = new QLabel(&form);
        picture->setFixedSize(45, 45);
        picture->setPixmap(Bitmap(bitmap).pixmap(45, 45));
        buttons->addWidget(picture);
    }
    // The stretch sits between the picture and the buttons, keeping the picture at the left edge
    // and the buttons at the right.
    buttons->addStretch(1);
    bool accepted = false;
    AddAcceptCancel(form, buttons, !acceptOnly, &accepted);
    layout->addLayout(buttons);
    from->LineEdit()->setFocus();
    form.ShowModal();
    if (!accepted)
        return false;
    // The caller's dates are written only past this check, so a dialog that was not accepted
    // leaves both as they were.
    start = from->Date();
    end = to->Date();
    return true;
}
