/*
 * Works as a master and detail window: the users query feeds the left grid, and its rowChanged
 * signal makes FiltraPermisos load the permissions of the current user into the right grid.
 * CreateForm builds the controls; OnInitialize then creates the queries and binds them, so it
 * needs the grids to exist. With no data source both queries stay null, and the methods that use
 * them return early. Whether the user editor adds or edits travels through the shared flag
 * AppData::lEditarUsuario, set just before the editor is created.
 */
#include "shell/TFSeguridad.h"

#include "platform/kit/Bitmaps.h"
#include "platform/kit/GridColumns.h"
#include "platform/kit/MessageService.h"
#include "platform/kit/OptionGuard.h"
#include "platform/kit/SQLQuery.h"
#include "platform/kit/TDBBrowse.h"
#include "platform/kit/WindowParts.h"
#include "shell/AppData.h"
#include "shell/Seguridad.h"
#include "shell/TFAgregaUsuario.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grids take the Delete key for `action`.
void OnDeleteKey(TDBBrowse* grid, std::function<void()> action)
{
    // Returning false marks the key as not handled here: a different key, or Delete with a
    // modifier such as Shift, does not run the action.
    grid->SetKeyHandler([action = std::move(action)](QKeyEvent* event) {
        if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::NoModifier)
            return false;
        action();
        return true;
    });
}

}  // namespace

TFSeguridad::TFSeguridad(QWidget* opener) : TForm(opener, FormKind::MdiChild) {}

// The unique_ptr queries die after this body but before the QWidget base deletes its children, so
// grids left to the base would outlive the queries they show. Deleting a child also takes it out
// of its parent, so it is not deleted twice, and if the controls were not built the pointers are
// null and delete does nothing.
TFSeguridad::~TFSeguridad()
{
    // The grids show the queries: let them go first.
    delete oDBBrowse1;
    delete oDBBrowse2;
}

