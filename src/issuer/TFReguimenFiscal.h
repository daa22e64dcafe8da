#pragma once
// "Regímenes Fiscales": the regime of each document type, edited in place in a grid.
#include "platform/kit/TForm.h"

#include <memory>

class TDBBrowse;
class TSQLQuery;

class TFReguimenFiscal : public TForm {
    Q_OBJECT
public:
    explicit TFReguimenFiscal(QWidget* opener = nullptr);
    ~TFReguimenFiscal() override;

    TSQLQuery* oDataSetRegimen() const { return m_query.get(); }
    TDBBrowse* Grid() const { return oDBBrowse1; }

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    void CargaDatos();

    std::unique_ptr<TSQLQuery> m_query;
    TDBBrowse* oDBBrowse1 = nullptr;
};
