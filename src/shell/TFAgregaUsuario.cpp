/*
 * Builds the modal user form, fills it from the parent's current users record when editing, and
 * writes the checked input back through that same dataset. OnInitialize copies the edit flag from
 * AppData once and AgregaGuarda works from the copy, so the flag has to be set before the form
 * initialises. A refused or failed save leaves the form open with the typed texts; a successful
 * one closes it.
 */
#include "shell/TFAgregaUsuario.h"

#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/Seguridad.h"
#include "shell/TFSeguridad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFAgregaUsuario::TFAgregaUsuario(TFSeguridad* parent) : TForm(parent, FormKind::Modal), m_parent(parent) {}

void TFAgregaUsuario::CreateForm()
{
    setWindowTitle(QStringLiteral("Datos del Usuario"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Adds one grid row (caption, field, optional note in a third column) and returns the field so
    // that the caller can keep it in its member.
    auto field = [this, grid](int row, const QString& label, int limit, bool masked, const QString& note) {
        auto* edit = new QLineEdit(this);
        // The limit holds for typing, pasting and setText() alike.
        edit->setMaxLength(limit);
        if (masked)
            edit->setEchoMode(QLineEdit::Password);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        if (!note.isEmpty())
            grid->addWidget(new QLabel(note, this), row, 2);
        return edit;
    };
    const QString note = QStringLiteral("(Máximo 10 caracteres)");
    oEditNombre = field(0, QStringLiteral("Nombre"), 30, false, {});
    oEditUsuario = field(1, QStringLiteral("Usuario"), 10, false, note);
    oEditPassword = field(2, QStringLiteral("Password"), 10, true, note);
    oEditConfirmar = field(3, QStringLiteral("Confirmar Password"), 10, true, {});
    oEditNombre->setObjectName(QStringLiteral("oEditNombre"));
    oEditUsuario->setObjectName(QStringLiteral("oEditUsuario"));
    oEditPassword->setObjectName(QStringLiteral("oEditPassword"));
    oEditConfirmar->setObjectName(QStringLiteral("oEditConfirmar"));
    oEditNombre->setMinimumWidth(240);
    layout->addLayout(grid);

    oBtnGuardar =
        MakeCaptionButton(this, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnGuardar, &QPushButton::clicked, this, &TFAgregaUsuario::AgregaGuarda);
    connect(oBtnSalir, &QPushButton::clicked, this, &TFAgregaUsuario::Salir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(oBtnGuardar);
    buttons->addWidget(oBtnSalir);
    layout->addLayout(buttons);
}

void TFAgregaUsuario::OnInitialize()
{
    lEditar = AppData::Get().lEditarUsuario;
    TSQLQuery* users = m_parent ? m_parent->oSQLQuery1.get() : nullptr;
    // A negative record number means there is no current user: the fields then stay empty, while
    // lEditar keeps its value.
    if (lEditar && users && users->RecNo() >= 0) {
        oEditNombre->setText(users->FieldGet(QStringLiteral("NOMBRE")).toString());
        oEditUsuario->setText(users->FieldGet(QStringLiteral("USUARIO")).toString());
        // The stored password is never put back into a field.
        oEditPassword->setPlaceholderText(QStringLiteral("(sin cambio)"));
    }
}

void TFAgregaUsuario::AgregaGuarda()
{
    const UserInput input{oEditNombre->text(), oEditUsuario->text(), oEditPassword->text(), oEditConfirmar->text()};
    // The mode matters to the check: two empty password fields are acceptable when editing, where
    // they keep the stored password.
    if (const auto refusal = CheckUserInput(input, lEditar)) {
        // The refusal's title picks the kind of box, so a changed "Error..." title in
        // CheckUserInput() would turn the stop box into an alert.
        if (refusal->title == QLatin1String("Error..."))
            MsgStop(refusal->text, refusal->title);
        else
            MsgAlert(refusal->text, refusal->title);
        // Any focus value other than Usuario or Password ends at the confirmation field.
        QLineEdit* focus = refusal->focus == UserField::Usuario    ? oEditUsuario
                           : refusal->focus == UserField::Password ? oEditPassword
                                                                   : oEditConfirmar;
        focus->setFocus();
        return;
    }
    TSQLQuery* users = m_parent ? m_parent->oSQLQuery1.get() : nullptr;
    // A missing parent or dataset is reported just like a failed write.
    if (!users || !SaveUser(*users, input, lEditar)) {
        MsgStop(QStringLiteral("No se registró el usuario; no se guardó ningún cambio."), QStringLiteral("Error..."));
        return;
    }
    // Set only after a successful write, so the opener can tell from Saved() whether the form was
    // left by saving or by "&Salir".
    m_saved = true;
    MsgInfo(QStringLiteral("Usuario Registrado"), QStringLiteral("Información..."));
    Close();
}

void TFAgregaUsuario::Salir()
{
    Close();
}
