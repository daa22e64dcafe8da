#pragma once
// "Serie y Folio": adds series to the list of its opener, one row per "&Guardar"; it stays open
// with its fields until "&Salir" (or until the list window that opened it closes).
#include "platform/kit/TForm.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class TComboBox;
class TMaskEdit;
class TSQLQuery;

class TFAgregaSeries : public TForm {
    Q_OBJECT
public:
    // `listQuery` is the opener's list query, which the new rows go through.
    TFAgregaSeries(QWidget* opener, TSQLQuery* listQuery);

    void AgregaGuardaSerie();
    void Salir();

    QLineEdit* SerieEdit() const { return oGetSerie; }
    TMaskEdit* FolioEdit() const { return oMaskFolio; }
    TComboBox* DocumentoCombo() const { return oComboDocumento; }

protected:
    void CreateForm() override;

private:
    QPointer<TSQLQuery> m_listQuery;
    QLineEdit* oGetSerie = nullptr;
    TMaskEdit* oMaskFolio = nullptr;
    TComboBox* oComboDocumento = nullptr;
};
