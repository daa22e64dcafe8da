/*
 * Shows a two-field modal form, hands both texts to CreateCompany() and appends the row it returns
 * to the opener's grid. The opener supplies the existing rows and receives the new one, so without
 * it saving does nothing. After a refusal the form stays open for another try.
 */
#include "shell/TFAgregarEmpresa.h"

#include "foundation/WaitWindow.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/TMaskEdit.h"
#include "platform/kit/WindowParts.h"
#include "shell/GestionEmpresas.h"
#include "shell/Login.h"
#include "shell/TFGestionEmpresas.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFAgregarEmpresa::TFAgregarEmpresa(TFGestionEmpresas* parent) : TForm(parent, FormKind::Modal), m_parent(parent) {}

void TFAgregarEmpresa::CreateForm()
{
    setWindowTitle(QStringLiteral("Empresa Nueva"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* group = MakeGroup(this, QStringLiteral("Datos Generales"));
    auto* form = new QFormLayout(group);
    oEditNombre = new QLineEdit(group);
    oEditNombre->setObjectName(QStringLiteral("oEditNombre"));
    oEditNombre->setMinimumWidth(300);
    oEditBase = new QLineEdit(group);
    oEditBase->setObjectName(QStringLiteral("oEditBase"));
    // The file name is typed in upper case.
    ForceLetterCase(oEditBase, LetterCase::Upper);
    form->addRow(QStringLiteral("Nombre"), oEditNombre);
    form->addRow(QStringLiteral("Base de Datos"), oEditBase);
    layout->addWidget(group);

    oBtnGuardar =
        MakeCaptionButton(this, QStringLiteral("oBtnGuardar"), QStringLiteral("&Guardar"), QStringLiteral("guardar"));
    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnGuardar, &QPushButton::clicked, this, &TFAgregarEmpresa::GuardaEmpresa);
    connect(oBtnSalir, &QPushButton::clicked, this, &TFAgregarEmpresa::Salir);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(oBtnGuardar);
    buttons->addWidget(oBtnSalir);
    layout->addLayout(buttons);
}

void TFAgregarEmpresa::GuardaEmpresa()
{
    if (!m_parent)
        return;
    WaitGuard wait(QStringLiteral("Creando Nueva Empresa..."));
    // The callback lets CreateCompany() take the wait window down while it is still running.
    const NewCompanyResult r =
        CreateCompany(CfdiIniPath(), m_parent->Rows(), oEditNombre->text(), oEditBase->text(), [] { WAITOFF(); });
    // Only the focus is handled here, with no message; when the result names neither field, the
    // focus stays where it is.
    if (!r.ok) {
        if (r.focus == CompanyField::Nombre)
            oEditNombre->setFocus();
        else if (r.focus == CompanyField::BaseDeDatos)
            oEditBase->setFocus();
        return;
    }
    // Reached only on success, so the grid never gains a company that was not created. The row
    // comes from the result, not from the two fields.
    m_parent->AddRow(r.row);
    if (r.folderCreated)
        MsgInfo(QStringLiteral("Se ha creado el directorio ") + r.dataFolder, QCoreApplication::applicationName());
    // The guard object lives until the function returns, so the wait window is taken down
    // explicitly before the form closes.
    WAITOFF();
    Close();
}

void TFAgregarEmpresa::Salir()
{
    Close();
}
