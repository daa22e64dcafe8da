#pragma once
// "Diccionario de Datos": a new field of an addenda section, appended through the opener's page
// query. The caller sets nAdenda, cAdenda (the page caption) and oSQL before ShowModal().
#include "platform/kit/TForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class TSQLQuery;

class TFAgregaDatoConfAdenda : public TForm {
    Q_OBJECT
public:
    explicit TFAgregaDatoConfAdenda(QWidget* opener = nullptr);

    int nAdenda = 0;
    QString cAdenda;
    TSQLQuery* oSQL = nullptr;

    void TituloDatoNuevo();
    void CargaSecciones();
    void AgregaGuardaDatos();
    void Salir();

    QComboBox *oSeccion = nullptr, *oTipo = nullptr, *oDatos = nullptr, *oTipoDato = nullptr, *oAlineacion = nullptr,
              *oTipoEdicion = nullptr;
    QLineEdit *oVariable = nullptr, *oCampo = nullptr, *oPorDefecto = nullptr, *oMascara = nullptr, *oAncho = nullptr;
    QPlainTextEdit *oDescripcion = nullptr, *oListaValores = nullptr, *oConsulta = nullptr;

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    QGroupBox* m_group = nullptr;
};
