#pragma once
// "Series y Folios": the series list; the next folio is edited in place once the edit button
// is used, a series is deleted after a question, and new series come from "Serie y Folio".
#include "platform/kit/TForm.h"

#include <memory>

class QTableView;
class QToolButton;
class TSQLQuery;
class SeriesColumns;

class TFSeriesFolios : public TForm
{
    Q_OBJECT
public:
    explicit TFSeriesFolios(QWidget *opener = nullptr);
    ~TFSeriesFolios() override;

    TSQLQuery *ListQuery() const { return oSQLQuery1.get(); }
    QTableView *Grid() const { return oDBBrowse1; }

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
    SeriesColumns *m_columns = nullptr;
    QTableView *oDBBrowse1 = nullptr;
};
