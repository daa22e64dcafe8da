#pragma once
// "Cliente": adds a customer (nAccion 1) or edits the highlighted one (nAccion 0) through the
// customers page query of the catalogue window. The RFC is checked trimmed, both when the focus
// leaves its field and on "&Guardar", and stored trimmed; a refused save keeps what was typed.
#include "catalogs/CatalogRecordDialog.h"

#include <QMap>

class QLineEdit;
class QPushButton;
class TComboBox;

class TFAgregaCliente : public CatalogRecordDialog {
    Q_OBJECT
public:
    TFAgregaCliente(QWidget* opener, TSQLQuery* pageQuery);

    QLineEdit* Edit(const QString& column) const { return m_edits.value(column); }
    TComboBox* List(const QString& column) const { return m_lists.value(column); }

    bool ValidaLong();
    void GuardaCliente();

protected:
    void CreateForm() override;
    void ConfiguraCampos() override;

private:
    QMap<QString, QLineEdit*> m_edits;
    QMap<QString, TComboBox*> m_lists;
    QPushButton* oBtnSalir = nullptr;
};
