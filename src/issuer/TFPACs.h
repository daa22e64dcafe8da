#pragma once
// "Datos de su Proveedor de Timbrado": the stamping provider and the account's user name of the
// shared parameters row, edited with the same edit as the parameters window; "&Timbres" shows
// the stamps bought, used and left. Closing the window in any way discards an edit it began
// and did not save, so no document is ever stamped with an unsaved account user.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

class QLineEdit;
class QPushButton;
class SharedRowEdit;
class TComboBox;

class TFPACs : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 8};
    explicit TFPACs(QWidget* opener = nullptr);

    TComboBox* PacActivo() const { return oCbxPac; }
    QLineEdit* Usuario() const { return oEdtUsuario; }
    QPushButton* BotonEditar() const { return oBtnEditar; }

    void EditaDatos();
    void Timbres();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void CargaDatos();
    void ActivaOpcion();
    void showEditState(bool editing);

    SharedRowEdit* m_shared = nullptr;
    TComboBox* oCbxPac = nullptr;
    QLineEdit* oEdtUsuario = nullptr;
    QPushButton* oBtnEditar = nullptr;
};
