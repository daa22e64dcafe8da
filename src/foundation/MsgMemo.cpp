/*
 * Builds a modal window around a plain-text memo on the stack, runs it to its close, and picks the
 * result by a flag whose address is handed to AddAcceptCancel.
 */
#include "foundation/MsgMemo.h"

#include "platform/kit/TForm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QString MSGMEMO(const QString& text, const QString& title, bool editable)
{
    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgMemo"));
    form.setWindowTitle(title);
    form.setFixedSize(800, 600);

    auto* memo = new QPlainTextEdit(text, &form);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(!editable);
    memo->setFixedSize(760, 505);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // Has to outlive ShowModal(), because AddAcceptCancel is handed its address.
    bool accepted = false;
    AddAcceptCancel(form, row, false, &accepted);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(memo, 1);
    layout->addLayout(row);
    form.ShowModal();
    return accepted ? memo->toPlainText() : text;
}