void TFSeguridad::CreateForm()
{
    setWindowTitle(QStringLiteral("Seguridad"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeBanner(this, QStringLiteral("Seguridad")));

    QGroupBox* usersGroup = MakeGroup(this, QStringLiteral("Usuarios"));
    auto* usersLayout = new QVBoxLayout(usersGroup);
    QList<QToolButton*> tools;
    usersLayout->addLayout(MakeToolRow(
        usersGroup,
        {{QStringLiteral("oBtnAgregar"), Bitmap(QStringLiteral("agregar")),
          TitledToolTip(QStringLiteral("Alta de Usuario")), [this] { NuevoUsuario(); }, QStringLiteral("Agregar")},
         {QStringLiteral("oBtnEliminar"), Bitmap(QStringLiteral("emiminar")),
          TitledToolTip(QStringLiteral("Elimina Usuario seleccionado"), QStringLiteral("Información")),
          [this] { EliminaUsuario(); }, QStringLiteral("Eliminar")},
         {QStringLiteral("oBtnEditar"), Bitmap(QStringLiteral("editar")),
          TitledToolTip(QStringLiteral("Edita los datos del Usuario")), [this] { ModiUsuario(); },
          QStringLiteral("Editar")}},
        &tools));
    // The buttons are taken by position, so these indexes must follow the order of the
    // descriptions passed above; a button inserted there shifts the ones after it.
    oBtnAgregar = tools[0];
    oBtnEliminar = tools[1];
    oBtnEditar = tools[2];
    oDBBrowse1 = new TDBBrowse(usersGroup);
    oDBBrowse1->setObjectName(QStringLiteral("oDBBrowse1"));
    oDBBrowse1->setAlternatingRowColors(true);
    oDBBrowse1->setSelectionBehavior(QAbstractItemView::SelectRows);
    usersLayout->addWidget(oDBBrowse1);

    QGroupBox* permissionsGroup = MakeGroup(this, QStringLiteral("Configuración de Permisos"));
    auto* permissionsLayout = new QVBoxLayout(permissionsGroup);
    oDBBrowse2 = new TDBBrowse(permissionsGroup);
    oDBBrowse2->setObjectName(QStringLiteral("oDBBrowse2"));
    permissionsLayout->addWidget(oDBBrowse2);

    auto* groups = new QHBoxLayout;
    // The stretch factors share the width 2 to 3: of 1000 free pixels the users get about 400 and
    // the permissions about 600.
    groups->addWidget(usersGroup, 2);
    groups->addWidget(permissionsGroup, 3);
    layout->addLayout(groups, 1);

    oBtnSalir = MakeCaptionButton(this, QStringLiteral("oBtnSalir"), QStringLiteral("&Salir"), QStringLiteral("salir"));
    connect(oBtnSalir, &QPushButton::clicked, this, &TFSeguridad::Salir);
    layout->addLayout(MakeButtonRow({oBtnSalir}));
}

void TFSeguridad::OnInitialize()
{
    OptionGuard::Attach(this, kOption);
    Inicializa();
}

void TFSeguridad::Inicializa()
{
    AppData& app = AppData::Get();
    // Reset before the data source is tested, so the flag is false even when the rest is skipped.
    app.lEditarUsuario = false;
    if (!app.oDataSourceDatos)
        return;
    oSQLQuery1 = UsersQuery(app.oDataSourceDatos.get());
    oDBBrowse1->SetQuery(oSQLQuery1.get());
    oDBBrowse1->SetColumns({FieldColumn(QStringLiteral("Id"), QStringLiteral("ID")).ReadOnly().Width(50),
                            FieldColumn(QStringLiteral("Nombre"), QStringLiteral("NOMBRE")).ReadOnly().Width(220),
                            FieldColumn(QStringLiteral("Usuario"), QStringLiteral("USUARIO")).ReadOnly().Width(100)});
    // Connected before oSQLQuery2 exists; a row change in between is harmless because
    // FiltraPermisos tests both queries for null.
    connect(oSQLQuery1.get(), &TSQLQuery::rowChanged, this, &TFSeguridad::FiltraPermisos);
    OnDeleteKey(oDBBrowse1, [this] { EliminaUsuario(); });

    oSQLQuery2 = PermissionsQuery(app.oDataSourceDatos.get());
    oDBBrowse2->SetQuery(oSQLQuery2.get());
    oDBBrowse2->SetColumns(
        {FieldColumn(QStringLiteral("Módulo"), QStringLiteral("NOM_MODULO")).ReadOnly().Width(140),
         FieldColumn(QStringLiteral("Opción"), QStringLiteral("NOM_OPCION")).Edit(CellEditor::Text).Width(220),
         FieldColumn(QStringLiteral("Acceso"), QStringLiteral("ACCESO"))
             .Edit(CellEditor::PickList, {QStringLiteral("SI"), QStringLiteral("NO")})
             .Width(70),
         FieldColumn(QStringLiteral("Tipo"), QStringLiteral("TIPO"))
             .Edit(CellEditor::PickList, {QStringLiteral("ABIERTO"), QStringLiteral("RESTRINGIDO")})
             .Width(100)
             .Hidden()});
    oDBBrowse2->SetEditable(true);
    // This handler goes straight to DeleteCurrent, without the question that EliminaUsuario asks
    // first.
    OnDeleteKey(oDBBrowse2, [this] { oDBBrowse2->DeleteCurrent(); });
    // A row that became current before the connection was made raised no call, so the first load
    // is made by hand.
    FiltraPermisos();
}

void TFSeguridad::FiltraPermisos()
{
    // A negative RecNo is treated as no current user. On this return, as on the one for a missing
    // ID, the permissions query keeps the parameters and rows it had.
    if (!oSQLQuery1 || !oSQLQuery2 || oSQLQuery1->RecNo() < 0)
        return;
    const QVariant id = oSQLQuery1->FieldGet(QStringLiteral("ID"));
    if (!id.isValid() || id.isNull())
        return;
    // The new ID must be in place before the query runs. If user 3 is current first and then user
    // 7, the first call opens the query with 3 and the second requeries it with 7.
    oSQLQuery2->SetParams({id});
    if (oSQLQuery2->IsOpen())
        oSQLQuery2->Requery();
    else
        oSQLQuery2->Open();
}

void TFSeguridad::openEditor(bool editing)
{
    if (!oSQLQuery1)
        return;
    // Set before the editor is constructed, so that it can read the mode from its constructor
    // onwards.
    AppData::Get().lEditarUsuario = editing;
    TFAgregaUsuario editor(this);
    editor.ShowModal();
}

void TFSeguridad::NuevoUsuario()
{
    openEditor(false);
    // Runs however the editor was closed, since its result is not examined.
    FiltraPermisos();
}

void TFSeguridad::ModiUsuario()
{
    // Without a selected user there is nothing to edit.
    if (!oSQLQuery1 || oSQLQuery1->RecNo() < 0)
        return;
    openEditor(true);
}

void TFSeguridad::EliminaUsuario()
{
    if (!oSQLQuery1 || oSQLQuery1->RecNo() < 0)
        return;
    const QString nombre = oSQLQuery1->FieldGet(QStringLiteral("NOMBRE")).toString();
    if (!MsgYesNo(QStringLiteral("Seguro que desea eliminar al Usuario: \r\n") + nombre, QStringLiteral("Cuidado..."),
                  false))
        return;
    // Deleted and Failed both reload the permissions, for the current row may have changed or the
    // rows shown may be out of date. Refused and NoUser reload nothing, and NoUser ends without a
    // message. On Deleted the reload comes before the message, so the grid behind the box no
    // longer waits for the answer.
    switch (DeleteUser(*oSQLQuery1)) {
    case DeleteUserResult::Deleted:
        FiltraPermisos();
        MsgInfo(QStringLiteral("Usuario eliminado"), QStringLiteral("Información..."));
        break;
    case DeleteUserResult::Refused:
        MsgAlert(QStringLiteral("No se puede eliminar al único usuario: sin usuarios registrados la empresa "
                                "volvería a quedar abierta al acceso inicial."),
                 QStringLiteral("Cuidado..."));
        break;
    case DeleteUserResult::Failed:
        MsgStop(QStringLiteral("Error al Borrar el usuario") +
                    QStringLiteral("\r\nEl usuario y sus permisos quedan como estaban; intente de nuevo."),
                QStringLiteral("Error..."));
        FiltraPermisos();
        break;
    case DeleteUserResult::NoUser:
        break;
    }
}

void TFSeguridad::Salir()
{
    Close();
}
