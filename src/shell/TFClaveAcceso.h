#pragma once
// TFClaveAcceso: the login with company choice that every run begins with. It opens the chosen
// company's database as AppData::Get().oDataSourceDatos and leaves the outcome in
// AppData::Get().nId_Usuario: the user's id, AppData::FirstRunUserId or AppData::CancelledLoginId.
// It has no border or title bar; only "&Salir" and an accepted "Aceptar" close it (not Escape,
// not a close request of the desktop). "Aceptar" is shown from the start; Enter in the password
// field, with both fields filled, presses it.
#include "platform/kit/TForm.h"
#include "shell/Login.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFClaveAcceso : public TForm {
    Q_OBJECT
public:
    explicit TFClaveAcceso(QWidget* opener = nullptr);

    QStringList aConexiones;  // database paths of section "Conexion", in file order
    QString cNombreEmpresa;   // company field's text at the last press of "Aceptar"

    QComboBox* oCombobox1 = nullptr;  // company
    QLineEdit* oEdit1 = nullptr;      // user name
    QLineEdit* oEdit2 = nullptr;      // password
    QPushButton* oBtnBmp1 = nullptr;  // "Aceptar"
    QPushButton* oBtnBmp2 = nullptr;  // "&Salir"

    void Aceptar();
    void Cancela();

protected:
    void CreateForm() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargaEmpresas();
    bool ActivaAceptar();
    bool BothFieldsFilled() const;
    void EnterAccepts();
    void Refused();

    CompanyList m_companies;
    bool m_closing = false;
};
