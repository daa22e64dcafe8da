#pragma once
// "Series y Folios": the series list; the next folio is edited in place once the edit button
// is used, a series is deleted after a question, and new series come from "Serie y Folio".
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;

class TFSeriesFolios : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{4, 2};
    explicit TFSeriesFolios(QWidget* opener = nullptr);
    ~TFSeriesFolios() override;

    TSQLQuery* ListQuery() const { return oSQLQuery1.get(); }
    TDBBrowse* Grid() const { return oDBBrowse1; }

    void AgregaSeries();
    void PermiteEdicion();
    void EliminaSeleccion();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaSeriesFolios();

    std::unique_ptr<TSQLQuery> oSQLQuery1;
    TDBBrowse* oDBBrowse1 = nullptr;
};
