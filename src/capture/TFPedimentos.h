#pragma once
// TFPedimentos: the customs-number dialog of the capture windows. The caller sets NumeroPed,
// shows the dialog modally and reads TipoMovimiento (0 when closed with "&Salir"):
// 1 the number goes to the current line, 2 to every line, 3 it is removed from every line.
#include "platform/kit/TForm.h"

#include <QString>

class QLineEdit;
class QPushButton;

class TFPedimentos : public TForm {
    Q_OBJECT
public:
    explicit TFPedimentos(QWidget* opener = nullptr);

    QString NumeroPed;
    int TipoMovimiento = 0;
    QString FechaPed;  // declared for the customs data; nothing sets or reads them
    QString AduanaPed;

    QLineEdit* NumeroEdit() const { return oEdtNumero; }
    void Articulo();  // "&Artículo"
    void Todos();     // "&Todos"
    void Elimina();   // "&Elimina"

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    // The typed number, or false after the "required" warning.
    bool Requerido() const;
    void Acepta(int movimiento);

    QLineEdit* oEdtNumero = nullptr;
};
