#pragma once
// "Formato de Impresión": a new row of the template catalogue, written through the catalogue
// window's query; it is modal over the catalogue window, so it never outlives that query.
#include "platform/kit/TForm.h"

class QLineEdit;
class QPlainTextEdit;
class TComboBox;
class TSQLQuery;

class TFAgregaFormaFR3 : public TForm {
    Q_OBJECT
public:
    explicit TFAgregaFormaFR3(QWidget* opener = nullptr);

    TSQLQuery* oSQL = nullptr;

    TComboBox* oTipo = nullptr;
    QLineEdit* oFormato = nullptr;
    QLineEdit* oFormatoPed = nullptr;
    QPlainTextEdit* oDescripcion = nullptr;

    // The file chosen last through the browse buttons (both share one dialog).
    QString cArchivo;
    // Tests answer the file dialog: returns the chosen path (empty: cancelled).
    static void SetFileChooser(std::function<QString(const QString& folder)> chooser);

    void VerCarpeta();
    void VerCarpeta1();
    void AgregaForma();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;
    void CargaDatos();

private:
    void Browse(QLineEdit* field, QString* chosenPath);
    QString m_chosen, m_chosenPed;  // full paths picked for each field
};
