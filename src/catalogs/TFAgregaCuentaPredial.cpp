/*
 * Edits a property-tax account and ties it to a customer by RFC. The customer's name is only
 * shown: it comes from a lookup through NameOf or from the picker, and is not part of what is
 * saved. An RFC reaches the form by typing, where validaRFC looks it up when the focus leaves the
 * field, or from the picker opened by BuscaCliente, which delivers RFC and name together.
 * GuardaArticuloCliente passes the three account columns to SaveRecord.
 */
#include "catalogs/TFAgregaCuentaPredial.h"

#include "catalogs/CatalogQueries.h"
#include "catalogs/RecordForm.h"
#include "catalogs/selecClientePredial.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Gives nullopt both for an unknown customer and when there is no data source, so callers see the
// two cases as one.
std::optional<QString> NameOf(const QString& rfc)
{
    DataSource* db = AppData::Get().oDataSourceDatos.get();
    return db ? CustomerNameByRfc(*db, rfc) : std::nullopt;
}

}  // namespace

TFAgregaCuentaPredial::TFAgregaCuentaPredial(QWidget* opener, TSQLQuery* pageQuery)
    : CatalogRecordDialog(opener, pageQuery)
{}

void TFAgregaCuentaPredial::CreateForm()
{
    setWindowTitle(QStringLiteral("Cuenta predial"));
    auto* layout = new QVBoxLayout(this);
    QGroupBox* cliente = MakeGroup(this, QStringLiteral("Datos Cliente"));
    auto* form = new QFormLayout(cliente);
    oEdtRfc = MakeCaseEdit(cliente, QStringLiteral("oEdtRfc"), TextCase::Upper);
    oBtnRfc = new QToolButton(cliente);
    oBtnRfc->setObjectName(QStringLiteral("oBtnRfc"));
    oBtnRfc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    oBtnRfc->setToolTip(QStringLiteral("Clientes"));
    connect(oBtnRfc, &QToolButton::clicked, this, &TFAgregaCuentaPredial::BuscaCliente);
    auto* rfcRow = new QWidget(cliente);
    auto* rfcLayout = new QHBoxLayout(rfcRow);
    rfcLayout->setContentsMargins(0, 0, 0, 0);
    rfcLayout->addWidget(oEdtRfc);
    rfcLayout->addWidget(oBtnRfc);
    // The row holds a container with the edit and its button; the label is tied to the edit, since
    // the container itself is not where one types.
    AddFieldRow(form, QStringLiteral("R.F.C."), rfcRow, true)->setBuddy(oEdtRfc);
    oEdtNombre = new QLineEdit(cliente);
    oEdtNombre->setObjectName(QStringLiteral("oEdtNombre"));
    // Disabled because the name follows from the RFC and is not entered by hand.
    oEdtNombre->setEnabled(false);
    AddFieldRow(form, QStringLiteral("Nombre"), oEdtNombre);
    layout->addWidget(cliente);

    QGroupBox* cuenta = MakeGroup(this, QStringLiteral("Datos Cuenta Predial"));
    auto* form2 = new QFormLayout(cuenta);
    oEdtReferencia = MakeCaseEdit(cuenta, QStringLiteral("oEdtReferencia"), TextCase::Upper);
    AddFieldRow(form2, QStringLiteral("Referencia"), oEdtReferencia);
    oEdtCuenta = MakeCaseEdit(cuenta, QStringLiteral("oEdtCuenta"), TextCase::Upper);
    AddFieldRow(form2, QStringLiteral("Cuenta Predial"), oEdtCuenta);
    layout->addWidget(cuenta);

    const RecordButtons buttons = AddRecordButtons(this, layout);
    connect(buttons.guardar, &QPushButton::clicked, this, &TFAgregaCuentaPredial::GuardaArticuloCliente);
    connect(buttons.salir, &QPushButton::clicked, this, &CatalogRecordDialog::Salir);
    setMinimumWidth(420);
    // Ties validaRFC to the RFC field; the exit button is handed over as well.
    SetLeaveCheck(this, oEdtRfc, buttons.salir, [this] { return validaRFC(); });
}

void TFAgregaCuentaPredial::ConfiguraCampos()
{
    if (!Editing())
        return;
    // The RFC is set first because the name below is looked up from this edit. A customer that is
    // not found leaves the name blank, without a message.
    oEdtRfc->setText(Current(QStringLiteral("RFC")).toString());
    oEdtReferencia->setText(Current(QStringLiteral("REFERENCIA")).toString());
    oEdtCuenta->setText(Current(QStringLiteral("CUENTA_PREDIAL")).toString());
    oEdtNombre->setText(NameOf(oEdtRfc->text()).value_or(QString()));
}

// Keeps to one picker at a time and returns at once; the choice arrives later through the
// callback.
void TFAgregaCuentaPredial::BuscaCliente()
{
    // m_picker is a QPointer, so it turns null by itself when the picker is destroyed, and the
    // next press then opens a new one.
    if (m_picker) {
        m_picker->activateWindow();
        return;
    }
    // The callback runs after this method has returned, perhaps when the dialog is gone; the
    // guarded pointer then is null and the choice is dropped.
    QPointer<TFAgregaCuentaPredial> self(this);
    m_picker = new selecClientePredial(this, [self](const QString& rfc, const QString& nombre) {
        if (!self)
            return;
        // The picker supplies the name too, so no lookup is needed here.
        self->oEdtRfc->setText(rfc);
        self->oEdtNombre->setText(nombre);
        self->oEdtReferencia->setFocus();
    });
    m_picker->Show();
}

bool TFAgregaCuentaPredial::validaRFC()
{
    // The name is written before the result is tested, so an unknown RFC also clears the name of
    // the customer shown before.
    const std::optional<QString> nombre = NameOf(oEdtRfc->text());
    oEdtNombre->setText(nombre.value_or(QString()));
    if (nombre)
        return true;
    MsgAlert(
        QStringLiteral("Ese cliente no existe") +
            QStringLiteral("\r\nEscriba el R.F.C. de un cliente del catálogo o elíjalo con el botón de la derecha."),
        QCoreApplication::applicationName());
    return false;
}

void TFAgregaCuentaPredial::GuardaArticuloCliente()
{
    // The name is left out: it belongs to the customer, not to the account.
    const ColumnValues values = {
        {QStringLiteral("RFC"), oEdtRfc->text()},
        {QStringLiteral("REFERENCIA"), oEdtReferencia->text()},
        {QStringLiteral("CUENTA_PREDIAL"), oEdtCuenta->text()},
    };
    SaveRecord(values);
}
