#pragma once
// "Empresa Nueva": registers a new company with its own copy of the template database and its
// data folder, and adds its row to the opener's grid.
#include "platform/kit/TForm.h"

class QLineEdit;
class QPushButton;
class TFGestionEmpresas;

class TFAgregarEmpresa : public TForm {
    Q_OBJECT
public:
    explicit TFAgregarEmpresa(TFGestionEmpresas* parent);

    void GuardaEmpresa();
    void Salir();

    QLineEdit* oEditNombre = nullptr;
    QLineEdit* oEditBase = nullptr;
    QPushButton* oBtnGuardar = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;

private:
    TFGestionEmpresas* m_parent;
};
