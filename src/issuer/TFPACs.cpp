/*
 * Builds the window that shows the active stamping provider and the account's user name from the
 * shared parameters row. CreateForm makes the controls, then CargaDatos attaches them to that row
 * and hands the edit state to a SharedRowEdit, which this window keeps but does not duplicate.
 * Clicks on the edit button go through EditaDatos to that object, and its editingChanged signal
 * comes back to showEditState, so the button follows the row even when another window starts or
 * ends the edit. Closing runs OnDestroy, which gives up an edit begun here.
 */
#include "issuer/TFPACs.h"

#include "issuer/TFTimbres.h"
#include "platform/kit/Bitmaps.h"
#include "platform/kit/FieldBinding.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TComboBox.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/SharedRowEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The option "Configuración", item 8, that opens this window.
}  // namespace

TFPACs::TFPACs(QWidget* opener) : TForm(opener, FormKind::Plain) {}

void TFPACs::CreateForm()
{
    setWindowTitle(QStringLiteral("Datos de su Proveedor de Timbrado"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("PAC's - Proveedores de Timbrado")));

    auto* pac = new QHBoxLayout;
    auto* pacLabel = new QLabel(QStringLiteral("PAC Activo"), this);
    pacLabel->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    oCbxPac = new TComboBox(this);
    oCbxPac->setObjectName(QStringLiteral("oCbxPac"));
    oCbxPac->SetItems({QStringLiteral("DIVERZA"), QStringLiteral("Bravenor")});
    pac->addWidget(pacLabel);
    pac->addWidget(oCbxPac, 1);
    layout->addLayout(pac);

    QGroupBox* cuenta = MakeGroup(this, QString());
    auto* form = new QFormLayout(cuenta);
    oEdtUsuario = new QLineEdit(cuenta);
    oEdtUsuario->setObjectName(QStringLiteral("oEdtUsuario"));
    form->addRow(QStringLiteral("Usuario"), oEdtUsuario);
    QPushButton* timbres =
        MakeCaptionButton(cuenta, QStringLiteral("oBtnTimbres"), QStringLiteral("&Timbres"), QStringLiteral("view"),
                          TitledToolTip(QStringLiteral("Permite editar los Datos")));
    connect(timbres, &QPushButton::clicked, this, &TFPACs::Timbres);
    form->addRow(QString(), timbres);
    layout->addWidget(cuenta);

    oBtnEditar = MakeCaptionButton(this, QStringLiteral("oBtnEditar"), QStringLiteral("&Editar"),
                                   QStringLiteral("editar"), QStringLiteral("Permite editar los Datos"));
    QPushButton* salir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"),
                                           QStringLiteral("salir"), QStringLiteral("Cierra la ventana"));
    connect(oBtnEditar, &QPushButton::clicked, this, &TFPACs::EditaDatos);
    connect(salir, &QPushButton::clicked, this, &TFPACs::Salir);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(oBtnEditar);
    bottom->addWidget(salir);
    layout->addLayout(bottom);
}

void TFPACs::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    CargaDatos();
}

// Without a parameters row nothing is bound and m_shared stays null; EditaDatos, Salir and
// ActivaOpcion test for that before they use it.
void TFPACs::CargaDatos()
{
    TSQLQuery* row = AppData::Get().oDataSetParametros.get();
    if (!row)
        return;
    // The combo is bound straight to the row, while the user name below goes through the shared
    // edit.
    FieldBinding::Bind(oCbxPac, row, QStringLiteral("PAC_ACTIVO"));
    m_shared = new SharedRowEdit(row, this);
    m_shared->Bind(oEdtUsuario, QStringLiteral("BRV_USUARIO"));
    connect(m_shared, &SharedRowEdit::editingChanged, this, &TFPACs::showEditState);
    // Opened while another window edits the same row: this one shows that edit too.
    showEditState(m_shared->IsEditing());
}

// Draws the button from the state passed in and keeps none of its own, so it can be called
// repeatedly, from the signal or directly, with the same result.
void TFPACs::showEditState(bool editing)
{
    if (editing) {
        oBtnEditar->setText(QStringLiteral("Guardar"));
        oBtnEditar->setToolTip(QStringLiteral("Impide editar los Datos."));
        oBtnEditar->setIcon(Bitmap(QStringLiteral("aceptar")));
    } else {
        oBtnEditar->setText(QStringLiteral("Editar"));
        oBtnEditar->setToolTip(QStringLiteral("Permite editar los Datos."));
        oBtnEditar->setIcon(Bitmap(QStringLiteral("editar")));
    }
}

void TFPACs::EditaDatos()
{
    if (!m_shared)
        return;
    // A refused write keeps the edit and what was typed; the data source has said why.
    m_shared->Toggle();
    // The state is read back instead of assumed, because Toggle may have been refused: a failed
    // save must still show "Guardar".
    showEditState(m_shared->IsEditing());
}

void TFPACs::Timbres()
{
    // The dialog works on the same parameters row, so an edit already open here is open there too.
    TFTimbres dialog(this);
    dialog.ShowModal();
}

void TFPACs::Salir()
{
    // Runs before Close, so the pending edit is dealt with while the window is still up; OnDestroy
    // makes its own check afterwards for closings that do not pass through here.
    if (m_shared)
        m_shared->CancelPending();
    Close();
}

// The window is closing ("&Salir" or its close box): its launcher comes back through the
// option guard.
void TFPACs::OnDestroy()
{
    ActivaOpcion();
}

// Cancels through CancelIfStartedHere so that closing this window does not throw away what the
// user is typing in another window that began the edit.
void TFPACs::ActivaOpcion()
{
    if (m_shared)
        m_shared->CancelIfStartedHere();
}
