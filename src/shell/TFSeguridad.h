#pragma once
// "Seguridad": the users of the company and the permissions of the selected user. Permissions
// are switched between "SI" and "NO" in place; users are added and edited in TFAgregaUsuario
// and deleted with their permission rows (the button or the Delete key, after a question).
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;
class QToolButton;
class QPushButton;

class TFSeguridad : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 5};
    explicit TFSeguridad(QWidget* opener = nullptr);
    ~TFSeguridad() override;

    void Salir();
    void NuevoUsuario();
    void EliminaUsuario();
    void ModiUsuario();
    void FiltraPermisos();

    std::unique_ptr<TSQLQuery> oSQLQuery1;  // users ("select * from usuarios")
    std::unique_ptr<TSQLQuery> oSQLQuery2;  // permissions of the current user
    TDBBrowse* oDBBrowse1 = nullptr;        // users grid
    TDBBrowse* oDBBrowse2 = nullptr;        // permissions grid
    QToolButton* oBtnAgregar = nullptr;
    QToolButton* oBtnEliminar = nullptr;
    QToolButton* oBtnEditar = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void Inicializa();
    void openEditor(bool editing);
};
