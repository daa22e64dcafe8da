#include "foundation/DialogSupport.h"

#include "platform/kit/Decimal.h"

#include "platform/kit/TForm.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDate>
#include <QPushButton>

namespace {

bool g_busy = false;

}  // namespace

QChar ValueTypeLetter(const QVariant& value)
{
    if (!value.isValid())
        return u'U';
    if (IsNumberValue(value))
        return u'N';
    switch (value.typeId()) {
    case QMetaType::QString:
        return u'C';
    case QMetaType::QDate:
        return u'D';
    case QMetaType::Bool:
        return u'L';
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return u'A';
    default:
        return u'O';
    }
}

void SetApplicationBusy(bool busy)
{
    // Qt stacks override cursors, so only a real change may push or pop one.
    if (busy != g_busy) {
        g_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    // Runs even when the flag did not change, so other event handlers may run inside this call.
    QApplication::processEvents();
}

bool ApplicationBusy()
{
    return g_busy;
}

AcceptCancel AddAcceptCancel(TForm& form, QBoxLayout* row, bool withCancel, bool* accepted,
                             std::function<bool()> onAccept)
{
    AcceptCancel buttons;
    buttons.accept = new QPushButton(kKitAccept, &form);
    buttons.accept->setObjectName(QStringLiteral("accept"));
    row->addWidget(buttons.accept);
    // The bool is written through the pointer at click time, so it must live as long as the button
    // can be clicked. Cancelling leaves it untouched: the caller sets it to false beforehand.
    QObject::connect(buttons.accept, &QPushButton::clicked, &form, [&form, accepted, onAccept] {
        if (onAccept && !onAccept())
            return;
        *accepted = true;
        form.Close();
    });
    if (withCancel) {
        buttons.cancel = new QPushButton(kKitCancel, &form);
        buttons.cancel->setObjectName(QStringLiteral("cancel"));
        row->addWidget(buttons.cancel);
        QObject::connect(buttons.cancel, &QPushButton::clicked, &form, [&form] { form.Close(); });
    }
    form.SetDefaultButton(buttons.accept);
    return buttons;
}
