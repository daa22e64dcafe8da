#include "foundation/MsgMemo.h"

#include "platform/kit/TForm.h"

#include <QPlainTextEdit>
#include <QPushButton>

QString MSGMEMO(const QString& text, const QString& title, bool editable)
{
    TForm form(nullptr, FormKind::Modal);
    form.setObjectName(QStringLiteral("MsgMemo"));
    form.setWindowTitle(title);
    form.setFixedSize(800, 600);

    auto* memo = new QPlainTextEdit(text, &form);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(!editable);
    memo->setGeometry(20, 20, 760, 505);

    auto* accept = new QPushButton(kKitAccept, &form);
    accept->setObjectName(QStringLiteral("accept"));
    accept->setGeometry(680, 545, 100, 30);
    form.SetDefaultButton(accept);

    bool accepted = false;
    QObject::connect(accept, &QPushButton::clicked, &form, [&] {
        accepted = true;
        form.Close();
    });
    form.ShowModal();
    return accepted ? memo->toPlainText() : text;
}
