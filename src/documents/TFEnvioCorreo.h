#pragma once
// "Envío de Correo Electrónico": the address a stored document is mailed to; "&Continuar" sends
// it with its body and, for a valid document, its XML and PDF attached.
#include "platform/kit/TForm.h"

#include <QMap>
#include <QVariant>

class QLineEdit;
class QPushButton;

class TFEnvioCorreo : public TForm {
    Q_OBJECT
public:
    explicit TFEnvioCorreo(QWidget* opener = nullptr);

    QString Correo;                      // the address proposed
    QString Estado;                      // STATUS_DOCUMENTO
    QString cDocu;                       // the kind of document named in the body
    bool lPago = false;                  // a payment receipt (its files are in ".\Pagos")
    QMap<QString, QVariant> aDocumento;  // the stored row, by column

    QLineEdit* Address() const { return oCorreo; }

    void CargaCorreo();
    void MandaCorreo();
    void Salir();

protected:
    void CreateForm() override;

private:
    QLineEdit* oCorreo = nullptr;
    QPushButton* m_continuar = nullptr;
    QPushButton* m_salir = nullptr;
};
