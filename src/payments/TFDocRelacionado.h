#pragma once
// TFDocRelacionado ("Documento Relacionado"): the CFDI a payment receipt relates to. It shows
// the relation type, which cannot be changed here, and the related UUID, typed or picked from
// the stored documents. The caller sets the four members and reads them back: "&Salir" returns
// the UUID with the series and folio of that same document (a picked one, or the stored
// document of a typed UUID); the close box returns nothing changed.
#include "platform/kit/TForm.h"

#include <QString>

class DataSource;
class QLineEdit;
class QToolButton;
class TComboBox;

class TFDocRelacionado : public TForm {
    Q_OBJECT
public:
    // `db`: where the stored documents are read (the company database when null).
    explicit TFDocRelacionado(QWidget* opener = nullptr, DataSource* db = nullptr);

    QString cTipRel, cUUIDDR, cSerie, cConsec;

    void CargaDatos();
    void BsucaUUID();
    void Salir();

    TComboBox* TipoRelacion() const { return oCombobox4; }
    QLineEdit* Uuid() const { return oEditBtn1; }

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    DataSource* Db() const;

    DataSource* m_db;
    TComboBox* oCombobox4 = nullptr;
    QLineEdit* oEditBtn1 = nullptr;
    QToolButton* oBtnBuscar = nullptr;
    // The last pick: its UUID with its series and folio.
    QString m_uuid, m_serie, m_folio;
};
