#pragma once
// "Artículo": adds an article (nAccion 1) or edits the highlighted one (nAccion 0) through the
// articles page query of the catalogue window. The unit is required and the price is 0 to
// 9,999,999.99; a refused save keeps what was typed.
#include "catalogs/CatalogRecordDialog.h"

class QLineEdit;
class TComboBox;
class TMaskEdit;

class TFAgregaArticulo : public CatalogRecordDialog {
    Q_OBJECT
public:
    TFAgregaArticulo(QWidget* opener, TSQLQuery* pageQuery);

    QLineEdit* Equivalencia() const { return oEdtEquivalencia; }
    QLineEdit* Descripcion() const { return oEdtDescripcion; }
    QLineEdit* Unidad() const { return oEdtUnidad; }
    TMaskEdit* Precio() const { return oMskPrecio; }
    TComboBox* ProductoServicio() const { return oCbxPrSe; }
    TComboBox* ClaveUnidad() const { return oCbxUnidad; }

    void GuardaArticuloCliente();

protected:
    void CreateForm() override;

private:
    void CargaListaPrSe();
    void CargaClaveUnidad();
    void ConfiguraCampos();

    QLineEdit* oEdtEquivalencia = nullptr;
    QLineEdit* oEdtDescripcion = nullptr;
    QLineEdit* oEdtUnidad = nullptr;
    TMaskEdit* oMskPrecio = nullptr;
    TComboBox* oCbxPrSe = nullptr;
    TComboBox* oCbxUnidad = nullptr;
};
