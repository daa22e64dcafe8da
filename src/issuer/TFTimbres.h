#pragma once
// "Consulta de Timbres": the stamps bought (edited through the shared parameters row, the same
// edit as the provider and parameters windows), used and available.
#include "issuer/StampCount.h"
#include "platform/kit/TForm.h"

class QLineEdit;
class QToolButton;
class SharedRowEdit;

class TFTimbres : public TForm {
    Q_OBJECT
public:
    explicit TFTimbres(QWidget* opener = nullptr);

    QLineEdit* Adquiridos() const { return oEdtAdquiridos; }
    QLineEdit* Usados() const { return oEdtUsados; }
    QLineEdit* Disponibles() const { return oEdtDisponibles; }
    QToolButton* BotonEditar() const { return oBtnEditar; }

    void EditarTimbres();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
    // An edit this dialog began and did not save is discarded when it closes.
    void OnDestroy() override;

private:
    void CargaDatos();
    void showBought();
    void showAvailable();

    SharedRowEdit* m_shared = nullptr;
    StampCount m_count;
    QLineEdit* oEdtAdquiridos = nullptr;
    QLineEdit* oEdtUsados = nullptr;
    QLineEdit* oEdtDisponibles = nullptr;
    QToolButton* oBtnEditar = nullptr;
};
