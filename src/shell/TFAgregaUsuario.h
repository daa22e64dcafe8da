#pragma once
// "Datos del Usuario": the modal editor of one user, writing through the users dataset of the
// TFSeguridad that opens it. AppData lEditarUsuario says whether it edits the current user or
// adds one. The password fields always start empty: editing, leaving both empty keeps the
// stored password.
#include "platform/kit/TForm.h"

class QLineEdit;
class QPushButton;
class TFSeguridad;

class TFAgregaUsuario : public TForm {
    Q_OBJECT
public:
    explicit TFAgregaUsuario(TFSeguridad* parent);

    bool lEditar = false;
    bool Saved() const { return m_saved; }

    void AgregaGuarda();
    void Salir();

    QLineEdit* oEditNombre = nullptr;
    QLineEdit* oEditUsuario = nullptr;
    QLineEdit* oEditPassword = nullptr;
    QLineEdit* oEditConfirmar = nullptr;
    QPushButton* oBtnGuardar = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    TFSeguridad* m_parent;
    bool m_saved = false;
};
