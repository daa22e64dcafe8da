/*
 * Shows an error text in a modal window, or passes it on as a stop message when an answerer is
 * installed. CreateForm copies cTexto into the text box, so a change to cTexto after the window is
 * created is not displayed.
 */
#include "platform/kit/TErrorForm.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/kit/MessageService.h"

namespace {
const QString kTitle = QStringLiteral("Error");
}

TErrorForm::TErrorForm(QWidget* opener, const QString& text) : TForm(opener, FormKind::Modal), cTexto(text) {}

void TErrorForm::CreateForm()
{
    setWindowTitle(kTitle);
    resize(600, 360);
    auto* layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setPlainText(cTexto);
    layout->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton(QStringLiteral("&Salir"), this);
    connect(close, &QPushButton::clicked, this, &TForm::Close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    SetDefaultButton(close);
}

void TErrorForm::ShowError(const QString& text, QWidget* opener)
{
    if (CurrentMessageAnswerer()) {
        MsgStop(text, kTitle);
        return;
    }
    // Can live on the stack because a modal TForm does not delete itself on close.
    TErrorForm window(opener, text);
    window.ShowModal();
}
