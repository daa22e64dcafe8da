#pragma once
// "Configuración de Adendas": one page per addenda type with the field definitions of its
// sections; new fields come from "Diccionario de Datos", the sections and the registered
// customer RFCs from their own dialogs, and the page's template can be looked at.
#include "platform/kit/OptionRef.h"
#include "platform/kit/TForm.h"

#include <memory>

class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TDBBrowse;
class TSQLQuery;

class TFConfigAdendas : public TForm {
    Q_OBJECT
public:
    static constexpr OptionRef kOption{6, 1};
    explicit TFConfigAdendas(QWidget* opener = nullptr);
    ~TFConfigAdendas() override;

    // The selected page's addenda number (1 to 3) and caption.
    int nAdenda() const;
    QString cAdenda() const;

    QTabWidget* Folder() const { return oFolder1; }
    TDBBrowse* Grid(int page) const;  // page 1 to 3
    TSQLQuery* Query(int page) const;
    QPlainTextEdit* Memo(int page) const;
    QToolButton* DescriptionButton(int page) const;

    void PermiteEdicion();
    void CambiDesc();
    void AgregaLinea();
    void EliminaLinea();
    void VerPlantillaAdenda();
    void SeccionesAdenda();
    void RegistroRFCAdendas();
    void Salir();

protected:
    void CreateForm() override;
    void OnInitialize() override;

private:
    struct Page;
    // Each (re)opens its page's query (oSQLQuery1 to oSQLQuery3) and binds the page's grid.
    void CargaDataBrowse1();
    void CargaDatosBrowse2();
    void CargaDatosBrowse3();
    void CargaDatosBrowse(int number);
    void CargaDesc(Page& page);
    Page& Current();

    QTabWidget* oFolder1 = nullptr;
    std::vector<std::unique_ptr<Page>> m_pages;
};
