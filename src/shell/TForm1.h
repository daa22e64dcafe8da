#pragma once
// "Parámetros de Instalación y Configuración": the set-up form of an installation whose company
// database would live on a database server. Nothing in the application opens it. Server
// databases are not supported here: "Siguiente" (hidden) says so and connects to nothing; the
// account such a connection would use belongs in the installation settings, never in code.
#include "platform/kit/TForm.h"

#include <QMap>

class QLineEdit;
class QPushButton;

class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* opener = nullptr);

    void Aceptar();
    void Cancela();
    void VerCarpeta(QLineEdit* field);

    // Fields by caption ("Servidor", "Base de Datos", "Archivos SAT", ...).
    QLineEdit* Field(const QString& caption) const { return m_fields.value(caption); }
    QPushButton* oBtnSiguiente = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;

private:
    QMap<QString, QLineEdit*> m_fields;
};
