/*
 * Shows a text in an editable memo inside a modal window. The opener fills the public strings
 * first: CreateForm copies cTexto into the memo and OnInitialize puts cTitulo in the caption.
 * Edits stay in the memo and never flow back to cTexto.
 */
#include "foundation/TFVisorArchivo.h"

#include "foundation/DialogSupport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFVisorArchivo::TFVisorArchivo(QWidget* opener) : TForm(opener, FormKind::Modal)
{
    setObjectName(QStringLiteral("TFVisorArchivo"));
}

void TFVisorArchivo::CreateForm()
{
    setWindowTitle(QStringLiteral("Visor de Archivo"));
    resize(690, 540);
    auto* layout = new QVBoxLayout(this);

    auto* group = new QGroupBox(QStringLiteral("Contenido"), this);
    auto* groupLayout = new QHBoxLayout(group);
    auto* bitmap = new QLabel(group);
    bitmap->setPixmap(Bitmap(QStringLiteral("visor")).pixmap(48, 48));
    bitmap->setAlignment(Qt::AlignTop);
    groupLayout->addWidget(bitmap);
    // The text is copied here once, so a cTexto assigned later does not appear; Memo() is null
    // until this line has run.
    m_memo = new QPlainTextEdit(cTexto, group);
    m_memo->setObjectName(QStringLiteral("memo"));
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    groupLayout->addWidget(m_memo, 1);
    layout->addWidget(group, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* exit = new QPushButton(Bitmap(QStringLiteral("salir")), QStringLiteral("&Salir"), this);
    exit->setObjectName(QStringLiteral("salir"));
    connect(exit, &QPushButton::clicked, this, &TForm::Close);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
}

void TFVisorArchivo::OnInitialize()
{
    // There is no test for an empty cTitulo, which would leave the window without a caption of its
    // own.
    setWindowTitle(cTitulo);
}
