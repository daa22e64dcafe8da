#pragma once
// "FAgregaBanco": adds a bank (nAccion 1) or edits the highlighted one (nAccion 0) through the
// banks page query of the catalogue window. No field is required.
#include "catalogs/CatalogRecordDialog.h"

#include <QMap>

class QLineEdit;

class TFAgregaBanco : public CatalogRecordDialog {
    Q_OBJECT
public:
    TFAgregaBanco(QWidget* opener, TSQLQuery* pageQuery);

    QLineEdit* Edit(const QString& column) const { return m_edits.value(column); }

    void GuardaBanco();

protected:
    void CreateForm() override;
    void ConfiguraCampos() override;

private:
    QMap<QString, QLineEdit*> m_edits;
};
