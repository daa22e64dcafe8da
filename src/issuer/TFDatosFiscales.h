#pragma once
// "Datos Fiscales": the issuer row (AppData oDataSetDatosFiscales) viewed and edited in place.
// The edit state is the shared row's own, so a saved change is seen at once by every reader.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <QMap>

class QLineEdit;
class QPushButton;
class SharedRowEdit;

class TFDatosFiscales : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 1};
    explicit TFDatosFiscales(QWidget* opener = nullptr);

    QLineEdit* EditOf(const QString& column) const { return m_edits.value(column); }

    void EditaDatos();
    void VerRegimenes();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaDatosFiscales();
    void showEditState(bool editing);

    SharedRowEdit* m_shared = nullptr;
    QMap<QString, QLineEdit*> m_edits;
    QPushButton* oBtnRegimen = nullptr;
    QPushButton* oBtnEditar = nullptr;
    QPushButton* oBtnSalir = nullptr;
};
