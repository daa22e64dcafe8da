#pragma once
// "Cuenta predial": adds a property-tax account (nAccion 1) or edits the highlighted one
// (nAccion 0) through the accounts page query of the catalogue window. The RFC must belong to a
// customer when the focus leaves its field; the button beside it picks the customer from a list.
#include "catalogs/CatalogRecordDialog.h"
#include "catalogs/selecClientePredial.h"

#include <QPointer>

class QLineEdit;
class QToolButton;

class TFAgregaCuentaPredial : public CatalogRecordDialog {
    Q_OBJECT
public:
    TFAgregaCuentaPredial(QWidget* opener, TSQLQuery* pageQuery);

    QLineEdit* Rfc() const { return oEdtRfc; }
    QLineEdit* Nombre() const { return oEdtNombre; }
    QLineEdit* Referencia() const { return oEdtReferencia; }
    QLineEdit* Cuenta() const { return oEdtCuenta; }
    selecClientePredial* Picker() const { return m_picker; }

    // Opens the customer picker without waiting.
    void BuscaCliente();
    bool validaRFC();
    void GuardaArticuloCliente();

protected:
    void CreateForm() override;
    void ConfiguraCampos() override;

private:
    QLineEdit* oEdtRfc = nullptr;
    QToolButton* oBtnRfc = nullptr;
    QLineEdit* oEdtNombre = nullptr;
    QLineEdit* oEdtReferencia = nullptr;
    QLineEdit* oEdtCuenta = nullptr;
    QPointer<selecClientePredial> m_picker;
};
