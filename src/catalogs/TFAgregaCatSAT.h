#pragma once
// "Catálogo SAT - <catalogue>": adds an entry (nAccion 1) to the SAT catalogue the catalogue
// window shows, or edits the highlighted one (nAccion 0), through that page's query. The entry
// is stored under the code of the catalogue named by the window's list text.
#include "catalogs/CatalogRecordDialog.h"

class QLineEdit;

class TFAgregaCatSAT : public CatalogRecordDialog {
    Q_OBJECT
public:
    // `catalogue`: the catalogue window's list text ("Monedas").
    TFAgregaCatSAT(QWidget* opener, TSQLQuery* pageQuery, const QString& catalogue);

    QLineEdit* Clave() const { return oEdtClave; }
    QLineEdit* Descripcion() const { return oEdtDescripcion; }

    void GuardaCatSAT();

protected:
    void CreateForm() override;
    void ConfiguraCampos() override;

private:
    QString m_catalogue;
    QLineEdit* oEdtClave = nullptr;
    QLineEdit* oEdtDescripcion = nullptr;
};
