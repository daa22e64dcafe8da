#pragma once
// "Portal de Contribuyentes": the authority's help page on electronic invoices inside the
// program. No option of the main window opens it.
#include "documents/SatPagesWindow.h"

class PortalContribuyentes : public SatPagesWindow {
    Q_OBJECT
public:
    explicit PortalContribuyentes(QWidget* opener = nullptr);
};
