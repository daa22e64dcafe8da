#pragma once
// "Diccionario de Datos": adds a definition of additional data to the dictionary through the
// opener's list query. A label that names a value the document templates already receive is
// refused, keeping what was typed.
#include "catalogs/CatalogRecordDialog.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

// The message that refuses a label naming a report value; empty when the label may be used.
QString DictionaryLabelRefusal(const QString& label);

class TFAgregaDatoDiccionario : public CatalogRecordDialog {
    Q_OBJECT
public:
    TFAgregaDatoDiccionario(QWidget* opener, TSQLQuery* listQuery);

    QLineEdit* Campo() const { return oEdtCampo; }
    QLineEdit* Etiqueta() const { return oEdtEtiqueta; }
    QPlainTextEdit* Descripcion() const { return oMemDescripcion; }
    QLineEdit* PorDefecto() const { return oEdtPorDefecto; }
    QString Documento() const { return m_documento; }

    void AgregaGuardaDatos();

protected:
    void CreateForm() override;
    void ConfiguraCampos() override;

private:
    void TituloDatoNuevo();

    QGroupBox* oGroup = nullptr;
    QLineEdit* oEdtCampo = nullptr;
    QLineEdit* oEdtEtiqueta = nullptr;
    QPlainTextEdit* oMemDescripcion = nullptr;
    QLineEdit* oEdtPorDefecto = nullptr;
    QString m_documento;
};
