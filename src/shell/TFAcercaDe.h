#pragma once
// "Acerca de...": the product's version and description, opened modally from the main menu.
#include "platform/kit/TForm.h"

class QLabel;
class QPushButton;

class TFAcercaDe : public TForm {
    Q_OBJECT
public:
    explicit TFAcercaDe(QWidget* opener = nullptr);

    void Salir();

    QLabel* oLabelVersion = nullptr;
    QLabel* oLabelDescripcion = nullptr;
    QPushButton* oBtnSalir = nullptr;

protected:
    void CreateForm() override;
};
