#pragma once
// "Validador de Comprobantes Fiscales Digitales del SAT": the authority's verification pages
// inside the program (the menu command "&Validador CFD").
#include "documents/SatPagesWindow.h"

class TFValidadorCFD : public SatPagesWindow {
    Q_OBJECT
public:
    explicit TFValidadorCFD(QWidget* opener = nullptr);
};
