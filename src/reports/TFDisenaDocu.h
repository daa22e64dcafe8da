#pragma once
// "Diseñador de Reportes y Documentos imprimibles": the catalogue of print templates per
// document type; descriptions are edited in place, rows added through "Formato de Impresión"
// and deleted after a question, and each type's sample PDF shown.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;

class TFDisenaDocu : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{5, 2};
    explicit TFDisenaDocu(QWidget* opener = nullptr);
    ~TFDisenaDocu() override;

    TSQLQuery* oSQLQueryPlantillas() const { return m_query.get(); }
    TDBBrowse* Grid() const { return oDBBrowse1; }

    void AgregaFormaFR3();
    void EliminaSeleccion();
    void EditarForma();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void CargaDatos();

private:
    std::unique_ptr<TSQLQuery> m_query;
    TDBBrowse* oDBBrowse1 = nullptr;
};
