#pragma once
// "Datos Adicionales": the dictionary of the additional data that documents offer (rows of
// diccionariodatos for the set "DAD"). Definitions are added through "Diccionario de Datos",
// edited in place once the edit button is used, and deleted after a question. A label is also
// the name of a report variable, so one that names a value the document templates already
// receive is refused.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;

class TFDiccionarioDatos : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 7};
    explicit TFDiccionarioDatos(QWidget* opener = nullptr);
    ~TFDiccionarioDatos() override;

    TSQLQuery* ListQuery() const { return oSQLQuery1.get(); }
    TDBBrowse* Grid() const { return oDBBrowse7; }

    void AgregaLinea();
    void PermiteEdicion();
    void EliminaSeleccion();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void FiltraCamposDelBrow7();

    std::unique_ptr<TSQLQuery> oSQLQuery1;
    TDBBrowse* oDBBrowse7 = nullptr;
};
