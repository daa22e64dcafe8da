#pragma once
// "Clientes": the customer picker of the property-tax account dialog, a plain window shown
// without waiting. Enter or a double click on a row hands its RFC and name to the opener and
// closes; closing it otherwise changes nothing. It closes with the window that opened it.
#include "platform/kit/TForm.h"

#include <functional>
#include <memory>

class TDBBrowse;
class TSQLQuery;

class selecClientePredial : public TForm {
    Q_OBJECT
public:
    using PickHandler = std::function<void(const QString& rfc, const QString& nombre)>;
    selecClientePredial(QWidget* opener, PickHandler onPick);
    ~selecClientePredial() override;

    TDBBrowse* Grid() const { return oBrowse; }
    // Hands the highlighted row to the opener and closes; nothing from an empty grid.
    void salir();

protected:
    void CreateForm() override;

private:
    void cargaDatos();

    PickHandler m_onPick;
    std::unique_ptr<TSQLQuery> oSQLQuery1;
    TDBBrowse* oBrowse = nullptr;
};
