#pragma once
// "Cambio de los Formatos por Defecto para generación de PDFs": the default templates of one
// document type (TipoDocumento, a display name set by the opener); nothing is stored.
#include "platform/kit/TForm.h"

class QLabel;
class TComboBox;

class TFCambioPlantillasFR3 : public TForm {
    Q_OBJECT
public:
    explicit TFCambioPlantillasFR3(QWidget* opener = nullptr);

    QString TipoDocumento;
    QLabel* oTitulo = nullptr;
    TComboBox* oFormato = nullptr;
    TComboBox* oFormatoPed = nullptr;

    void CargaPlantillas();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
};
